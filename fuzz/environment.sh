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

export QT_QPA_PLATFORM=offscreen
# Freed memory is filled (up to 1 MiB a block), so that a read of it inside
# Qt, which is not instrumented, sees the fill instead of the old text.
export ASAN_OPTIONS="detect_leaks=1:allocator_may_return_null=1:max_free_fill_size=1048576"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export LSAN_OPTIONS="suppressions=$root/scripts/lsan.supp:print_suppressions=0"
