// Whole exports of small bases: output files byte for byte, the message list
// and the control log line for line, with the clock pinned.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <fstream>

#include "demo/base_writer.h"
#include "demo/record_writer.h"
#include "run_fixture.h"
#include "support/fault_injector.h"

namespace k19::testing {
namespace {

using Lines = std::vector<std::string>;
// The pinned clock text opens every message and log line and is part of each file header.
const std::string kNow = "06.12.26 18:03:00";
const std::string kDayHeader =
    "v4x 001; 06.12.26 18:03:00 ; VK_GLOBAL  ; VW_GLOBAL  ; VC_GLOBAL  ; AW_GLOBAL  ; "
    "AC_GLOBAL  ; Temp   ; Press  ;\r\n";
// The hour header is the day header with one more column, " K".
const std::string kHourHeader =
    "v4x 001; 06.12.26 18:03:00 ; VK_GLOBAL  ; VW_GLOBAL  ; VC_GLOBAL  ; AW_GLOBAL  ; "
    "AC_GLOBAL  ; Temp   ; Press  ;  K       ;\r\n";
// The worked record: 01/07/26 11:45:00, 20.00 °C, 0.1013 MPa.
const DayRecordV4x kWorkedDay{17, 836221500, 123456, 100, 0, 5, 4294967295u, 0x62AC03F5};
// kWorkedDay as the exporter writes it: 123456 shows as 12345.6, 100 as 10.0, 5 as 0.5 and
// 4294967295 as 4.2949673E8, so these v4x counters are written in tenths.
const std::string kWorkedDayLine =
    "17     ; 01/07/26 11:45:00 ; 12345.6    ; 10.0       ; 0.0        ; 0.5        ; "
    "4.2949673E8 ; 20.00  ; 0.1013 ; \r\n";

// One v4x device, serial 1234, in directory "Dev1"; each test writes the archives it needs under
// its "#0" module.
class RecordPump : public RunTest {
 protected:
  void SetUp() override {
    RunTest::SetUp();
    dev = MakeDeviceDirectory(base, "Dev1");
    WriteDeviceReestr(dev, 1234, 5, "01.12.26 10:00:00", 1, "Gas");
    // Only the day archive is exported by default, so a test that writes just Day.XBB gets exactly
    // one output file; tests needing other archives turn them back on.
    settings.HoureExport = settings.ErrorExport = settings.EditExport = false;
  }
  // The serial given to AppendRecord defaults to the device's own 1234.
  void WriteDay(const std::vector<DayRecordV4x>& records, int32_t serial = 1234) {
    std::vector<uint8_t> bytes;
    for (const auto& r : records) AppendRecord(bytes, r, serial);
    // A failed ASSERT here returns from this helper only, not from the calling test.
    ASSERT_TRUE(WriteArchiveFile(dev + "#0/Day.XBB", bytes));
  }
  std::string Out(const std::string& name) { return ReadFile(exportDir + name); }

