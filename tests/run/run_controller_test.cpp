// The run's start checks, its walk over the device table, its end and its stop.
#include <gtest/gtest.h>

#include <fstream>

#include "demo/base_writer.h"
#include "run_fixture.h"

namespace k19::testing {
namespace {

using Lines = std::vector<std::string>;
const std::string kNow = "06.12.26 18:03:00";

class RunController : public RunTest {
 protected:
  // A v4x device with no archives at all.
  std::string Device(const std::string& name, int32_t serial) {
    std::string dir = MakeDeviceDirectory(base, name);
    WriteDeviceReestr(dir, serial, 5, "01.12.26 10:00:00", 1, "Gas");
    return dir;
  }
};

TEST_F(RunController, MissingExportDirectoryIsRefused) {
  AddEntry(Device("Dev1", 1234), "#0", 5, "label");
  settings.exportDir = root + "nowhere/";
  Export();
  EXPECT_EQ(view.messages,
            (Lines{kNow + T(" каталог для экпорта не найден - ") + root + "nowhere/",
                   kNow + " -------------------", kNow + T(" создайте новый путь")}));
  EXPECT_TRUE(view.controlLog.empty());
  EXPECT_FALSE(scheduler.next.has_value());
  EXPECT_FALSE(view.Enabled(Control::StartExport));
  EXPECT_FALSE(view.Enabled(Control::CheckListBox1));
  EXPECT_TRUE(view.Enabled(Control::Setting));
}

TEST_F(RunController, EmptyDeviceTableIsRefused) {
  Export();
  EXPECT_EQ(view.messages,
            (Lines{kNow + T(" база NetK19 не подлючена, перейдите к настройкам  ")}));
  EXPECT_FALSE(scheduler.next.has_value());
  EXPECT_FALSE(view.Enabled(Control::StartExport));
}

TEST_F(RunController, UntickedEntriesEndTheRunWithoutMessages) {
  AddEntry(Device("Dev1", 1), "#0", 5, "one", false);
  AddEntry(Device("Dev2", 2), "#0", 5, "two", false);
  Export();
  EXPECT_TRUE(view.messages.empty());
  EXPECT_EQ(view.controlLog, (Lines{" info: start export " + kNow, " info: end export " + kNow}));
  EXPECT_EQ(view.status, T(" экспорт завершен"));
  EXPECT_EQ(FilesIn(exportDir), Lines{});
  EXPECT_TRUE(view.Enabled(Control::StartExport));
  EXPECT_TRUE(view.Enabled(Control::CheckListBox1));
  EXPECT_TRUE(view.Enabled(Control::Setting));
  EXPECT_FALSE(view.Enabled(Control::StopExport));
  EXPECT_TRUE(tone.tones.empty());
}

TEST_F(RunController, EntryOfTypeZeroIsPassedOver) {
  AddEntry(Device("Dev1", 1), "#0", 0, "damaged");
  Export();
  EXPECT_TRUE(view.messages.empty());
  EXPECT_EQ(FilesIn(exportDir), Lines{});
}

TEST_F(RunController, TickedEntryWithNoArchiveBoxOnlyAnnouncesItself) {
  AddEntry(Device("Dev1", 1), "#0", 5, "the label");
  settings.DayExport = settings.HoureExport = settings.ErrorExport = settings.EditExport = false;
  Export();
  EXPECT_EQ(view.messages, (Lines{kNow + T(" Экспорт -  ") + "the label"}));
  EXPECT_EQ(FilesIn(exportDir), Lines{});
}

TEST_F(RunController, ReversedRangeIsRefusedAndTheWindowGivenBack) {
  AddEntry(Device("Dev1", 1), "#0", 5, "label");
  settings.SelectDate = true;
  settings.StartDate = "16.03.10:01";
  settings.EndDate = "16.03.10:00";
  Export();
  EXPECT_EQ(view.controlLog, (Lines{" info: start export " + kNow,
                                    " info: export from 16/03/10 01:00:00 to 16/03/10 00:00:00",
                                    "error: export time  16/03/10 01:00:00 > 16/03/10 00:00:00"}));
  EXPECT_EQ(view.messages,
            (Lines{kNow + T(" экспорт в диапазоне дат с 16/03/10 01:00:00 по 16/03/10 00:00:00"),
                   kNow + T(" ошибка  16/03/10 01:00:00 > 16/03/10 00:00:00")}));
  EXPECT_FALSE(scheduler.next.has_value());
  EXPECT_TRUE(view.Enabled(Control::StartExport));
  EXPECT_TRUE(view.Enabled(Control::CheckListBox1));
  EXPECT_TRUE(view.Enabled(Control::Setting));
  EXPECT_FALSE(view.Enabled(Control::StopExport));
}

TEST_F(RunController, EqualBoundsAreAccepted) {
  AddEntry(Device("Dev1", 1), "#0", 5, "label", false);
  settings.SelectDate = true;
  settings.StartDate = settings.EndDate = "16.03.10:12";
  Export();
  EXPECT_EQ(run->RangeStart(), 322056000u);
  EXPECT_EQ(run->RangeEnd(), 322056000u);
  EXPECT_EQ(view.controlLog.back(), " info: end export " + kNow);
}

TEST_F(RunController, BadDateFieldStopsTheStartWithAClearError) {
  AddEntry(Device("Dev1", 1), "#0", 5, "label");
  settings.TypeExport = 1;
  settings.SelectDate = true;
  settings.StartDate = "  .03.10:00";
  settings.EndDate = "16.03.10:00";
  std::ofstream(exportDir + "export_data.csv") << "old";
  run = std::make_unique<ExportRun>(*fs, clock, tone, view, scheduler, *table, device);
  EXPECT_THROW(run->StartExportClick(settings), DateFieldError);
  EXPECT_EQ(view.controlLog, (Lines{" info: start export " + kNow}));
  EXPECT_FALSE(scheduler.next.has_value());
  EXPECT_EQ(FilesIn(exportDir), Lines{});  // the combined files were deleted first
  EXPECT_TRUE(view.Enabled(Control::StartExport));
  EXPECT_FALSE(view.Enabled(Control::CheckListBox1));
  EXPECT_FALSE(view.Enabled(Control::Setting));
}

TEST_F(RunController, AllDatesGiveTheWholeRange) {
  AddEntry(Device("Dev1", 1), "#0", 5, "label", false);
  Export();
  EXPECT_EQ(run->RangeStart(), 0u);
  EXPECT_EQ(run->RangeEnd(), 4294967295u);
}

TEST_F(RunController, SoundAtTheEndOnly) {
  AddEntry(Device("Dev1", 1), "#0", 5, "label", false);
  settings.Sound = true;
  Export();
  EXPECT_EQ(tone.tones, (std::vector<std::pair<int, int>>{{1000, 100}, {700, 100}, {1000, 100}}));

  tone.tones.clear();
  Start();
  run->StopExportClick();
  EXPECT_TRUE(tone.tones.empty());
}

TEST_F(RunController, ControlLogFileOfTheSingleFileTypeIsNamedByTheStamp) {
  AddEntry(Device("Dev1", 1), "#0", 5, "label", false);
  settings.TypeExport = 1;
  settings.LogSave = true;
  Export();
  EXPECT_EQ(view.messages.front(),
            kNow + T(" запись сообщений о экспорте в файл  ") + "20261206-180300.log");
  EXPECT_EQ(ReadFile(exportDir + "20261206-180300.log"),
            " info: start export " + kNow + "\r\n info: end export " + kNow + "\r\n");
}

TEST_F(RunController, ControlLogFileIsReplacedAtAStop) {
  AddEntry(Device("Dev1", 1), "#0", 5, "label", false);
  settings.LogSave = true;
  std::ofstream(exportDir + "control_export.txt") << "an older and longer log of another run";
  Start();
  run->StopExportClick();
  EXPECT_EQ(ReadFile(exportDir + "control_export.txt"),
            " info: start export " + kNow + "\r\n error: stop user export " + kNow + "\r\n");
  EXPECT_FALSE(scheduler.next.has_value());
  EXPECT_TRUE(view.Enabled(Control::StartExport));
  EXPECT_FALSE(view.Enabled(Control::StopExport));
}

}  // namespace
}  // namespace k19::testing
