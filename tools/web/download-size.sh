#!/usr/bin/env bash
# What a player downloads: every file of the web build folder, as is and gzipped
# (what a web server with compression sends).
# Usage: tools/web/download-size.sh FOLDER
set -euo pipefail
folder=$1
raw=0
packed=0
for f in "$folder"/index.html "$folder"/*.js "$folder"/*.wasm "$folder"/*.data; do
  [ -f "$f" ] || continue
  size=$(stat -c %s "$f")
  gz=$(gzip -9 -c "$f" | wc -c)
  printf '  %-16s %10d bytes, gzip %10d\n' "$(basename "$f")" "$size" "$gz"
  raw=$((raw + size))
  packed=$((packed + gz))
done
awk -v r="$raw" -v p="$packed" 'BEGIN { printf "download: %.2f MB, gzip %.2f MB\n", r / 1e6, p / 1e6 }'
