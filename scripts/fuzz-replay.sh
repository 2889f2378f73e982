#!/usr/bin/env bash
# Builds every fuzz target (fuzz/NAMEFuzz.cpp) with clang, libFuzzer, ASan
# and UBSan into build-fuzz/ and runs each input of its seed corpus (written
# by MakeSeeds) and of fuzz/regression/NAME/ (if there is one) once; then
# runs the same inputs through the target's Release build (NAMEFuzzReplay in
# build/, or MORVA_BUILD_DIR, where scripts/build.sh configured it), where
# faults that the sanitizers' redzones absorb show. MORVA_FUZZ_CORPUS=1 adds
# the corpora that fuzz/run.sh grew (build-fuzz/corpus/NAME). A crash, leak,
# sanitizer report, time-out or running out of memory fails the run and
# shows the target's report. Fuzzing for longer is fuzz/run.sh's.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
source "$root/fuzz/environment.sh"

targets=()
for src in "$root"/fuzz/*Fuzz.cpp; do
  targets+=("$(basename "$src" .cpp)")
done
configure_fuzz_build
cmake --build "$fuzz_build" --target "${targets[@]}" MakeSeeds

seeds="$fuzz_build/seeds"
replay="$fuzz_build/replay"
# The folders of the target's inputs that exist, into `folders`.
input_folders() {
  folders=()
  local folder
  for folder in "$seeds/$1" "$root/fuzz/regression/$1" \
    $([[ "${MORVA_FUZZ_CORPUS:-0}" == 1 ]] && echo "$fuzz_build/corpus/$1"); do
    [[ -d "$folder" ]] && folders+=("$folder")
  done
  return 0
}
rm -rf "$seeds" "$replay"
mkdir -p "$replay"
"$fuzz_build/fuzz/MakeSeeds" "$seeds"
cd "$replay"
for name in "${targets[@]}"; do
  # A seed or regression input past the target's max_len reaches
  # fuzz/run.sh's mutations cut.
  if ! check_fuzz_seed_sizes "$name" "$seeds/$name" ||
    ! check_fuzz_seed_sizes "$name" "$root/fuzz/regression/$name"; then
    echo "fuzz replay $name: FAILED, an input is larger than its max_len" >&2
    exit 1
  fi
  input_folders "$name"
  count=0
  [[ ${#folders[@]} -gt 0 ]] && count=$(find "${folders[@]}" -type f | wc -l)
  if [[ $count -eq 0 ]]; then
    echo "fuzz replay $name: FAILED, no seeds (MakeSeeds writes none for it)" >&2
    exit 1
  fi
  start=$SECONDS
  # -runs=0 runs each input of the folders once and mutates none.
  if ! "$fuzz_build/fuzz/$name" -runs=0 -timeout=60 $(fuzz_memory_limit "$name" 2048) -malloc_limit_mb=2048 \
    -artifact_prefix="$replay/$name-" "${folders[@]}" >"$replay/$name.log" 2>&1; then
    tail -n 80 "$replay/$name.log" >&2
    echo "fuzz replay $name: FAILED (report above, full log $replay/$name.log)" >&2
    exit 1
  fi
  echo "fuzz replay $name: $count inputs passed in $((SECONDS - start)) s"
done

release="${MORVA_BUILD_DIR:-$root/build}"
if [[ ! -f "$release/build.ninja" && ! -f "$release/Makefile" ]]; then
  echo "fuzz replay (Release): FAILED, no Release build in $release (scripts/build.sh -DMORVA_TESTS=ON)" >&2
  exit 1
fi
cmake --build "$release" --target "${targets[@]/%/Replay}"
for name in "${targets[@]}"; do
  input_folders "$name"
  start=$SECONDS
  if ! "$release/fuzz/${name}Replay" "${folders[@]}" >"$replay/$name-release.log" 2>&1; then
    tail -n 40 "$replay/$name-release.log" >&2
    echo "fuzz replay (Release) $name: FAILED on the last input named above (full log $replay/$name-release.log)" >&2
    exit 1
  fi
  # The driver's count, which a library's words at exit may follow.
  echo "fuzz replay (Release) $name: $(grep -a 'inputs replayed$' "$replay/$name-release.log" | tail -n 1) in $((SECONDS - start)) s"
done
