# Sourced by the build scripts: compiles through ccache when it is installed
# (scripts/install-deps.sh installs it), with the cache outside the checkout, so that a fresh
# clone in any folder finds what an earlier build compiled:
#   as root      /var/cache/tavimo-ccache
#   otherwise    ${XDG_CACHE_HOME:-~/.cache}/tavimo-ccache
# A CCACHE_DIR of the caller's wins; TAVIMO_CCACHE=0 compiles without it. Paths below the
# checkout are hashed relative to it (CCACHE_BASEDIR) and the working folder is left out
# of the hash (CCACHE_NOHASHDIR), which is what lets one clone reuse another's objects.
# Sets tavimo_compiler_launcher for the cmake configure line.
tavimo_compiler_launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=)
if [ "${TAVIMO_CCACHE:-1}" != 0 ] && command -v ccache >/dev/null; then
  if [ -z "${CCACHE_DIR:-}" ]; then
    if [ "$(id -u)" -eq 0 ]; then
      export CCACHE_DIR=/var/cache/tavimo-ccache
    else
      export CCACHE_DIR="${XDG_CACHE_HOME:-$HOME/.cache}/tavimo-ccache"
    fi
  fi
  export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$(pwd -P)}"
  export CCACHE_NOHASHDIR=1
  tavimo_compiler_launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
