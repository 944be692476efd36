// A read that fails is not the end of the archive: an archive held, vanished,
// replaced by a directory, or failing to seek or read between two batches of
// steps is reported, its output keeps its ".tmp" name and the run goes on. A
// holder is waited for a while, at the archive's first open as at its reads.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <filesystem>
#include <thread>

#include "demo/base_writer.h"
#include "demo/record_writer.h"
#include "run_fixture.h"
#include "support/fault_injector.h"

namespace k19::testing {
namespace {

using Lines = std::vector<std::string>;
const std::string kNow = "06.12.26 18:03:00";
const std::string kDayHeader =
    "v4x 001; 06.12.26 18:03:00 ; VK_GLOBAL  ; VW_GLOBAL  ; VC_GLOBAL  ; AW_GLOBAL  ; "
    "AC_GLOBAL  ; Temp   ; Press  ;\r\n";
const std::string kDayLine =  // record n at 01/07/26 11:45:00
    "; 01/07/26 11:45:00 ; 0.0        ; 0.0        ; 0.0        ; 0.0        ; 0.0        ; "
    "-273.15 ; 0.0000 ; \r\n";

class ArchiveReadFailure : public RunTest {
 protected:
  void SetUp() override {
    RunTest::SetUp();
    dev = MakeDeviceDirectory(base, "Dev1");
    WriteDeviceReestr(dev, 1234, 5, "01.12.26 10:00:00", 1, "Gas");
    day = dev + "#0/Day.XBB";
    std::vector<uint8_t> bytes;
    for (int i = 1; i <= 5; ++i) AppendRecord(bytes, DayRecordV4x{i, 836221500}, 1234);
    ASSERT_TRUE(WriteArchiveFile(day, bytes));
    std::vector<uint8_t> hour;
    AppendRecord(hour, HourRecordV4x{1, 836221500}, 1234);
    ASSERT_TRUE(WriteArchiveFile(dev + "#0/Hour.XBB", hour));
    AddEntry(dev, "#0", 5, "label");
    settings.ErrorExport = settings.EditExport = false;
    auto injector = std::make_unique<FaultInjector>();
    faults_ = injector.get();
    fs = std::move(injector);
  }
  // One step per batch: select and start, then two records read and written.
  void FirstTwoRecords() {
    Start();
    for (int i = 0; i < 5; ++i) ASSERT_TRUE(Batch(std::chrono::steady_clock::duration::zero()));
  }
  void ToTheEnd() {
    while (Batch(std::chrono::steady_clock::duration::zero())) {
    }
  }

