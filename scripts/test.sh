#!/usr/bin/env bash
# Installs what is missing, builds and runs every test.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${MORVA_BUILD_DIR:-$root/build}"
bash "$root/scripts/install-deps.sh"
# MORVA_CONFIGURE_ARGS: further cmake options (scripts/test-sanitize.sh).
bash "$root/scripts/build.sh" -DMORVA_TESTS=ON ${MORVA_CONFIGURE_ARGS:-}
cd "$build"
# Tests get a display of their own, a private D-Bus session and settings
# kept away from the user's.
export XDG_CONFIG_HOME="$build/test-home/config"
export XDG_DATA_HOME="$build/test-home/data"
export XDG_RUNTIME_DIR="$build/test-home/run"
mkdir -p "$XDG_CONFIG_HOME" "$XDG_DATA_HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
exec xvfb-run -a -s "-screen 0 1280x1024x24" \
  dbus-run-session -- \
  ctest --output-on-failure -j "$(nproc)" "$@"
