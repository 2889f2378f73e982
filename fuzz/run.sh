#!/usr/bin/env bash
# Builds the fuzz targets with clang and libFuzzer into build-fuzz/ (when
# needed), writes the seed corpora and runs one target from its seeds and
# its regression inputs (fuzz/regression/NAME/):
#   bash fuzz/run.sh NAME [SECONDS]     e.g. bash fuzz/run.sh StlFuzz 300
# NAME is a target (the file fuzz/NAME.cpp). The corpus grows in
# build-fuzz/corpus/NAME; a crash or leak input goes to fuzz/findings/NAME/.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
source "$root/fuzz/environment.sh"
build="$fuzz_build"
name="${1:?usage: fuzz/run.sh NAME [SECONDS]}"
seconds="${2:-300}"
[[ -f "$root/fuzz/$name.cpp" ]] || { echo "no fuzz target $name" >&2; exit 2; }

max_len="$(fuzz_max_len "$name")"

configure_fuzz_build
cmake --build "$build" --target "$name" MakeSeeds

# Seeds written for this target's run alone, so that runs of several
# targets at once (and scripts/fuzz-replay.sh) do not write over each other.
seeds="$build/run-seeds/$name"
corpus="$build/corpus/$name"
findings="$root/fuzz/findings/$name"
rm -rf "$seeds"
"$build/fuzz/MakeSeeds" "$seeds"
regression="$root/fuzz/regression/$name"
check_fuzz_seed_sizes "$name" "$seeds/$name"
check_fuzz_seed_sizes "$name" "$regression"
# New inputs go to the first folder, the corpus; the others are read only.
inputs=("$corpus" "$seeds/$name")
[[ -d "$regression" ]] && inputs+=("$regression")
mkdir -p "$corpus" "$findings"
cd "$build"
exec "$build/fuzz/$name" -max_total_time="$seconds" -max_len="$max_len" -timeout=20 \
  $(fuzz_memory_limit "$name" 4096) -print_final_stats=1 -artifact_prefix="$findings/" "${inputs[@]}"
