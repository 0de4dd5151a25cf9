#!/usr/bin/env bash
# What a player downloads: every file of the web build folder, as is and gzipped
# (what a web server with compression sends), then the packed content by kind
# (each file gzipped on its own, so the kinds add up to a little more than the
# package). What the first frame waits for (the page, the code, index.data) is held
# to its budget of 10 MB gzipped (a phone on a slow line waits for all of it before
# the first frame); the encyclopedia's page pictures (pages.data), which the page
# fetches after the first frame, to theirs of 4 MB.
# Usage: tools/web/download-size.sh [--check] FOLDER
#   --check  exit 1 when a total is over its budget
set -euo pipefail
check=0
if [ "${1:-}" = --check ]; then
  check=1
  shift
fi
folder=${1:?usage: download-size.sh [--check] FOLDER}
budget=10000000
pagesBudget=4000000
raw=0
packed=0
for f in "$folder"/index.html "$folder"/index*.js "$folder"/*.wasm "$folder"/index.data; do
  [ -f "$f" ] || continue
  size=$(stat -c %s "$f")
  gz=$(gzip -9 -c "$f" | wc -c)
  printf '  %-16s %10d bytes, gzip %10d\n' "$(basename "$f")" "$size" "$gz"
  raw=$((raw + size))
  packed=$((packed + gz))
done
over=0
awk -v r="$raw" -v p="$packed" -v b="$budget" 'BEGIN {
  note = ""; if (p + 0 > b + 0) note = ": OVER"
  printf "before the first frame: %.2f MB, gzip %.2f MB (budget %.0f MB%s)\n", r / 1e6, p / 1e6, b / 1e6, note }'
[ "$packed" -le "$budget" ] || over=1

# Each package's content by kind; the encyclopedia's pages against their budget.
python3 - "$folder" "$pagesBudget" <<'PY' || over=1
import json, os, re, sys, zlib
folder, pagesBudget = sys.argv[1], int(sys.argv[2])
pages = [0, 0, 0]
for package in ("index.data", "pages.data"):
    loader = os.path.join(folder, package + ".js")
    if not (os.path.isfile(loader) and os.path.isfile(os.path.join(folder, package))):
        continue
    # The packager's loader names each file with its place in the package.
    listing = json.loads(re.search(r'loadPackage\((\{"files".*?\})\);', open(loader).read()).group(1))
    data = open(os.path.join(folder, package), "rb").read()
    kinds = {}
    for f in listing["files"]:
        kind = os.path.splitext(f["filename"])[1] or os.path.basename(f["filename"])
        body = data[f["start"]:f["end"]]
        gz = len(zlib.compress(body, 9))
        for entry in (kinds.setdefault(kind, [0, 0, 0]),) + ((pages,) if re.search(
                r"/art/Purrapedia(_en)?/[^/]+\.png$", f["filename"]) else ()):
            entry[0] += 1
            entry[1] += len(body)
            entry[2] += gz
    for kind, (count, size, gz) in sorted(kinds.items(), key=lambda k: -k[1][2]):
        print("  %-10s %-6s %4d files %10d bytes, gzip %10d" % (package, kind, count, size, gz))
over = pages[2] > pagesBudget
print("encyclopedia pages (after the first frame): %d pictures, %.2f MB, gzip %.2f MB (budget %.0f MB%s)"
      % (pages[0], pages[1] / 1e6, pages[2] / 1e6, pagesBudget / 1e6, ": OVER" if over else ""))
sys.exit(1 if over else 0)
PY
if [ "$over" = 1 ]; then
  echo "download-size: over budget" >&2
  [ "$check" = 0 ] || exit 1
fi
exit 0
