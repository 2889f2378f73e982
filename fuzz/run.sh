#!/usr/bin/env bash
# Builds the fuzz targets with clang and libFuzzer into build-fuzz/ (when
# needed), writes the seed corpora and runs one target:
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

# The largest input worth trying per target: a few times its largest seed.
case "$name" in
  CgnsFuzz | CgnsNodeWalkFuzz) max_len=65536 ;;
  Plot3DFuzz) max_len=16384 ;;
  StlFuzz) max_len=8192 ;;
  PackFuzz | SimulationStreamFuzz) max_len=8192 ;;
  FormulaFuzz) max_len=512 ;;
  FrisaGlobalLogFuzz) max_len=16384 ;;
  SolverResourceFuzz) max_len=8192 ;;
  *) max_len=4096 ;;
esac

configure_fuzz_build
cmake --build "$build" --target "$name" MakeSeeds

seeds="$build/seeds"
corpus="$build/corpus/$name"
findings="$root/fuzz/findings/$name"
"$build/fuzz/MakeSeeds" "$seeds"
mkdir -p "$corpus" "$findings"
cd "$build"
exec "$build/fuzz/$name" -max_total_time="$seconds" -max_len="$max_len" -timeout=20 \
  -rss_limit_mb=4096 -print_final_stats=1 -artifact_prefix="$findings/" "$corpus" "$seeds/$name"
