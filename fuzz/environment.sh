# Sourced with $root set (the checkout) by fuzz/run.sh and
# scripts/fuzz-replay.sh: where the fuzz build lives, how it is configured
# and the sanitizer options every target runs with.
fuzz_build="${MORVA_FUZZ_BUILD_DIR:-$root/build-fuzz}"
export CCACHE_BASEDIR="$root"

# clang, libFuzzer, ASan and UBSan (cmake/Sanitize.cmake); configured once.
configure_fuzz_build() {
  [[ -f "$fuzz_build/build.ninja" ]] && return 0
  CC=clang CXX=clang++ cmake -S "$root" -B "$fuzz_build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DMORVA_FUZZ=ON -DMORVA_TESTS=OFF >/dev/null
}

# The largest input fuzz/run.sh lets a target's mutations make
# (libFuzzer's -max_len): room above its largest seed and regression input
# (fuzz/run.sh starts from both), and never less than any of them, which
# libFuzzer would cut (both scripts fail on such an input).
fuzz_max_len() {
  case "$1" in
    FormulaFuzz | FrisaRunFileFuzz) echo 262144 ;;
    CgnsFuzz | CgnsNodeWalkFuzz | Plot3DFuzz | SolverTextFuzz) echo 131072 ;;
    StlFuzz | StarCdFuzz | FrisaGlobalLogFuzz) echo 16384 ;;
    PackFuzz | SimulationStreamFuzz | SolverResourceFuzz) echo 8192 ;;
    *) echo 4096 ;;
  esac
}

# libFuzzer's memory limit of $2 MB for target $1: on its whole memory,
# which a thread of its own watches. A target that runs each input in a child
# process (CFuzzForkedRun) limits each allocation instead, which the child
# keeps: the child has no copy of that thread, and LeakSanitizer's check in
# it would warn of false leaks for every input.
fuzz_memory_limit() {
  case "$1" in
    CgnsNodeWalkFuzz) echo "-rss_limit_mb=0 -malloc_limit_mb=$2" ;;
    *) echo "-rss_limit_mb=$2" ;;
  esac
}

# Fails, naming them, when inputs of target $1 in folder $2 (its seeds or
# regression inputs) are larger than its max_len: shrink the input or raise
# the limit above.
check_fuzz_seed_sizes() {
  local max_len over
  [[ -d "$2" ]] || return 0
  max_len="$(fuzz_max_len "$1")"
  over="$(find "$2" -type f -size +"${max_len}"c -printf '  %f: %s bytes\n')"
  if [[ -n "$over" ]]; then
    printf '%s\n' "fuzz inputs of $1 in $2 larger than its max_len of $max_len bytes (fuzz/environment.sh):" "$over" >&2
    return 1
  fi
}

export QT_QPA_PLATFORM=offscreen
# Freed memory is filled (up to 1 MiB a block), so that a read of it inside
# Qt, which is not instrumented, sees the fill instead of the old text.
# Allocations are unwound in full, as scripts/test-sanitize.sh unwinds them:
# the fast unwinder stops at the first frame of a library built without
# frame pointers (HDF5, the CGNS library, Qt), and lsan.supp matches a
# library's leaks by the library's own frames further up.
export ASAN_OPTIONS="detect_leaks=1:allocator_may_return_null=1:max_free_fill_size=1048576:fast_unwind_on_malloc=0:malloc_context_size=30"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export LSAN_OPTIONS="suppressions=$root/scripts/lsan.supp:print_suppressions=0"
