// --since-last: CSV files of only the records the database lacks, under names
// stamped with the run's start, and no file for an archive with nothing new.
#include "demo/base_writer.h"
#include "demo/record_writer.h"
#include "store_fixture.h"

namespace k19::testing {
namespace {

using Lines = std::vector<std::string>;
// The hour file's first line stamped with the run's start 06.12.26 18:03:00. Its first 26
// characters, "v4x 001; " plus the 17-character time, are swapped for another run's stamp below.
const std::string kHourHeader =
    "v4x 001; 06.12.26 18:03:00 ; VK_GLOBAL  ; VW_GLOBAL  ; VC_GLOBAL  ; AW_GLOBAL  ; "
    "AC_GLOBAL  ; Temp   ; Press  ;  K       ;\r\n";

// Every run finds the same device 1234, entry #0 v4x. Only the hour archive grows between runs,
// and the error archive keeps one record.
class SinceLast : public StoreTest {
 protected:
  // Day and edit exports are off, so each run can write only the hour and error files.
  void SetUp() override {
    StoreTest::SetUp();
    if (IsSkipped()) return;
    dev = MakeDeviceDirectory(base, "Dev1");
    WriteDeviceReestr(dev, 1234, 5, "01.12.26 10:00:00", 1, "Gas");
    AddEntry(dev, "#0", 5, "v4x");
    settings.DayExport = settings.EditExport = false;
    settings.sinceLast = true;
    std::vector<uint8_t> error;
    // One error record, so the error archive also has a first-run file and a "nothing new" second
    // run.
    AppendRecord(error, ErrorRecordV4x{1, 836221500, 0, 0}, 1234);
    ASSERT_TRUE(WriteArchiveFile(dev + "#0/Error.XBB", error));
  }
  // Rewrites Hour.XBB whole with records 1..count, an hour apart, with volume word 10*i. A later
  // call with a larger count re-delivers the old records next to the new ones, and the database
  // must drop them.
  void WriteHours(int count) {
    std::vector<uint8_t> bytes;
    for (int i = 1; i <= count; ++i) {
      AppendRecord(bytes, HourRecordV4x{i, 836215200u + 3600u * i, 10u * i}, 1234);
    }
    ASSERT_TRUE(WriteArchiveFile(dev + "#0/Hour.XBB", bytes));
  }
  // Record i as it appears in the CSV: word 10*i shows as i.0, and the all-zero temperature word
  // gives -273.15.
  std::string Line(int number, const std::string& time, const std::string& volume) {
    return std::to_string(number) + "      ; 01/07/26 " + time + " ; " + volume +
           "        ; 0.0        ; 0.0        ; 0.0        ; 0.0        ; -273.15 ; 0.0000 ; "
           "1.000000 ; \r\n";
  }
  std::string dev;
};

// A second run with nothing new leaves the files unchanged. The view still reports each archive as
// read (2 and 1 records), with 0 written and 0 new rows.
TEST_P(SinceLast, TheSecondRunInARowWritesNoFile) {
  WriteHours(2);
  Export();
  EXPECT_EQ(FilesIn(exportDir),
            (Lines{"1234#0_ErrorLog_20261206-180300.csv", "1234#0_HoureLog_20261206-180300.csv"}));
  EXPECT_EQ(ReadFile(exportDir + "1234#0_HoureLog_20261206-180300.csv"),
            kHourHeader + Line(1, "11:00:00", "1.0") + Line(2, "12:00:00", "2.0"));

  // Advancing the clock one minute would give a new stamp, 20261206-180400. No such file appears,
  // which shows that no empty file was written.
  clock.now.minute = 4;
  Export();
  EXPECT_EQ(FilesIn(exportDir),
            (Lines{"1234#0_ErrorLog_20261206-180300.csv", "1234#0_HoureLog_20261206-180300.csv"}));
  const std::string now = "06.12.26 18:04:00";
  EXPECT_EQ(view.messages, (Lines{now + T(" Экспорт -  ") + "v4x",
                                  now + T(" >           часовой архив    2       записано 0     "),
                                  now + T(" >           в базу данных    0       новых строк"),
                                  now + T(" >           архив аварий     1       записано 0     "),
                                  now + T(" >           в базу данных    0       новых строк")}));
  // A run with nothing to add still counts as whole.
  EXPECT_TRUE(run->AllArchivesWhole());
}

TEST_P(SinceLast, AGrownArchiveGivesAFileOfItsNewRecordsOnly) {
  WriteHours(2);
  Export();
  // Records 1 and 2 are in the file again. Only 3 and 4 are new to the database.
  WriteHours(4);
  clock.now.minute = 5;
  Export();
  // The new file carries its own run's stamp 18:05:00 and holds records 3 and 4 only.
  EXPECT_EQ(ReadFile(exportDir + "1234#0_HoureLog_20261206-180500.csv"),
            "v4x 001; 06.12.26 18:05:00" + kHourHeader.substr(26) + Line(3, "13:00:00", "3.0") +
                Line(4, "14:00:00", "4.0"));
  EXPECT_EQ(FilesIn(exportDir),
            (Lines{"1234#0_ErrorLog_20261206-180300.csv", "1234#0_HoureLog_20261206-180300.csv",
                   "1234#0_HoureLog_20261206-180500.csv"}));
  EXPECT_EQ(Count("hour_records"), 4);
}

// In single-file export the one file takes the same stamp suffix. A later run with no new hour
// record writes no file.
TEST_P(SinceLast, TheSingleFileIsStampedAndLeftOutWhenNothingIsNew) {
  WriteHours(1);
  settings.TypeExport = ExportType::SingleFile;
  settings.ErrorExport = false;
  Export();
  EXPECT_EQ(FilesIn(exportDir), Lines{"export_data_20261206-180300.csv"});
  clock.now.minute = 6;
  Export();
  EXPECT_EQ(FilesIn(exportDir), Lines{"export_data_20261206-180300.csv"});
  // The run still ends normally, and its control log ends with the end time.
  EXPECT_EQ(view.controlLog.back(), " info: end export 06.12.26 18:06:00");
}

INSTANTIATE_TEST_SUITE_P(Databases, SinceLast,
                         ::testing::Values(StoreKind::Sqlite, StoreKind::Postgres),
                         [](const auto& info) { return Name(info.param); });

}  // namespace
}  // namespace k19::testing