  std::string dev;  // the device directory, ends with '/'
};

// The second record's time, 836307900, is 836221500 + 86400, one day later, and so reads 02/07/26
// 11:45:00.
TEST_F(RecordPump, DayArchiveOfTheV4xLayoutEndToEnd) {
  WriteDay({kWorkedDay, DayRecordV4x{18, 836307900, 1, 2, 3, 4, 5, TempPress(1, 262143)}});
  AddEntry(dev, "#0", 5, "label");
  Export();
  // Only the .csv is left: the .tmp that the log reports as created is renamed once the archive is
  // read to its end.
  EXPECT_EQ(FilesIn(exportDir), Lines{"1234#0_DayLog.csv"});
  EXPECT_EQ(Out("1234#0_DayLog.csv"),
            kDayHeader + kWorkedDayLine +
                "18     ; 02/07/26 11:45:00 ; 0.1        ; 0.2        ; 0.3        ; "
                "0.4        ; 0.5        ; -43.14 ; 26.2143 ; \r\n");
  EXPECT_EQ(view.messages,
            (Lines{kNow + T(" Экспорт -  ") + "label",
                   kNow + T(" >           суточный архив   2       записано 2     ")}));
  // Order per archive: the .tmp is created before the archive is opened, and the rename comes
  // before the count line.
  EXPECT_EQ(view.controlLog, (Lines{" info: start export " + kNow,
                                    " info: create " + exportDir + "1234#0_DayLog.tmp  K19 1234",
                                    " info: open " + dev + "#0/Day.XBB",
                                    " info: rename " + exportDir + "1234#0_DayLog.tmp  to .csv ",
                                    " info:  >           day log       2       save 2     ",
                                    " info: end export " + kNow}));
  EXPECT_EQ(view.status, T(" экспорт завершен"));
  EXPECT_TRUE(run->AllArchivesWhole());
}

// Day export is off and error and edit are on, so exactly these two files are produced.
TEST_F(RecordPump, ErrorAndEditArchivesOfTheV4xLayoutWithTheirTexts) {
  std::vector<uint8_t> error, edit;
  AppendRecord(error, ErrorRecordV4x{4, 836221500, 0, 0}, 1234);
  AppendRecord(edit, EditRecordV4x{5, 836221560, 2, 0x3F800000u, 0x40000000u}, 1234);
  ASSERT_TRUE(WriteArchiveFile(dev + "#0/Error.XBB", error));
  ASSERT_TRUE(WriteArchiveFile(dev + "#0/Edit.XBB", edit));
  AddEntry(dev, "#0", 5, "label");
  settings.DayExport = false;
  settings.ErrorExport = settings.EditExport = true;
  Export();
  // The message and data columns are padded with spaces to fixed widths; this record's data column
  // holds dashes.
  EXPECT_EQ(Out("1234#0_ErrorLog.csv"), "v4x 001; 06.12.26 18:03:00 ;  message" +
                                            std::string(63, ' ') +
                                            "; data                 ;\r\n"
                                            "4      ; 01/07/26 11:45:00 ; " +
                                            T(" Горячая перезагрузка ") + std::string(48, ' ') +
                                            " ; -----" + std::string(15, ' ') + " ; \r\n");
  // 0x3F800000 and 0x40000000 are the IEEE 754 bit patterns of 1.0 and 2.0, written with six
  // decimals as the new and old data; the time 836221560 is 60 s after 836221500, hence 11:46:00.
  EXPECT_EQ(Out("1234#0_EditLog.csv"),
            "v4x 001; 06.12.26 18:03:00 ;  message edit" + std::string(58, ' ') +
                ";  new data         ;  old data         ;\r\n"
                "5      ; 01/07/26 11:46:00 ; " +
                T(" Установлен  KT ") + std::string(54, ' ') + " ; 1.000000" + std::string(9, ' ') +
                " ; 2.000000" + std::string(9, ' ') + " ; \r\n");
  EXPECT_EQ(view.messages,
            (Lines{kNow + T(" Экспорт -  ") + "label",
                   kNow + T(" >           архив аварий     1       записано 1     "),
                   kNow + T(" >           архив редакций   1       записано 1     ")}));
}

// A v3x device keeps Houre.XBB and Event.XBB at the top of its directory; the event archive is
// exported as the ErrorLog file.
TEST_F(RecordPump, V3xDeviceReadsItsArchivesFromTheDeviceDirectory) {
  std::string v3 = MakeDeviceDirectory(base, "Dev305");
  WriteDeviceReestr(v3, 305, 1793, "01.12.26 10:00:00", 1, "Old");
  std::vector<uint8_t> hour, event;
  AppendRecord(hour, HourRecordV3x{5, 836221500, 123456, 100, 0, 123456, 5, 0x62AC03F5, 1.0f});
  AppendRecord(event, ErrorRecordV3x{3, 836221500, 7, 12345});
  ASSERT_TRUE(WriteArchiveFile(v3 + "Houre.XBB", hour));
  ASSERT_TRUE(WriteArchiveFile(v3 + "Event.XBB", event));
  // A v4x-style module directory of the same device must not be read.
  ASSERT_TRUE(WriteArchiveFile(v3 + "#0/Hour.XBB", std::vector<uint8_t>(36, 0)));
  AddEntry(v3, "#0", 1793, "v3x");
  settings.DayExport = false;
  settings.HoureExport = settings.ErrorExport = true;
  Export();
  // No day file, since DayExport is off.
  EXPECT_EQ(FilesIn(exportDir), (Lines{"305#0_ErrorLog.csv", "305#0_HoureLog.csv"}));
  // The v3x header has AW_DELTA and AC_DELTA; in those columns 123456 shows as 123.456 and 5 as
  // 0.005, thousandths, while the global columns still use tenths.
  EXPECT_EQ(Out("305#0_HoureLog.csv"),
            "v3x 001; 06.12.26 18:03:00 ; VK_GLOBAL  ; VW_GLOBAL  ; VC_GLOBAL  ; AW_DELTA   ; "
            "AC_DELTA   ; Temp   ; Press  ;  K       ;\r\n"
            "5      ; 01/07/26 11:45:00 ; 12345.6    ; 10.0       ; 0.0        ; 123.456    ; "
            "0.005      ; 20.00  ; 0.1013 ; 1.000000 ; \r\n");
  // The record's value 12345 is written as 1.2345, followed by its unit.
  EXPECT_EQ(Out("305#0_ErrorLog.csv"),
            "v3x 001; 06.12.26 18:03:00 ;  message" + std::string(63, ' ') +
                "; data                 ;\r\n"
                "3      ; 01/07/26 11:45:00 ; " +
                T(" [ P > P max ] Авария : Давление больше Pmax,") + std::string(25, ' ') + " ; " +
                T("1.2345, MПa") + std::string(9, ' ') + " ; \r\n");
  // No " info: open " line for hour and error archives.
  EXPECT_EQ(view.controlLog[2], " info: rename " + exportDir + "305#0_HoureLog.tmp  to .csv ");
  // Without an open line, the rename follows the create directly, and the count line is at index
  // 3.
  EXPECT_EQ(view.controlLog[3], " info:  >           houre log     1       save 1     ");
}

// Three entries, two modules of the v4x device and one v3x device, all go into one export_data
// file; module #1 has an empty name.
TEST_F(RecordPump, SingleFileCollectsTheDayArchivesOfAllModules) {
  WriteModuleReestr(dev + "#0", "North");
  WriteModuleReestr(dev + "#1", "");
  WriteDay({DayRecordV4x{1, 836221500, 0, 0, 123456}});
  std::vector<uint8_t> second;
  AppendRecord(second, DayRecordV4x{1, 836307900, 0, 0, 7}, 1234);
  ASSERT_TRUE(WriteArchiveFile(dev + "#1/Day.XBB", second));
  std::string v3 = MakeDeviceDirectory(base, "Dev305");
  WriteK19Reestr(v3, 305, 1793, "", "Firm", "South");
  std::vector<uint8_t> v3day;
  AppendRecord(v3day, DayRecordV3x{9, 836221500, 1, 2, 3, 4, 5, 6, 0});
  ASSERT_TRUE(WriteArchiveFile(v3 + "Day.XBB", v3day));
  AddEntry(dev, "#0", 5, "a");
  AddEntry(dev, "#1", 5, "b");
  AddEntry(v3, "#0", 1793, "c");
  settings.TypeExport = ExportType::SingleFile;
  // A leftover export_data.csv is replaced outright; unlike the per-archive type, no .OLD copy is
  // kept.
  std::ofstream(exportDir + "export_data.csv") << "from an earlier run";
  Export();
  EXPECT_EQ(FilesIn(exportDir), Lines{"export_data.csv"});
  // The single file has one row per record: serial, module name or a placeholder naming the
  // NameID, date as yyyy/mm/dd, time, and the VC_GLOBAL value (123456 gives 12345.6, 7 gives 0.7);
  // the v3x record shows dashes for the value.
  EXPECT_EQ(Out("export_data.csv"),
            "Number ;Line" + std::string(48, ' ') +
                "; Date       ; Time     ; Value( VC_GLOBAL not include error converted volume  )  "
                "\r\n"
                "1234   ; North" +
                std::string(45, ' ') +
                " ; 2026/07/01 ; 11:45:00 ; 12345.6    ; \r\n"
                "1234   ; " +
                T(" не установлен идентификатор NameID №1234#1") + std::string(7, ' ') +
                " ; 2026/07/02 ; 11:45:00 ; 0.7        ; \r\n"
                "305    ; South" +
                std::string(45, ' ') + " ; 2026/07/01 ; 11:45:00 ;  -------  ; \r\n");
  const std::string tmp = exportDir + "export_data.tmp";
  // A create line with the entry's serial is logged for each entry, although the file is the same
  // .tmp; the single rename comes only after the last entry.
  EXPECT_EQ(view.controlLog,
            (Lines{" info: start export " + kNow, " info: create " + tmp + "  K19 1234",
                   " info: open " + dev + "#0/Day.XBB",
                   " info:  >           day log       1       save 1     ",
                   " info: create " + tmp + "  K19 1234", " info: open " + dev + "#1/Day.XBB",
                   " info:  >           day log       1       save 1     ",
                   " info: create " + tmp + "  K19 305", " info: open " + v3 + "Day.XBB",
                   " info:  >           day log       1       save 1     ",
                   " info: rename " + tmp + "  to .csv ", " info: end export " + kNow}));
}

// Records lie one second before the start, on the start, on the end and one second after it; both
// bounds are kept.
TEST_F(RecordPump, DateRangeKeepsBothBoundsAndCountsEveryRecord) {
  // 16/03/10 00:00:00 is 322012800.
  WriteDay({DayRecordV4x{1, 322012799}, DayRecordV4x{2, 322012800}, DayRecordV4x{3, 322056000},
            DayRecordV4x{4, 322056001}});
  AddEntry(dev, "#0", 5, "label");
  settings.SelectDate = true;
  settings.StartDate = "16.03.10:00";
  settings.EndDate = "16.03.10:12";
  Export();
  EXPECT_EQ(Out("1234#0_DayLog.csv"),
            kDayHeader +
                "2      ; 16/03/10 00:00:00 ; 0.0        ; 0.0        ; 0.0        ; 0.0        ; "
                "0.0        ; -273.15 ; 0.0000 ; \r\n"
                "3      ; 16/03/10 12:00:00 ; 0.0        ; 0.0        ; 0.0        ; 0.0        ; "
                "0.0        ; -273.15 ; 0.0000 ; \r\n");
  // All four records are counted as read, but only the two in range are written.
  EXPECT_EQ(view.messages.back(),
            kNow + T(" >           суточный архив   4       записано 2     "));
}

// An archive with no records still gets its header, and the progress range is zero.
TEST_F(RecordPump, EmptyArchiveGivesAHeaderOnlyFile) {
  WriteDay({});
  AddEntry(dev, "#0", 5, "label");
  Export();
  EXPECT_EQ(Out("1234#0_DayLog.csv"), kDayHeader);
  EXPECT_EQ(view.messages.back(),
            kNow + T(" >           суточный архив   0       записано 0     "));
  EXPECT_EQ(view.progressMax, 0);
}

// Ten whole records followed by 20 bytes of filler that do not make a record.
TEST_F(RecordPump, TrailingPartialRecordIsNotExported) {
  std::vector<uint8_t> bytes;
  for (int i = 1; i <= 10; ++i) AppendRecord(bytes, DayRecordV4x{i, 836221500}, 1234);
  bytes.resize(bytes.size() + 20, 0x55);
  ASSERT_TRUE(WriteArchiveFile(dev + "#0/Day.XBB", bytes));
  AddEntry(dev, "#0", 5, "label");
  Start();
  while (Batch(std::chrono::steady_clock::duration::zero())) {
  }
  // The progress range is the file size, 540 bytes; it peaks at 520, the end of the tenth 52-byte
  // record (520 / 10), so the 20-byte tail is never read as a record, and progress goes back to 0
  // at the end.
  EXPECT_EQ(view.progressMax, 540);
  EXPECT_EQ(view.progressPeak, 520);
  EXPECT_EQ(view.progress, 0);
  EXPECT_EQ(view.messages.back(),
            kNow + T(" >           суточный архив   10      записано 10    "));
}

// The hour archive is asked for but not written: its .tmp keeps only the header, and no message is
// given for it.
TEST_F(RecordPump, MissingArchiveLeavesAHeaderOnlyTmpAndTheRunGoesOn) {
  WriteDay({kWorkedDay});
  AddEntry(dev, "#0", 5, "label");
  settings.HoureExport = true;
  Export();
  EXPECT_EQ(FilesIn(exportDir), (Lines{"1234#0_DayLog.csv", "1234#0_HoureLog.tmp"}));
  EXPECT_EQ(Out("1234#0_HoureLog.tmp"), kHourHeader);
  EXPECT_EQ(view.messages.size(), 2u);  // the entry and its day archive
  // A missing archive does not count as a partial one.
  EXPECT_TRUE(run->AllArchivesWhole());
}

// The exclusive flock is held for the whole export, so the day archive's open fails; the hour
// archive is still exported.
TEST_F(RecordPump, ArchiveHeldByAnotherProgramIsReportedAndPassedOver) {
  WriteDay({kWorkedDay});
  std::vector<uint8_t> hour;
  AppendRecord(hour, HourRecordV4x{1, 836221500}, 1234);
  ASSERT_TRUE(WriteArchiveFile(dev + "#0/Hour.XBB", hour));
  int held = open((dev + "#0/Day.XBB").c_str(), O_RDONLY);
  ASSERT_EQ(flock(held, LOCK_EX), 0);
  AddEntry(dev, "#0", 5, "label");
  settings.HoureExport = true;
  Export();
  close(held);
  EXPECT_EQ(view.messages,
            (Lines{kNow + T(" Экспорт -  ") + "label",
                   kNow + T(" ошибка открытия файла  ") + dev + "#0/Day.XBB",
                   kNow + T(" >           часовой архив    1       записано 1     ")}));
  EXPECT_EQ(view.controlLog[2], " error: open " + dev + "#0/Day.XBB");
  // The day output keeps its .tmp name, since it was never completed.
  EXPECT_EQ(FilesIn(exportDir), (Lines{"1234#0_DayLog.tmp", "1234#0_HoureLog.csv"}));
  EXPECT_FALSE(run->AllArchivesWhole());
}

TEST_F(RecordPump, StopInTheMiddleLeavesTheTmpAndTheWindowUsable) {
  std::vector<DayRecordV4x> records;
  for (int i = 1; i <= 5; ++i) records.push_back(DayRecordV4x{i, 836221500});
  WriteDay(records);
  AddEntry(dev, "#0", 5, "label");
  Start();
  // Six batches: select, start, then two read and write pairs, so the header and two lines reach
  // the file (three newlines).
  for (int step = 0; step < 6; ++step) Batch(std::chrono::steady_clock::duration::zero());
  run->StopExportClick();
  // After a stop no timer is left scheduled.
  EXPECT_FALSE(scheduler.next.has_value());
  EXPECT_EQ(FilesIn(exportDir), Lines{"1234#0_DayLog.tmp"});
  // select, start, then read/write pairs: two lines reached the file.
  std::string tmp = Out("1234#0_DayLog.tmp");
  EXPECT_EQ(tmp.substr(0, kDayHeader.size()), kDayHeader);
  EXPECT_EQ(std::count(tmp.begin(), tmp.end(), '\n'), 3);
  EXPECT_EQ(view.controlLog.back(), " error: stop user export " + kNow);
  // The Start and Setting controls are enabled again, so a new run can begin.
  EXPECT_TRUE(view.Enabled(Control::StartExport));
  EXPECT_TRUE(view.Enabled(Control::Setting));

  Export();  // a new run starts afresh and completes
  EXPECT_EQ(FilesIn(exportDir), Lines{"1234#0_DayLog.csv"});
  EXPECT_EQ(view.messages.back(),
            kNow + T(" >           суточный архив   5       записано 5     "));
}

// Three day records and one error record; the day output has room for only part of its lines.
TEST_F(RecordPump, FailedWriteIsReportedAndCountsOnlyWholeLines) {
  std::vector<DayRecordV4x> records(3, kWorkedDay);
  WriteDay(records);
  std::vector<uint8_t> error;
  AppendRecord(error, ErrorRecordV4x{1, 836221500, 0, 0}, 1234);
  ASSERT_TRUE(WriteArchiveFile(dev + "#0/Error.XBB", error));
  // Room for the header, one line and half of the next.
  fs = std::make_unique<FaultInjector>(std::vector<Rule>{
      Full("*_DayLog.tmp", static_cast<int64_t>(kDayHeader.size() + kWorkedDayLine.size() + 40))});
  AddEntry(dev, "#0", 5, "label");
  settings.ErrorExport = true;
  Export();
  const std::string tmp = exportDir + "1234#0_DayLog.tmp";
  EXPECT_EQ(FilesIn(exportDir), (Lines{"1234#0_DayLog.tmp", "1234#0_ErrorLog.csv"}));
  // The file keeps exactly the bytes that fitted, with 40 bytes of the second line at its end.
  EXPECT_EQ(Out("1234#0_DayLog.tmp"), kDayHeader + kWorkedDayLine + kWorkedDayLine.substr(0, 40));
  EXPECT_EQ(view.messages[1], kNow + T(" ошибка записи файла  ") + tmp);
  // Three records were read, but only the one whole line counts as written; the error archive is
  // still exported afterwards.
  EXPECT_EQ(view.messages[2], kNow + T(" >           суточный архив   3       записано 1     "));
  EXPECT_EQ(view.controlLog[3], " error: write " + tmp);
  EXPECT_EQ(view.controlLog[4], " info:  >           day log       3       save 1     ");
  EXPECT_FALSE(run->AllArchivesWhole());
}

TEST_F(RecordPump, HeaderThatCannotBeWrittenIsReported) {
  WriteDay({kWorkedDay});
  // A limit of zero bytes makes even the header fail.
  fs = std::make_unique<FaultInjector>(std::vector<Rule>{Full("*_DayLog.tmp", 0)});
  AddEntry(dev, "#0", 5, "label");
  Export();
  const std::string tmp = exportDir + "1234#0_DayLog.tmp";
  EXPECT_EQ(view.messages[1], kNow + T(" ошибка записи файла  ") + tmp);
  EXPECT_EQ(view.controlLog[2], " error: write " + tmp);
  EXPECT_EQ(FilesIn(exportDir), Lines{"1234#0_DayLog.tmp"});
  EXPECT_FALSE(run->AllArchivesWhole());
}

TEST_F(RecordPump, FailedRenameIsReportedInsteadOfTheRenameLine) {
  WriteDay({kWorkedDay});
  // Every rename fails, so each output stays a .tmp.
  fs = std::make_unique<FaultInjector>(std::vector<Rule>{Fail(Op::Rename, "*").Always()});
  AddEntry(dev, "#0", 5, "label");
  Export();
  const std::string tmp = exportDir + "1234#0_DayLog.tmp";
  // The error line takes the place where the rename info line would be.
  EXPECT_EQ(view.controlLog[3], " error: rename " + tmp + "  to .csv ");
  EXPECT_EQ(view.messages[1], kNow + T(" ошибка переименования файла  ") + tmp);
  // The .tmp content is whole; only the rename failed.
  EXPECT_EQ(Out("1234#0_DayLog.tmp"), kDayHeader + kWorkedDayLine);
  EXPECT_FALSE(run->AllArchivesWhole());
}

// The previous .csv becomes the .OLD file, replacing an older .OLD whose content is lost.
TEST_F(RecordPump, EarlierExportIsSetAsideAsOld) {
  WriteDay({kWorkedDay});
  std::ofstream(exportDir + "1234#0_DayLog.csv") << "previous";
  std::ofstream(exportDir + "1234#0_DayLog.OLD") << "before previous";
  AddEntry(dev, "#0", 5, "label");
  Export();
  EXPECT_EQ(FilesIn(exportDir), (Lines{"1234#0_DayLog.OLD", "1234#0_DayLog.csv"}));
  EXPECT_EQ(Out("1234#0_DayLog.OLD"), "previous");
}

}  // namespace
}  // namespace k19::testing
