# Shared by the set-up commands: install what is missing, then build.
# Sourced, not run.
set -euo pipefail
ZUMBIO_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
ZUMBIO_BUILD="${ZUMBIO_BUILD:-$ZUMBIO_ROOT/build}"

zumbio_as_root() {
  if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

# Installs the packages of the given lists (scripts/<name>.txt) that are missing.
zumbio_install_packages() {
  local wanted missing=() list
  for list in "${@:-packages}"; do
    wanted+=" $(grep -v '^#' "$ZUMBIO_ROOT/scripts/$list.txt" | sed '/^$/d')"
  done
  for p in $wanted; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  if [ ${#missing[@]} -gt 0 ]; then
    echo "== installing: ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    zumbio_as_root apt-get update -qq
    zumbio_as_root apt-get install -y -qq --no-install-recommends "${missing[@]}"
  fi
}

# Configures and builds. With target names, only those (and with tests and
# benchmarks left out of the configuration when the build folder is new, so
# their packages are not needed); without, everything.
zumbio_build() {
  echo "== building in $ZUMBIO_BUILD"
  export CCACHE_BASEDIR="$ZUMBIO_ROOT"
  export CCACHE_SLOPPINESS="pch_defines,time_macros,include_file_mtime,include_file_ctime"
  local options=()
  if [ $# -eq 0 ]; then options=(-DZUMBIO_TESTS=ON -DZUMBIO_BENCH=ON)
  elif [ ! -f "$ZUMBIO_BUILD/CMakeCache.txt" ]; then options=(-DZUMBIO_TESTS=OFF -DZUMBIO_BENCH=OFF); fi
  cmake -S "$ZUMBIO_ROOT" -B "$ZUMBIO_BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${options[@]}" >/dev/null
  if [ $# -eq 0 ]; then cmake --build "$ZUMBIO_BUILD" --parallel "$(nproc)"
  else cmake --build "$ZUMBIO_BUILD" --parallel "$(nproc)" --target "$@"; fi
}

# Runs a command under a virtual display unless a display is there already.
# -noreset: the display would otherwise reset whenever its last client left,
# and a test starting at that moment could not connect.
zumbio_with_display() {
  if [ -n "${DISPLAY:-}" ] && [ -z "${CI:-}" ]; then "$@"; else
    xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp -noreset" "$@"; fi
}

# Chromium inside the web view cannot use its sandbox as root, nor a GPU here.
export QTWEBENGINE_CHROMIUM_FLAGS="${QTWEBENGINE_CHROMIUM_FLAGS:---no-sandbox --disable-gpu}"
