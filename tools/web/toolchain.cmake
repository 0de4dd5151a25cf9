# CMake toolchain for the web build: emscripten's own toolchain, plus the cache
# sysroot (tools/web/build-deps.sh) where SDL2, Box2D, Bullet and nlohmann-json
# were built for wasm. tools/build-web passes PIMZEL_WEB_SYSROOT.
include(/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake)

if(NOT PIMZEL_WEB_SYSROOT)
  set(PIMZEL_WEB_SYSROOT "$ENV{PIMZEL_WEB_SYSROOT}")
endif()
if(NOT PIMZEL_WEB_SYSROOT)
  message(FATAL_ERROR "PIMZEL_WEB_SYSROOT is not set; build the web version with tools/build-web")
endif()
set(PIMZEL_WEB_SYSROOT "${PIMZEL_WEB_SYSROOT}" CACHE PATH "Sysroot holding the wasm builds of the dependencies")

# find_package searches only below the find roots (emscripten sets ONLY mode), so
# adding the cache sysroot there keeps the host's native libraries out of reach.
list(APPEND CMAKE_FIND_ROOT_PATH "${PIMZEL_WEB_SYSROOT}")
# pkg-config likewise sees only the wasm .pc files, never the host's.
set(ENV{PKG_CONFIG_LIBDIR} "${PIMZEL_WEB_SYSROOT}/lib/pkgconfig:${PIMZEL_WEB_SYSROOT}/share/pkgconfig")
set(ENV{PKG_CONFIG_PATH} "")
