#!/usr/bin/env bash
# Installs what is missing, builds and runs every test, the fuzz targets'
# replay (scripts/fuzz-replay.sh) first.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${MORVA_BUILD_DIR:-$root/build}"
bash "$root/scripts/install-deps.sh"
# MORVA_CONFIGURE_ARGS: further cmake options (scripts/test-sanitize.sh).
bash "$root/scripts/build.sh" -DMORVA_TESTS=ON ${MORVA_CONFIGURE_ARGS:-}
# The fuzz targets (clang) replay their seeds and regression inputs before
# the tests, so ctest's summary stays last; MORVA_FUZZ_REPLAY=0 skips them.
if [[ "${MORVA_FUZZ_REPLAY:-1}" != 0 ]]; then
  bash "$root/scripts/fuzz-replay.sh"
fi
cd "$build"
# Tests get a display of their own, a private D-Bus session and settings
# kept away from the user's. The display never resets: one that resets when
# its last client leaves refuses a test that connects meanwhile.
export XDG_CONFIG_HOME="$build/test-home/config"
export XDG_DATA_HOME="$build/test-home/data"
export XDG_RUNTIME_DIR="$build/test-home/run"
mkdir -p "$XDG_CONFIG_HOME" "$XDG_DATA_HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
exec xvfb-run -a -s "-screen 0 1280x1024x24 -noreset" \
  dbus-run-session -- \
  ctest --output-on-failure -j "$(nproc)" "$@"
