// The archive reader: where it finds each archive, the date filter, the torn
// last record, and a missing, locked or failing file told apart.
#include "check/archive_records.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "demo/base_writer.h"
#include "demo/record_writer.h"
#include "platform/scratch_dir.h"
#include "support/fault_injector.h"

namespace k19 {
namespace {

using testing::Fail;
using testing::FaultInjector;
using testing::Op;
using testing::ScratchDir;

// Device times of the records in read order, so a filter's result can be compared as one vector.
std::vector<uint32_t> Times(const std::vector<RecordFields>& records) {
  std::vector<uint32_t> times;
  for (const RecordFields& r : records) times.push_back(r.deviceSeconds);
  return times;
}

class ArchiveRecordsTest : public ::testing::Test {
 protected:
  // Two device directories under base: dev4 with serial 1234, read as the v4x layout, and dev3
  // with serial 305, which LocateArchive reports as v3x.
  void SetUp() override {
    v4x = MakeDeviceDirectory(scratch.path() + "base", "dev4");
    WriteDeviceReestr(v4x, 1234, 5, "01.12.26 10:00:00", 2, "Gas");
    v3x = MakeDeviceDirectory(scratch.path() + "base", "dev3");
    WriteDeviceReestr(v3x, 305, 1793, "01.12.26 10:00:00", 1, "Old");
  }
  // Builds a ticked entry pointing at a device directory and module mark, the only inputs
  // LocateArchive needs here.
  DeviceEntry Entry(const std::string& dir, const std::string& mark) {
    DeviceEntry entry;
    entry.DeviceType = 1;
    entry.Ticked = 1;
    SetField(entry.DeviceDir, dir);
    SetField(entry.ModuleMark, mark);
    return entry;
  }

