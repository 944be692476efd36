#!/usr/bin/env bash
# Builds the libFuzzer targets of fuzz/ with clang, ASan and UBSan into
# build-fuzz/ and runs each for SECONDS (default 30) from its seed corpus in
# fuzz/corpus/<target>/. New inputs go to build-fuzz/corpus/<target>/, a crash
# to build-fuzz/crashes/<target>/. Exit status 1 when any target failed.
# The seed is fixed (K19_FUZZ_SEED, default 1) so that CI explores the same
# inputs on every run and a finding there can be replayed; give another seed,
# or 0 for a random one, to search further.
# Usage: [K19_FUZZ_SEED=N] bash scripts/fuzz.sh [SECONDS] [TARGET...]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-30}
shift || true
bash scripts/install-deps.sh
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
CC=clang CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DK19_FUZZ=ON \
  -DK19_BUILD_APP=OFF -DK19_BUILD_TESTS=OFF -DK19_BUILD_BENCH=OFF "${launcher[@]}" >/dev/null
cmake --build build-fuzz -j"$(nproc)"

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for dir in fuzz/corpus/*/; do targets+=("$(basename "$dir")"); done
fi
# select.dat is a 202756-byte image; the other inputs are small.
declare -A max_len=([select_dat]=203000)
failed=()
summary=()
for t in "${targets[@]}"; do
  corpus=build-fuzz/corpus/$t
  crashes=build-fuzz/crashes/$t/
  mkdir -p "$corpus" "$crashes"
  echo "== fuzz_$t for ${seconds}s"
  log=build-fuzz/fuzz_$t.log
  status=0
  "build-fuzz/bin/fuzz_$t" -max_total_time="$seconds" -timeout=25 -print_final_stats=1 \
    -seed="${K19_FUZZ_SEED:-1}" \
    -max_len="${max_len[$t]:-4096}" -artifact_prefix="$crashes" "$corpus" "fuzz/corpus/$t" \
    >"$log" 2>&1 || status=$?
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  if [ "$status" -ne 0 ]; then
    failed+=("$t")
    grep -E -A3 "invariant broken|ERROR: (Address|Undefined|Leak)Sanitizer|runtime error|ERROR: libFuzzer" "$log" | head -20 || true
    echo "   see $log and $crashes"
  fi
  summary+=("$(printf '%-16s %12s executions%s' "$t" "${runs:-?}" "$([ "$status" -ne 0 ] && echo '  FAILED')")")
done
echo "== executions per target"
printf '%s\n' "${summary[@]}"
if [ ${#failed[@]} -gt 0 ]; then
  echo "failed: ${failed[*]}"
  exit 1
fi
