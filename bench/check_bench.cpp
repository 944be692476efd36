// The data check against the CSV export of the same base: 20 devices with five
// years of day and hour records each, all dates, files in the page cache. The
// check must be at least as fast as the export.
//   build/bin/check_bench [--benchmark_min_time=…]
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "bench_support.h"
#include "check/data_check.h"
#include "demo/demo_base.h"
#include "devices/device_base.h"
#include "run/export_run.h"
#include "run/run_loop.h"

namespace k19 {
namespace {

struct Base {
  std::string root;
  std::unique_ptr<DeviceTable> table = std::make_unique<DeviceTable>();
  int64_t records = 0;  // day and hour records of the base
};

const Base& FiveYearBase() {
  static const Base base = [] {
    Base b;
    const BenchBase demo = WriteBenchBase("k19-check-bench/", 20, 5 * 365 + 1);
    b.root = demo.root;
    b.records = demo.records;
    NativeFileSystem fs;
    CurrentDevice device;
    RebuildDeviceTable(fs, demo.netqv, ExportType::FilePerArchive, *b.table, device,
                       kDefaultLanguage);
    for (int i = 0; i < b.table->DeviceCount; ++i) b.table->Entry(i).Ticked = 1;
    return b;
  }();
  return base;
}

void CountRecords(benchmark::State& state, const Base& base) {
  state.counters["records/s"] = benchmark::Counter(
      static_cast<double>(base.records) * static_cast<double>(state.iterations()),
      benchmark::Counter::kIsRate);
}

void BM_CsvExportFiveYears(benchmark::State& state) {
  const Base& base = FiveYearBase();
  NativeFileSystem fs;
  SystemClock clock;
  SilentTone tone;
  NoView view;
  LoopScheduler loop;
  auto table = std::make_unique<DeviceTable>(*base.table);
  CurrentDevice device;
  RunSettings settings;
  settings.exportDir = base.root + "out/";
  settings.DayExport = settings.HoureExport = true;
  for (auto _ : state) {
    ExportRun run(fs, clock, tone, view, loop, *table, device);
    run.StartExportClick(settings, BuildSinks(SinkSettingsOf(settings), fs));
    RunToEnd(run, loop);
  }
  CountRecords(state, base);
}
BENCHMARK(BM_CsvExportFiveYears)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_DataCheckFiveYears(benchmark::State& state) {
  const Base& base = FiveYearBase();
  NativeFileSystem fs;
  const CheckChoice dayAndHour{{true, true, false, false}};
  for (auto _ : state) {
    std::vector<CheckRow> rows = RunDataCheck(fs, *base.table, dayAndHour, DateRange{});
    benchmark::DoNotOptimize(rows);
  }
  CountRecords(state, base);
}
BENCHMARK(BM_DataCheckFiveYears)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace k19

BENCHMARK_MAIN();