  std::string dev, day;
  FaultInjector* faults_ = nullptr;  // the run's file system
};

enum class Fault { Held, Vanished, Directory, SeekFails, ReadFails };

class EachReadFailure : public ArchiveReadFailure, public ::testing::WithParamInterface<Fault> {
 protected:
  void Apply(Fault fault) {
    switch (fault) {
      case Fault::Held:
        holder_ = open(day.c_str(), O_RDONLY);
        ASSERT_EQ(flock(holder_, LOCK_EX), 0);
        break;
      case Fault::Vanished:
        std::filesystem::remove(day);
        break;
      case Fault::Directory:
        std::filesystem::remove(day);
        std::filesystem::create_directory(day);
        break;
      case Fault::SeekFails:
        faults_->Add(Fail(Op::Seek, day).Always());
        break;
      case Fault::ReadFails:
        faults_->Add(Fail(Op::Read, day).Always());
        break;
    }
  }
  void TearDown() override {
    if (holder_ >= 0) close(holder_);
  }
  int holder_ = -1;
};

TEST_P(EachReadFailure, IsReportedAndTheOutputKeepsItsTmpName) {
  FirstTwoRecords();
  run->SetHeldWait(std::chrono::steady_clock::duration::zero());
  Apply(GetParam());
  ToTheEnd();

  const std::string tmp = exportDir + "1234#0_DayLog.tmp";
  EXPECT_EQ(view.messages,
            (Lines{kNow + T(" Экспорт -  ") + "label", kNow + T(" ошибка чтения файла  ") + day,
                   kNow + T(" >           суточный архив   2       записано 2     "),
                   kNow + T(" >           часовой архив    1       записано 1     ")}));
  EXPECT_EQ(view.controlLog,
            (Lines{" info: start export " + kNow, " info: create " + tmp + "  K19 1234",
                   " info: open " + day, " error: read " + day,
                   " info:  >           day log       2       save 2     ",
                   " info: create " + exportDir + "1234#0_HoureLog.tmp  K19 1234",
                   " info: rename " + exportDir + "1234#0_HoureLog.tmp  to .csv ",
                   " info:  >           houre log     1       save 1     ",
                   " info: end export " + kNow}));
  EXPECT_EQ(FilesIn(exportDir), (Lines{"1234#0_DayLog.tmp", "1234#0_HoureLog.csv"}));
  EXPECT_EQ(ReadFile(tmp), kDayHeader + "1      " + kDayLine + "2      " + kDayLine);
  EXPECT_FALSE(run->AllArchivesWhole());
}

std::string FaultName(const ::testing::TestParamInfo<Fault>& info) {
  static const char* const kNames[] = {"Held", "Vanished", "Directory", "SeekFails", "ReadFails"};
  return kNames[static_cast<int>(info.param)];
}

INSTANTIATE_TEST_SUITE_P(BetweenTwoBatches, EachReadFailure,
                         ::testing::Values(Fault::Held, Fault::Vanished, Fault::Directory,
                                           Fault::SeekFails, Fault::ReadFails),
                         FaultName);

// In the single-file type the combined file is not renamed at the end.
TEST_F(ArchiveReadFailure, TheCombinedFileKeepsItsTmpName) {
  settings.TypeExport = ExportType::SingleFile;
  settings.HoureExport = false;
  FirstTwoRecords();
  faults_->Add(Fail(Op::Read, day).Always());
  ToTheEnd();
  EXPECT_EQ(FilesIn(exportDir), Lines{"export_data.tmp"});
  EXPECT_EQ(view.messages.back(),
            kNow + T(" >           суточный архив   2       записано 2     "));
  EXPECT_EQ(view.controlLog.end()[-3], " error: read " + day);
  EXPECT_EQ(view.controlLog.back(), " info: end export " + kNow);
  EXPECT_FALSE(run->AllArchivesWhole());
}

// The acquisition program holds an archive only while it appends: a holder
// that lets go within the wait costs nothing, and the window is not held up.
TEST_F(ArchiveReadFailure, AHolderThatLetsGoIsWaitedFor) {
  FirstTwoRecords();
  int holder = open(day.c_str(), O_RDONLY);
  ASSERT_EQ(flock(holder, LOCK_EX), 0);
  for (int i = 0; i < 3; ++i) {
    ASSERT_TRUE(Batch(std::chrono::milliseconds(10)));
    EXPECT_TRUE(run->Waiting());
    EXPECT_EQ(scheduler.next, Timer::ReadBase);
  }
  close(holder);
  ToTheEnd();
  EXPECT_FALSE(run->Waiting());
  EXPECT_EQ(FilesIn(exportDir), (Lines{"1234#0_DayLog.csv", "1234#0_HoureLog.csv"}));
  EXPECT_EQ(view.messages[1], kNow + T(" >           суточный архив   5       записано 5     "));
  EXPECT_TRUE(run->AllArchivesWhole());
}

// The acquisition program may be appending just when the archive's export
// starts: the first open waits for it as a read does, on later ticks.
TEST_F(ArchiveReadFailure, AHolderAtTheStartThatLetsGoWithinTheWaitIsWaitedFor) {
  const int holder = open(day.c_str(), O_RDONLY);
  ASSERT_EQ(flock(holder, LOCK_EX), 0);
  Start();
  ASSERT_TRUE(Batch());  // the device is selected and its day archive found held
  const auto heldSince = std::chrono::steady_clock::now();
  while (std::chrono::steady_clock::now() - heldSince < std::chrono::milliseconds(400)) {
    EXPECT_TRUE(run->Waiting());
    EXPECT_EQ(scheduler.next, Timer::ReadBase);
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_TRUE(Batch());
  }
  close(holder);  // well within the second the run waits
  ToTheEnd();
  EXPECT_FALSE(run->Waiting());
  EXPECT_EQ(view.messages,
            (Lines{kNow + T(" Экспорт -  ") + "label",
                   kNow + T(" >           суточный архив   5       записано 5     "),
                   kNow + T(" >           часовой архив    1       записано 1     ")}));
  EXPECT_EQ(view.controlLog, (Lines{" info: start export " + kNow,
                                    " info: create " + exportDir + "1234#0_DayLog.tmp  K19 1234",
                                    " info: open " + day,
                                    " info: rename " + exportDir + "1234#0_DayLog.tmp  to .csv ",
                                    " info:  >           day log       5       save 5     ",
                                    " info: create " + exportDir + "1234#0_HoureLog.tmp  K19 1234",
                                    " info: rename " + exportDir + "1234#0_HoureLog.tmp  to .csv ",
                                    " info:  >           houre log     1       save 1     ",
                                    " info: end export " + kNow}));
  EXPECT_EQ(ReadFile(exportDir + "1234#0_DayLog.csv"),
            kDayHeader + "1      " + kDayLine + "2      " + kDayLine + "3      " + kDayLine +
                "4      " + kDayLine + "5      " + kDayLine);
  EXPECT_TRUE(run->AllArchivesWhole());
}

// A holder that keeps the archive past the wait: its open fails as it always
// did, after tries spaced by the front end's ticks, not a busy loop.
TEST_F(ArchiveReadFailure, AHolderAtTheStartThatKeepsItPastTheWaitFailsTheOpen) {
  const int holder = open(day.c_str(), O_RDONLY);
  ASSERT_EQ(flock(holder, LOCK_EX), 0);
  Start();
  run->SetHeldWait(std::chrono::milliseconds(300));
  RunToEnd(*run, scheduler);  // sleeps 10 ms before each try while the run waits
  close(holder);
  EXPECT_EQ(view.messages,
            (Lines{kNow + T(" Экспорт -  ") + "label", kNow + T(" ошибка открытия файла  ") + day,
                   kNow + T(" >           часовой архив    1       записано 1     ")}));
  EXPECT_EQ(view.controlLog, (Lines{" info: start export " + kNow,
                                    " info: create " + exportDir + "1234#0_DayLog.tmp  K19 1234",
                                    " error: open " + day,
                                    " info: create " + exportDir + "1234#0_HoureLog.tmp  K19 1234",
                                    " info: rename " + exportDir + "1234#0_HoureLog.tmp  to .csv ",
                                    " info:  >           houre log     1       save 1     ",
                                    " info: end export " + kNow}));
  EXPECT_EQ(FilesIn(exportDir), (Lines{"1234#0_DayLog.tmp", "1234#0_HoureLog.csv"}));
  EXPECT_FALSE(run->AllArchivesWhole());
  // At most one try per 10 ms tick in 0.3 s; a spinning run makes thousands.
  EXPECT_GE(faults_->Count(Op::OpenRead, day), 2);
  EXPECT_LT(faults_->Count(Op::OpenRead, day), 100);
}

// The end of the file and a trailing partial record still end the archive.
TEST_F(ArchiveReadFailure, ATruncatedOrGrownArchiveEndsWhereItsFileEnds) {
  FirstTwoRecords();
  std::filesystem::resize_file(day, 3 * 52 + 10);  // three records and a torn fourth
  ToTheEnd();
  EXPECT_EQ(view.messages[1], kNow + T(" >           суточный архив   3       записано 3     "));
  EXPECT_TRUE(run->AllArchivesWhole());
  EXPECT_EQ(FilesIn(exportDir), (Lines{"1234#0_DayLog.csv", "1234#0_HoureLog.csv"}));
}

}  // namespace
}  // namespace k19::testing
