#!/usr/bin/env bash
# Builds and runs the throughput benchmarks.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/build.sh
for b in build/bin/*_bench; do
  echo "== $b"
  "$b" "$@"
done
