# Sourced by the web build scripts: where the web cache lives and what Debian's
# emscripten 3.1.6 needs from the environment.
# PIMZEL_WEB_CACHE overrides the cache folder (sources, dependency builds, sysroot).
webCache=${PIMZEL_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/pimzel-web}
export PIMZEL_WEB_SYSROOT=$webCache/sysroot
# Debian installs emscripten's Node modules (acorn for the JS optimiser) here,
# where Node from outside Debian does not look on its own.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
