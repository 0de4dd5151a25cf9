#!/usr/bin/env bash
# Fetches Debian source packages into the web cache with an apt configuration of
# its own, so the machine's apt sources and lists stay exactly as they are.
# Usage: tools/web/apt-source.sh CACHE_DIR PACKAGE...
# Each package is unpacked to CACHE_DIR/src/<package>/ (skipped when already there).
set -euo pipefail

cache=$1; shift
aptDir=$cache/apt
mkdir -p "$aptDir"/{lists/partial,archives/partial,parts,prefs} "$cache/src"

# deb-src lines for the same archives (and so the same release) the machine's own
# binary packages come from; the keyring is Debian's, as for the machine itself.
sourcesFile=$aptDir/sources.list
if [ ! -s "$sourcesFile" ]; then
  apt-get indextargets --format '$(REPO_URI) $(CODENAME) $(COMPONENT) $(TARGET_OF)' \
    | awk '$4 == "deb" && $2 != "" { print "deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] " $1 " " $2 " " $3 }' \
    | sort -u > "$sourcesFile.tmp"
  if [ ! -s "$sourcesFile.tmp" ]; then
    echo "apt-source: the machine's apt lists are empty; run 'apt-get update' once" >&2
    exit 1
  fi
  mv "$sourcesFile.tmp" "$sourcesFile"
fi

aptOptions=(
  -o Dir::Etc::SourceList="$sourcesFile"
  -o Dir::Etc::SourceParts="$aptDir/parts"
  -o Dir::Etc::PreferencesParts="$aptDir/prefs"
  -o Dir::State="$aptDir"
  -o Dir::State::Lists="$aptDir/lists"
  -o Dir::Cache="$aptDir"
  -o Dir::Cache::Archives="$aptDir/archives"
  -o Dir::Cache::pkgcache="$aptDir/pkgcache.bin"
  -o Dir::Cache::srcpkgcache="$aptDir/srcpkgcache.bin"
  # Our lists live in a folder of our own, which the unprivileged _apt user may not reach.
  -o APT::Sandbox::User=root
)

wanted=()
for p in "$@"; do
  [ -f "$cache/src/$p/.unpacked" ] || wanted+=("$p")
done
[ ${#wanted[@]} -eq 0 ] && exit 0

if [ ! -f "$aptDir/lists/.updated" ]; then
  apt-get "${aptOptions[@]}" update -qq
  touch "$aptDir/lists/.updated"
fi

for p in "${wanted[@]}"; do
  work=$cache/src/.fetch-$p
  rm -rf "$work" "$cache/src/$p"
  mkdir -p "$work"
  (cd "$work" && apt-get "${aptOptions[@]}" source -qq "$p" >/dev/null)
  dir=$(find "$work" -mindepth 1 -maxdepth 1 -type d | head -n 1)
  [ -n "$dir" ] || { echo "apt-source: no source tree for $p" >&2; exit 1; }
  mv "$dir" "$cache/src/$p"
  rm -rf "$work"
  touch "$cache/src/$p/.unpacked"
done
