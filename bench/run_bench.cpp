// End-to-end throughput of the export run as the command line drives it: a
// generated base of a year of day and hour records per module, all dates,
// one file per device and archive, files in the page cache.
//   build/bin/run_bench [--benchmark_min_time=…]
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "bench_support.h"
#include "demo/demo_base.h"
#include "devices/device_base.h"
#include "run/export_run.h"
#include "run/run_loop.h"

namespace k19 {
namespace {

using Base = BenchBase;

// 40 modules, every third device of the v3x layout, a year of records.
const Base& YearBase() {
  static const Base base = WriteBenchBase("k19-run-bench/", 30, 365);
  return base;
}

void BM_CliExportYearOfDayAndHourRecords(benchmark::State& state) {
  const Base& base = YearBase();
  NativeFileSystem fs;
  SystemClock clock;
  k19::SilentTone tone;
  NoView view;
  k19::LoopScheduler loop;
  auto table = std::make_unique<DeviceTable>();
  CurrentDevice device;
  RebuildDeviceTable(fs, base.netqv, ExportType::FilePerArchive, *table, device);
  for (int i = 0; i < table->DeviceCount; ++i) table->Devices[i].Ticked = 1;
  RunSettings settings;
  settings.exportDir = base.root + "out/";
  settings.DayExport = settings.HoureExport = true;
  for (auto _ : state) {
    ExportRun run(fs, clock, tone, view, loop, *table, device);
    run.StartExportClick(settings, BuildSinks(SinkSettingsOf(settings), fs));
    k19::RunToEnd(run, loop);
  }
  state.counters["records/s"] = benchmark::Counter(
      static_cast<double>(base.records) * static_cast<double>(state.iterations()),
      benchmark::Counter::kIsRate);
}
BENCHMARK(BM_CliExportYearOfDayAndHourRecords)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace k19

BENCHMARK_MAIN();
