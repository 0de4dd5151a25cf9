#!/usr/bin/env bash
# Builds SDL2, Box2D, Bullet and nlohmann-json for wasm from Debian's source packages
# and installs them into CACHE_DIR/sysroot. A library is rebuilt only when its
# source version or this script changed, so later web builds reuse it.
# Usage: tools/web/build-deps.sh CACHE_DIR   (emscripten's tools on PATH, NODE_PATH set)
# PIMZEL_JOBS sets the parallel jobs (default: all cores).
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
cache=$1
sysroot=$cache/sysroot
mkdir -p "$sysroot" "$cache/build"

# Debian source package name, then its CMake options for a static wasm build.
declare -A options=(
  [libsdl2]="-DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_THREADS=OFF -DSDL_PTHREADS=OFF"
  [box2d]="-DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF -DBOX2D_BUILD_DOCS=OFF -DBUILD_SHARED_LIBS=OFF"
  [bullet]="-DBUILD_SHARED_LIBS=OFF -DBUILD_BULLET3=OFF -DBUILD_PYBULLET=OFF -DBUILD_EXTRAS=OFF -DBUILD_UNIT_TESTS=OFF -DBUILD_CPU_DEMOS=OFF -DBUILD_BULLET2_DEMOS=OFF -DBUILD_OPENGL3_DEMOS=OFF -DBUILD_ENET=OFF -DBUILD_CLSOCKET=OFF -DUSE_GLUT=OFF -DUSE_GRAPHICAL_BENCHMARK=OFF -DINSTALL_LIBS=ON -DINSTALL_CMAKE_FILES=ON -DUSE_DOUBLE_PRECISION=OFF -DBULLET2_MULTITHREADING=OFF"
  [nlohmann-json3]="-DJSON_BuildTests=OFF -DJSON_Install=ON"
)
packages=(libsdl2 box2d bullet nlohmann-json3)
scriptHash=$(sha256sum "$0" | cut -c1-16)

todo=()
for p in "${packages[@]}"; do
  stamp=$sysroot/.built-$p
  if [ ! -f "$stamp" ] || ! grep -qx "script $scriptHash" "$stamp"; then
    todo+=("$p")
  fi
done
[ ${#todo[@]} -eq 0 ] && exit 0

"$here/apt-source.sh" "$cache" "${todo[@]}"

generator=()
command -v ninja >/dev/null && generator=(-G Ninja)
for p in "${todo[@]}"; do
  src=$cache/src/$p
  build=$cache/build/$p
  version=$(cd "$src" && dpkg-parsechangelog -S Version)
  echo "build-web: building $p $version for wasm"
  rm -rf "$build"
  # shellcheck disable=SC2086  # the option strings are word lists on purpose
  emcmake cmake -S "$src" -B "$build" "${generator[@]}" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$sysroot" -DCMAKE_INSTALL_LIBDIR=lib \
    -DCMAKE_POLICY_DEFAULT_CMP0077=NEW ${options[$p]} >"$cache/build/$p.log" 2>&1 \
    || { tail -n 40 "$cache/build/$p.log" >&2; exit 1; }
  cmake --build "$build" --parallel "${PIMZEL_JOBS:-$(nproc)}" >>"$cache/build/$p.log" 2>&1 \
    || { tail -n 40 "$cache/build/$p.log" >&2; exit 1; }
  cmake --install "$build" >>"$cache/build/$p.log" 2>&1 \
    || { tail -n 40 "$cache/build/$p.log" >&2; exit 1; }
  printf 'version %s\nscript %s\n' "$version" "$scriptHash" > "$sysroot/.built-$p"
done