  ScratchDir scratch;
  std::string v4x, v3x;
  NativeFileSystem fs;
};

TEST_F(ArchiveRecordsTest, FindsEachArchiveWhereTheExportDoes) {
  struct Case {
    bool v3x;
    const char* mark;
    ArchiveOf archive;
    const char* relative;
    uint32_t kind;
  };
  // The v4x layout keeps its archives in the module-mark subfolder. The v3x layout keeps them in
  // the device directory itself, under its own names such as Houre.XBB and Event.XBB. Each pair of
  // layout and archive gets its own kind, 0 to 7.
  const Case cases[] = {
      {false, "#1", ArchiveOf::Day, "dev4/#1/Day.XBB", 0},
      {false, "#1", ArchiveOf::Hour, "dev4/#1/Hour.XBB", 1},
      {false, "#0", ArchiveOf::Error, "dev4/#0/Error.XBB", 2},
      {false, "#0", ArchiveOf::Edit, "dev4/#0/Edit.XBB", 3},
      {true, "#0", ArchiveOf::Day, "dev3/Day.XBB", 4},
      {true, "#0", ArchiveOf::Hour, "dev3/Houre.XBB", 5},
      {true, "#0", ArchiveOf::Error, "dev3/Event.XBB", 6},
      {true, "#0", ArchiveOf::Edit, "dev3/Edit.XBB", 7},
  };
  for (const Case& c : cases) {
    const ArchiveSource source = LocateArchive(fs, Entry(c.v3x ? v3x : v4x, c.mark), c.archive);
    // The serial comes from the device's reestr and the module mark from the entry, whichever
    // archive is asked for.
    EXPECT_EQ(source.path, scratch.path() + "base/" + c.relative);
    EXPECT_EQ(source.kind, c.kind) << c.relative;
    EXPECT_EQ(source.v3x, c.v3x) << c.relative;
    EXPECT_EQ(source.SerialDevice, c.v3x ? 305 : 1234) << c.relative;
    EXPECT_EQ(source.ModuleMark, c.mark) << c.relative;
  }
}

TEST_F(ArchiveRecordsTest, DescramblesWithTheSerialAndKeepsBothEndsOfTheRange) {
  std::vector<uint8_t> bytes;
  // Placeholder times 0 and 0xFFFFFFFF are written too, and with no range the reader still returns
  // them; passing them over is left to the series code.
  const uint32_t times[] = {0, 999, 1000, 1500, 2000, 2001, 0xFFFFFFFFu};
  for (int i = 0; i < 7; ++i) {
    AppendRecord(bytes, HourRecordV4x{.number = 10 + i, .time = times[i], .vc = 100u + i}, 1234);
  }
  // Spelled as copied from the acquisition computer: found whatever the case.
  ASSERT_TRUE(WriteArchiveFile(v4x + "#1/hour.xbb", bytes));
  const ArchiveSource source = LocateArchive(fs, Entry(v4x, "#1"), ArchiveOf::Hour);

  const ArchiveRecords all = ReadArchiveRecords(fs, source, DateRange{});
  EXPECT_EQ(Times(all.records),
            (std::vector<uint32_t>{0, 999, 1000, 1500, 2000, 2001, 0xFFFFFFFFu}));
  EXPECT_EQ(all.read.end, ReadEnd::Whole);
  EXPECT_EQ(all.read.wholeRecords, 7u);
  EXPECT_FALSE(all.read.partial);

  // Both 1000 and 2000 are kept, so the range is closed at each end. records[0] is the third
  // record written: number 12, total word 102. The last record in range holds 104 words, 10.4 m³.
  const ArchiveRecords some = ReadArchiveRecords(fs, source, DateRange{1000, 2000});
  EXPECT_EQ(Times(some.records), (std::vector<uint32_t>{1000, 1500, 2000}));
  EXPECT_EQ(some.records[0].number, 12);
  EXPECT_EQ(some.records[0].runningTotalWord, 102u);
  EXPECT_EQ(some.records[2].Value(ValueField::VcGlobal), 10.4);
  // wholeRecords still counts every record in the file, while inRange counts only those passing
  // the filter.
  EXPECT_EQ(some.read.wholeRecords, 7u);
  EXPECT_EQ(some.read.inRange, 3u);
}

TEST_F(ArchiveRecordsTest, TellsATornLastRecordAcrossBlocks) {
  // More than one block of v3x day records (58 bytes), then half a record.
  std::vector<uint8_t> bytes;
  for (uint32_t i = 0; i < 20000; ++i) {
    AppendRecord(bytes, DayRecordV3x{.number = static_cast<int32_t>(i), .time = 86400 * (i + 1)});
  }
  bytes.resize(bytes.size() + 29, 0x55);
  ASSERT_TRUE(WriteArchiveFile(v3x + "Day.XBB", bytes));
  const ArchiveSource source = LocateArchive(fs, Entry(v3x, "#0"), ArchiveOf::Day);

  std::vector<int32_t> numbers;
  const ArchiveReadResult read = ReadArchive(
      fs, source, DateRange{}, [&](const RecordFields& r) { numbers.push_back(r.number); });
  EXPECT_EQ(read.end, ReadEnd::Whole);
  EXPECT_EQ(read.wholeRecords, 20000u);
  // The torn tail shows only in partial; the end stays Whole and the half record never reaches the
  // callback.
  EXPECT_TRUE(read.partial);
  ASSERT_EQ(numbers.size(), 20000u);
  EXPECT_EQ(numbers[18078], 18078);  // the first record of the second block
  EXPECT_EQ(numbers.back(), 19999);
}

TEST_F(ArchiveRecordsTest, AShortFileIsOnlyAPartialRecord) {
  // 29 bytes, fewer than one whole record, so the callback must not run and the file counts as
  // whole but partial.
  ASSERT_TRUE(WriteArchiveFile(v3x + "Event.XBB", std::vector<uint8_t>(29, 1)));
  const ArchiveReadResult read =
      ReadArchive(fs, LocateArchive(fs, Entry(v3x, "#0"), ArchiveOf::Error), DateRange{},
                  [](const RecordFields&) { ADD_FAILURE() << "no whole record"; });
  EXPECT_EQ(read.end, ReadEnd::Whole);
  EXPECT_EQ(read.wholeRecords, 0u);
  EXPECT_TRUE(read.partial);
}

TEST_F(ArchiveRecordsTest, AMissingArchiveIsNotAFailure) {
  // dev4/#0/Edit.XBB is never written; a missing archive ends as Missing, which Unreadable does
  // not count.
  const ArchiveReadResult read =
      ReadArchive(fs, LocateArchive(fs, Entry(v4x, "#0"), ArchiveOf::Edit), DateRange{},
                  [](const RecordFields&) {});
  EXPECT_EQ(read.end, ReadEnd::Missing);
  EXPECT_FALSE(read.Unreadable());
}

TEST_F(ArchiveRecordsTest, TellsAFailedOpenAndAFailedReadFromTheEnd) {
  std::vector<uint8_t> bytes;
  for (uint32_t i = 0; i < 60000; ++i) AppendRecord(bytes, EditRecordV3x{.time = i + 1});
  ASSERT_TRUE(WriteArchiveFile(v3x + "Edit.XBB", bytes));

  // Every open fails. LocateArchive still builds the source through the same failing file system,
  // and the read then ends OpenFailed.
  FaultInjector locked({Fail(Op::OpenRead, "*").Always()});
  const ArchiveSource source = LocateArchive(locked, Entry(v3x, "#0"), ArchiveOf::Edit);
  ArchiveReadResult read = ReadArchive(locked, source, DateRange{}, [](const RecordFields&) {});
  EXPECT_EQ(read.end, ReadEnd::OpenFailed);
  EXPECT_TRUE(read.Unreadable());

  // The first block of 47662 records, then a failure.
  FaultInjector failing({Fail(Op::Read, "*").Nth(2).Always()});
  read = ReadArchive(failing, source, DateRange{}, [](const RecordFields&) {});
  EXPECT_EQ(read.end, ReadEnd::ReadFailed);
  EXPECT_TRUE(read.Unreadable());
  // Read fails from its second call on, so exactly the first block's records are counted. Since
  // the read stopped before the end, no torn record is reported.
  EXPECT_EQ(read.wholeRecords, 47662u);
  EXPECT_FALSE(read.partial);
}

}  // namespace
}  // namespace k19
