// Each run speaks its own language: two runs in one process, started in
// different languages and stepped in turn, keep their own message lines,
// status and event texts.
#include <gtest/gtest.h>

#include <filesystem>

#include "demo/base_writer.h"
#include "demo/record_writer.h"
#include "run_fixture.h"

namespace k19::testing {
namespace {

using Lines = std::vector<std::string>;
const std::string kNow = "06.12.26 18:03:00";

class RunLanguage : public RunTest {};

TEST_F(RunLanguage, TwoRunsSteppedInTurnKeepTheirOwnTexts) {
  const std::string dev = MakeDeviceDirectory(base, "Dev1");
  WriteDeviceReestr(dev, 1234, 5, "01.12.26 10:00:00", 1, "Gas");
  std::vector<uint8_t> day, error;
  AppendRecord(day, DayRecordV4x{1, 836221500, 10, 20, 30}, 1234);
  AppendRecord(error, ErrorRecordV4x{4, 836221500, 0, 0}, 1234);
  ASSERT_TRUE(WriteArchiveFile(dev + "#0/Day.XBB", day));
  ASSERT_TRUE(WriteArchiveFile(dev + "#0/Error.XBB", error));
  AddEntry(dev, "#0", 5, "label");
  settings.HoureExport = settings.EditExport = false;
  settings.language = Language::English;
  RunSettings other = settings;
  other.language = Language::Ukrainian;
  other.exportDir = root + "out2/";
  std::filesystem::create_directories(other.exportDir);

  Start();
  RecordingView otherView;
  LoopScheduler otherLoop;
  CurrentDevice otherDevice;
  ExportRun second(*fs, clock, tone, otherView, otherLoop, *table, otherDevice);
  ASSERT_TRUE(second.StartExportClick(other, BuildSinks(SinkSettingsOf(other), *fs)).Started());
  // One step of each in turn, so that every line of one is said while the
  // other is under way.
  while (scheduler.next || otherLoop.next) {
    if (scheduler.next) run->OnTimer(*scheduler.next, std::chrono::steady_clock::duration::zero());
    if (otherLoop.next) {
      second.OnTimer(*otherLoop.next, std::chrono::steady_clock::duration::zero());
    }
  }

  EXPECT_EQ(view.messages, (Lines{kNow + " Export -  label",
                                  kNow + " >           day archive      1       written  1     ",
                                  kNow + " >           error archive    1       written  1     "}));
  EXPECT_EQ(view.status, " export finished");
  EXPECT_EQ(otherView.messages,
            (Lines{kNow + T(" Експорт -  ") + "label",
                   kNow + T(" >           добовий архів    1       записано 1     "),
                   kNow + T(" >           архів аварій     1       записано 1     ")}));
  EXPECT_EQ(otherView.status, T(" експорт завершено"));
  // The event texts of each run's files.
  EXPECT_NE(ReadFile(exportDir + "1234#0_ErrorLog.csv").find(" Hot Restart"), std::string::npos);
  EXPECT_NE(ReadFile(other.exportDir + "1234#0_ErrorLog.csv").find(T(" Горяча перезагрузка")),
            std::string::npos);
}

}  // namespace
}  // namespace k19::testing
