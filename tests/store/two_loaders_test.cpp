// Two exporters loading overlapping bases into one database at the same time
// leave every record there once.
#include <filesystem>
#include <thread>

#include "demo/base_writer.h"
#include "demo/record_writer.h"
#include "store_fixture.h"

namespace k19::testing {
namespace {

// One exporter with its own table, view and export directory.
struct Loader {
  Loader(const DeviceTable& devices, const RunSettings& s) : table(devices), settings(s) {}
  void Run() {
    ExportRun run(fs, clock, tone, view, scheduler, table, device);
    run.StartExportClick(settings, BuildSinks(SinkSettingsOf(settings), fs));
    // Small batches, so that the two loaders' transactions interleave.
    while (scheduler.next) run.OnTimer(*scheduler.next, std::chrono::microseconds(200));
    whole = run.AllArchivesWhole();
  }
  NativeFileSystem fs;
  PinnedClock clock;
  CountingTone tone;
  RecordingView view;
  LoopScheduler scheduler;
  DeviceTable table;
  CurrentDevice device;
  RunSettings settings;
  bool whole = false;
};

class TwoLoaders : public StoreTest {};

TEST_P(TwoLoaders, LeaveEveryRecordOnce) {
  constexpr int kHours = 20000;
  // Two acquisition computers polled the same two devices: two bases of the
  // same records (an archive is read without sharing, so one base each).
  DeviceTable second = *table;
  for (int d = 0; d < 2; ++d) {
    std::vector<uint8_t> bytes;
    for (int i = 1; i <= kHours; ++i) {
      AppendRecord(bytes, HourRecordV4x{i, 836215200u + 3600u * i, 10u * i}, 1000 + d);
    }
    for (const std::string& at : {base, root + "base2/"}) {
      const std::string dev = MakeDeviceDirectory(at, "Dev" + std::to_string(d));
      WriteDeviceReestr(dev, 1000 + d, 5, "01.12.26 10:00:00", 1, "Gas");
      ASSERT_TRUE(WriteArchiveFile(dev + "#0/Hour.XBB", bytes));
      if (at == base) {
        AddEntry(dev, "#0", 5, "dev");
      } else {
        // The second goes through the devices in the other order.
        DeviceEntry& e = second.Devices[1 - d];
        e = table->Devices[d];
        SetField(e.DeviceDir, dev);
      }
    }
  }
  second.DeviceCount = 2;
  settings.DayExport = settings.ErrorExport = settings.EditExport = false;
  settings.csv = false;
  auto one = std::make_unique<Loader>(*table, settings);
  RunSettings elsewhere = settings;  // each computer exports into its own directory
  elsewhere.exportDir = root + "out2/";
  std::filesystem::create_directories(elsewhere.exportDir);
  auto two = std::make_unique<Loader>(second, elsewhere);
  std::thread a([&] { one->Run(); });
  std::thread b([&] { two->Run(); });
  a.join();
  b.join();
  EXPECT_TRUE(one->whole) << ::testing::PrintToString(one->view.messages);
  EXPECT_TRUE(two->whole) << ::testing::PrintToString(two->view.messages);
  EXPECT_EQ(Rows("SELECT serial, count(*), count(DISTINCT record_number) FROM hour_records "
                 "GROUP BY serial ORDER BY serial"),
            (std::vector<Row>{{"1000", "20000", "20000"}, {"1001", "20000", "20000"}}));
  // Each record was counted as new by exactly one of the two.
  EXPECT_EQ(Rows("SELECT sum(hour_rows) FROM export_runs"), (std::vector<Row>{{"40000"}}));
}

INSTANTIATE_TEST_SUITE_P(Databases, TwoLoaders,
                         ::testing::Values(StoreKind::Sqlite, StoreKind::Postgres),
                         [](const auto& info) { return Name(info.param); });

}  // namespace
}  // namespace k19::testing
