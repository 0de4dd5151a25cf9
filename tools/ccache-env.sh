# Sourced by tools/build and tools/build-web: every compiler run goes through
# ccache (tools/setup installs it), since CI builds the tree twice and a fresh
# clone compiles what the last one did. Its cache lives beside the web build's,
# outside the tree; paths under the tree are hashed relative to it, so clones in
# other folders share it. Sets pimzel_ccache=1 when ccache is there.
pimzel_ccache=0
if command -v ccache >/dev/null; then
  pimzel_ccache=1
  export CCACHE_DIR=${CCACHE_DIR:-${XDG_CACHE_HOME:-$HOME/.cache}/pimzel-ccache}
  export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$root}
  export CCACHE_NOHASHDIR=${CCACHE_NOHASHDIR:-1}
  export CCACHE_MAXSIZE=${CCACHE_MAXSIZE:-5G}
  # The precompiled headers are built in each tree alike; without these a compile
  # that uses one is never cached.
  export CCACHE_SLOPPINESS=${CCACHE_SLOPPINESS:-pch_defines,time_macros,include_file_mtime,include_file_ctime}
fi
