// The run's start checks, its walk over the device table, its end and its stop.
#include <gtest/gtest.h>

#include <fstream>

#include "demo/base_writer.h"
#include "run_fixture.h"

namespace k19::testing {
namespace {

using Lines = std::vector<std::string>;
// The pinned clock's time as the run prints it; every expected message and control log line starts
// with it.
const std::string kNow = "06.12.26 18:03:00";

// Adds one helper to the run fixture, which builds device directories under base.
class RunController : public RunTest {
 protected:
  // A v4x device with no archives at all.
  std::string Device(const std::string& name, int32_t serial) {
    // The directory gets a registry with the given serial and no archive files, so the serial
    // appears in file names while no archive contributes rows; the returned path goes to AddEntry.
    std::string dir = MakeDeviceDirectory(base, name);
    WriteDeviceReestr(dir, serial, 5, "01.12.26 10:00:00", 1, "Gas");
    return dir;
  }
};

// The export directory is checked before anything reaches the control log, so nothing is scheduled
// and only Setting stays enabled among the checked controls.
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

// With no entries at all the start is refused with a single message and no batch is scheduled.
TEST_F(RunController, EmptyDeviceTableIsRefused) {
  Export();
  EXPECT_EQ(view.messages,
            (Lines{kNow + T(" база NetK19 не подлючена, перейдите к настройкам  ")}));
  EXPECT_FALSE(scheduler.next.has_value());
  EXPECT_FALSE(view.Enabled(Control::StartExport));
}

// Unticked entries are walked without a word, so the control log holds only the start and end
// lines, the controls return to idle and no tone sounds.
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

// A ticked entry of type 0 produces neither an announcement nor a file.
TEST_F(RunController, EntryOfTypeZeroIsPassedOver) {
  AddEntry(Device("Dev1", 1), "#0", 0, "damaged");
  Export();
  EXPECT_TRUE(view.messages.empty());
  EXPECT_EQ(FilesIn(exportDir), Lines{});
}

// A base that is not mounted or a stale select.dat: the serial would read as 0
// and every such entry would write "0#0_…" files over each other.
TEST_F(RunController, TickedEntryWhoseDeviceIsGoneIsReportedAndWritesNothing) {
  // One entry's directory is never created and another's lacks a registry. Each is announced and
  // reported as not found, with an error line in the control log, while the unticked entry is not
  // checked at all.
  const std::string gone = base + "Gone/";
  const std::string empty = MakeDeviceDirectory(base, "NoRegistry");
  AddEntry(gone, "#0", 5, "gone");
  AddEntry(empty, "#1", 5, "empty");
  AddEntry(Device("Dev1", 1234), "#0", 5, "here");
  AddEntry(base + "Unticked/", "#0", 5, "unticked", false);
  // With LogSave the first message names the log file, and that file ends up in the export
  // directory beside the archive files.
  settings.LogSave = true;
  Export();
  EXPECT_EQ(
      view.messages,
      (Lines{kNow + T(" запись сообщений о экспорте в файл  ") + "control_export.txt",
             kNow + T(" Экспорт -  ") + "gone", kNow + T(" прибор не найден в базе - ") + gone,
             kNow + T(" Экспорт -  ") + "empty", kNow + T(" прибор не найден в базе - ") + empty,
             kNow + T(" Экспорт -  ") + "here"}));
  EXPECT_EQ(view.controlLog, (Lines{" info: start export " + kNow, " error: device " + gone,
                                    " error: device " + empty,
                                    " info: create " + exportDir + "1234#0_DayLog.tmp  K19 1234",
                                    " info: create " + exportDir + "1234#0_HoureLog.tmp  K19 1234",
                                    " info: create " + exportDir + "1234#0_ErrorLog.tmp  K19 1234",
                                    " info: create " + exportDir + "1234#0_EditLog.tmp  K19 1234",
                                    " info: end export " + kNow}));
  // The present device writes four .tmp files named serial#module_archive, here 1234#0_DayLog.tmp
  // and so on.
  EXPECT_EQ(FilesIn(exportDir),
            (Lines{"1234#0_DayLog.tmp", "1234#0_EditLog.tmp", "1234#0_ErrorLog.tmp",
                   "1234#0_HoureLog.tmp", "control_export.txt"}));
  EXPECT_FALSE(run->AllArchivesWhole());
}

// With all four archive flags off, a ticked entry is announced and nothing is written.
TEST_F(RunController, TickedEntryWithNoArchiveBoxOnlyAnnouncesItself) {
  AddEntry(Device("Dev1", 1), "#0", 5, "the label");
  settings.DayExport = settings.HoureExport = settings.ErrorExport = settings.EditExport = false;
  Export();
  EXPECT_EQ(view.messages, (Lines{kNow + T(" Экспорт -  ") + "the label"}));
  EXPECT_EQ(FilesIn(exportDir), Lines{});
}

// Fields read as day.month.year:hour, so "16.03.10:01" is shown as 16/03/10 01:00:00. The range is
// logged before it is checked, and here the start is an hour after the end.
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

// The check refuses only a start later than the end, so equal bounds pass and both ends of the
// range get the same value.
TEST_F(RunController, EqualBoundsAreAccepted) {
  AddEntry(Device("Dev1", 1), "#0", 5, "label", false);
  settings.SelectDate = true;
  settings.StartDate = settings.EndDate = "16.03.10:12";
  Export();
  EXPECT_EQ(run->Range().start, 322056000u);
  EXPECT_EQ(run->Range().end, 322056000u);
  EXPECT_EQ(view.controlLog.back(), " info: end export " + kNow);
}

// The window is given back at once, with the reason in the list and the status.
TEST_F(RunController, BadDateFieldIsRefusedAndTheWindowGivenBack) {
  // With the single-file type, the combined files are deleted before the dates are checked, so the
  // stale export_data.csv is gone even though the start is refused.
  AddEntry(Device("Dev1", 1), "#0", 5, "label");
  settings.TypeExport = ExportType::SingleFile;
  settings.SelectDate = true;
  settings.StartDate = "  .03.10:00";
  settings.EndDate = "16.03.10:00";
  std::ofstream(exportDir + "export_data.csv") << "old";
  // This status is a leftover from the previous run, and the refusal must overwrite it with the
  // reason.
  view.status = T(" экспорт завершен");  // from the run before
  Export();
  const std::string reason =
      T(" Неверная дата в поле диапазона (ожидается ДД.ММ.ГГ:ЧЧ): \"  .03.10:00\"");
  EXPECT_EQ(view.messages, Lines{kNow + reason});
  EXPECT_EQ(view.status, reason);
  // Only the start line is logged, which shows that the date fields are checked after the run has
  // logged its start.
  EXPECT_EQ(view.controlLog, (Lines{" info: start export " + kNow}));
  EXPECT_FALSE(scheduler.next.has_value());
  EXPECT_EQ(FilesIn(exportDir), Lines{});  // the combined files were deleted first
  EXPECT_TRUE(view.Enabled(Control::StartExport));
  EXPECT_TRUE(view.Enabled(Control::CheckListBox1));
  EXPECT_TRUE(view.Enabled(Control::Setting));
  EXPECT_FALSE(view.Enabled(Control::StopExport));
}

// 31 February would become 2 March without a word.
TEST_F(RunController, DayBeyondTheLengthOfItsMonthIsRefusedLikeDay32) {
  // Day 31 in February is refused as firmly as day 32. Both passes share one view, so expecting a
  // single message in the second pass relies on every start clearing the list.
  AddEntry(Device("Dev1", 1), "#0", 5, "label");
  settings.SelectDate = true;
  for (const char* start : {"31.02.24:00", "32.02.24:00"}) {
    SCOPED_TRACE(start);
    settings.StartDate = start;
    settings.EndDate = "01.04.24:00";
    Export();
    EXPECT_EQ(view.messages,
              Lines{kNow + T(" Неверная дата в поле диапазона (ожидается ДД.ММ.ГГ:ЧЧ): \"") +
                    start + "\""});
    EXPECT_FALSE(scheduler.next.has_value());
    EXPECT_EQ(FilesIn(exportDir), Lines{});
  }
}

// The refusals say why, so that a front end need not guess it from the controls.
TEST_F(RunController, StartSaysWhyItRefused) {
  // Each row names the expected refusal kind and the reason text the start returns.
  struct Row {
    const char* what;
    std::string exportDir, from, to;
    bool devices;
    StartRefusal refusal;
    std::string reason;
  };
  // The "all well" row's entry is unticked, so starting it writes nothing.
  const Row rows[] = {
      {"all well", exportDir, "", "", true, StartRefusal::None, ""},
      {"no export directory", root + "nowhere/", "", "", true, StartRefusal::ExportDirMissing,
       T(" каталог для экпорта не найден - ") + root + "nowhere/"},
      {"no devices", exportDir, "", "", false, StartRefusal::NoDevices,
       T(" база NetK19 не подлючена, перейдите к настройкам  ")},
      {"bad date", exportDir, "16.03.10:00", "16.03.10:xx", true, StartRefusal::BadDate,
       T(" Неверная дата в поле диапазона (ожидается ДД.ММ.ГГ:ЧЧ): \"16.03.10:xx\"")},
      {"reversed range", exportDir, "16.03.10:01", "16.03.10:00", true, StartRefusal::ReversedRange,
       T(" ошибка  16/03/10 01:00:00 > 16/03/10 00:00:00")},
  };
  const std::string dev = Device("Dev1", 1);
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    // A fresh table keeps rows from adding up entries. The run is rebuilt afterwards because it
    // takes the table by reference.
    table = std::make_unique<DeviceTable>();
    if (row.devices) AddEntry(dev, "#0", 5, "label", false);
    settings.exportDir = row.exportDir;
    settings.SelectDate = !row.from.empty();
    settings.StartDate = row.from;
    settings.EndDate = row.to;
    run = std::make_unique<ExportRun>(*fs, clock, tone, view, scheduler, *table, device);
    const StartResult started = run->StartExportClick(settings, BuildSinks(SinkSettingsOf(settings), *fs));
    EXPECT_EQ(started.refusal, row.refusal);
    EXPECT_EQ(started.reason, row.reason);
    EXPECT_EQ(started.Started(), row.refusal == StartRefusal::None);
    // A batch is scheduled exactly when the start succeeded.
    EXPECT_EQ(scheduler.next.has_value(), started.Started());
  }
}

// Two runs writing one directory would truncate and rename each other's files.
TEST_F(RunController, SecondRunIntoTheSameDirectoryIsRefusedUntilTheFirstEnds) {
  // The second run shares the file system, table and device but has its own view and scheduler.
  // While the first run is under way, it is refused with ExportDirBusy, its own view gets the
  // message, and its controls stay usable.
  AddEntry(Device("Dev1", 1), "#0", 5, "label");
  Start();
  RecordingView otherView;
  LoopScheduler otherLoop;
  ExportRun other(*fs, clock, tone, otherView, otherLoop, *table, device);
  const std::string busy = T(" каталог для экспорта занят другим экспортом - ") + exportDir;
  StartResult refused = other.StartExportClick(settings, BuildSinks(SinkSettingsOf(settings), *fs));
  EXPECT_EQ(refused.refusal, StartRefusal::ExportDirBusy);
  EXPECT_EQ(refused.reason, busy);
  EXPECT_EQ(otherView.messages, Lines{kNow + busy});
  EXPECT_FALSE(otherLoop.next.has_value());
  EXPECT_TRUE(otherView.Enabled(Control::StartExport));
  EXPECT_TRUE(otherView.Enabled(Control::Setting));

  // Once the first run has been drained, the directory is free again. After the second run is
  // stopped, the fixture's run can start once more, so both the end and a stop release the
  // directory.
  while (Batch()) {
  }
  EXPECT_TRUE(other.StartExportClick(settings, BuildSinks(SinkSettingsOf(settings), *fs)).Started());
  other.StopExportClick();
  Start();  // and after a stop
  EXPECT_TRUE(scheduler.next.has_value());
}

// What the date fields show is what the run applies.
TEST_F(RunController, DateFieldsAreDisabledWhileTheRunGoesOn) {
  AddEntry(Device("Dev1", 1), "#0", 5, "label");
  Start();
  EXPECT_FALSE(view.Enabled(Control::DateRange));
  // A zero budget makes each batch one step, so the field's state is checked after every step.
  while (Batch(std::chrono::steady_clock::duration::zero())) {
    EXPECT_FALSE(view.Enabled(Control::DateRange));
  }
  EXPECT_TRUE(view.Enabled(Control::DateRange));
  Start();
  run->StopExportClick();
  EXPECT_TRUE(view.Enabled(Control::DateRange));
}

// Without SelectDate the range spans 0 to the largest 32-bit unsigned value.
TEST_F(RunController, AllDatesGiveTheWholeRange) {
  AddEntry(Device("Dev1", 1), "#0", 5, "label", false);
  Export();
  EXPECT_EQ(run->Range().start, 0u);
  EXPECT_EQ(run->Range().end, 4294967295u);
}

// A run that ends normally gives three 100 ms beeps of 1000, 700 and 1000 Hz. A stopped run gives
// none.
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
  settings.TypeExport = ExportType::SingleFile;
  settings.LogSave = true;
  Export();
  EXPECT_EQ(view.messages.front(),
            kNow + T(" запись сообщений о экспорте в файл  ") + "20261206-180300.log");
  EXPECT_EQ(ReadFile(exportDir + "20261206-180300.log"),
            " info: start export " + kNow + "\r\n info: end export " + kNow + "\r\n");
}

// The stale file is longer than the new log, and the exact match shows it is replaced rather than
// overwritten in place. A stop logs "stop user export" as an error line.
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
