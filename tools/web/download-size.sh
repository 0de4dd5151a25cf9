#!/usr/bin/env bash
# What a player downloads: every file of the web build folder, as is and gzipped
# (what a web server with compression sends), then the packed content by kind
# (each file gzipped on its own, so the kinds add up to a little more than the package).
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

[ -f "$folder/index.data.js" ] && [ -f "$folder/index.data" ] || exit 0
python3 - "$folder/index.data.js" "$folder/index.data" <<'EOF'
import json, os, re, sys, zlib
# The packager's loader names each file with its place in the package.
listing = json.loads(re.search(r'loadPackage\((\{"files".*?\})\);', open(sys.argv[1]).read()).group(1))
data = open(sys.argv[2], "rb").read()
kinds = {}
for f in listing["files"]:
    kind = os.path.splitext(f["filename"])[1] or os.path.basename(f["filename"])
    body = data[f["start"]:f["end"]]
    entry = kinds.setdefault(kind, [0, 0, 0])
    entry[0] += 1
    entry[1] += len(body)
    entry[2] += len(zlib.compress(body, 9))
for kind, (count, size, gz) in sorted(kinds.items(), key=lambda k: -k[1][2]):
    print("  index.data %-6s %4d files %10d bytes, gzip %10d" % (kind, count, size, gz))
EOF
