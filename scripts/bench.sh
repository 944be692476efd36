#!/usr/bin/env bash
# Builds and runs the throughput benchmarks: record lines per second of the
# decoders, the export run end to end, the data check against the export, the
# database load and its peer path, the peak memory of the command line, a
# fleet of loaders into one PostgreSQL, and the window against the command line.
# Arguments go to the Google Benchmark programs (e.g. --benchmark_filter=ViewDay).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/build.sh
for b in archive_bench catalogue_bench run_bench check_bench; do
  echo "== $b"
  "build/bin/$b" "$@"
done
echo "== store_bench"
build/bin/store_bench
echo "== memory_bench"
build/bin/memory_bench
echo "== fleet_bench"
build/bin/fleet_bench
echo "== window_bench"
QT_QPA_PLATFORM=offscreen build/bin/window_bench
echo "== chart_bench"
QT_QPA_PLATFORM=offscreen build/bin/chart_bench
echo "== check_window_bench"
QT_QPA_PLATFORM=offscreen build/bin/check_window_bench
