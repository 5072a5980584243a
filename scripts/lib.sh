# Shared by the set-up commands: install what is missing, then build.
# Sourced, not run.
set -euo pipefail
ZUMBIO_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
ZUMBIO_BUILD="${ZUMBIO_BUILD:-$ZUMBIO_ROOT/build}"

zumbio_as_root() {
  if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

zumbio_install_packages() {
  local wanted missing=()
  wanted=$(grep -v '^#' "$ZUMBIO_ROOT/scripts/packages.txt" | sed '/^$/d')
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

zumbio_build() {
  echo "== building in $ZUMBIO_BUILD"
  export CCACHE_BASEDIR="$ZUMBIO_ROOT"
  export CCACHE_SLOPPINESS="pch_defines,time_macros,include_file_mtime,include_file_ctime"
  cmake -S "$ZUMBIO_ROOT" -B "$ZUMBIO_BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  cmake --build "$ZUMBIO_BUILD" --parallel "$(nproc)"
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
