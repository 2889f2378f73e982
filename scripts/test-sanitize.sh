#!/usr/bin/env bash
# Builds MORVA with AddressSanitizer, UndefinedBehaviorSanitizer and leak
# detection into build-sanitize/ and runs every test as scripts/test.sh does.
# Arguments go to ctest, e.g. -R CDataPack.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
export MORVA_BUILD_DIR="${MORVA_BUILD_DIR:-$root/build-sanitize}"
export MORVA_CONFIGURE_ARGS="-DMORVA_SANITIZE=ON"
# Leaks that belong to the libraries below MORVA are listed in lsan.supp.
export ASAN_OPTIONS="detect_leaks=1:fast_unwind_on_malloc=0:malloc_context_size=30:detect_stack_use_after_return=1:check_initialization_order=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export LSAN_OPTIONS="suppressions=$root/scripts/lsan.supp:print_suppressions=0"
exec bash "$root/scripts/test.sh" "$@"
