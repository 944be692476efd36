// The archive stream: every whole record in file order whatever the reads
// return at a time and wherever the blocks end, a torn last record told
// apart, a held file from one that cannot be read, and a file let go between
// blocks when asked to.
#include <gtest/gtest.h>

#include <vector>

#include "archive/archive_stream.h"
#include "demo/record_writer.h"
#include "platform/memory_file_system.h"
#include "support/fault_injector.h"

namespace k19 {
namespace {

using testing::FaultInjector;
using testing::Hold;
using testing::Op;
using testing::Short;

constexpr uint32_t kHourV4x = 1;
constexpr int32_t kSerial = 1234;
const std::string kPath = "/base/Dev1/#0/Hour.XBB";

std::vector<uint8_t> Hours(int count) {
  std::vector<uint8_t> bytes;
  for (int i = 1; i <= count; ++i) {
    AppendRecord(bytes, HourRecordV4x{i, 836215200u + 3600u * static_cast<uint32_t>(i),
                                      static_cast<uint32_t>(10 * i)},
                 kSerial);
  }
  return bytes;
}

struct Read {
  std::vector<int32_t> numbers;
  ArchiveRead end = ArchiveRead::Record;
  bool torn = false;
};

Read ReadAll(ArchiveStream& stream) {
  Read read;
  RecordFields r;
  int64_t i = 0;
  for (; (read.end = stream.Read(i, r)) == ArchiveRead::Record; ++i) read.numbers.push_back(r.number);
  read.torn = stream.TornTail();
  return read;
}

TEST(ArchiveStream, ReadsEveryWholeRecordWhateverTheReadsAndBlocks) {
  struct Case {
    const char* what;
    int records;
    size_t strayBytes;  // of a record the writer did not finish
    size_t readCap;
    size_t blockBytes;
    std::vector<int32_t> numbers;
    bool torn;
  };
  const Case cases[] = {
      {"whole reads, one block", 5, 0, 1 << 20, 64 * 1024, {1, 2, 3, 4, 5}, false},
      {"seven bytes a read", 5, 0, 7, 64 * 1024, {1, 2, 3, 4, 5}, false},
      {"blocks of two records and a half", 5, 0, 1 << 20, 95, {1, 2, 3, 4, 5}, false},
      {"short reads across small blocks", 5, 0, 7, 95, {1, 2, 3, 4, 5}, false},
      {"a torn last record", 3, 10, 7, 95, {1, 2, 3}, true},
      {"only a torn record", 0, 37, 1 << 20, 64 * 1024, {}, true},
      {"an empty file", 0, 0, 1 << 20, 64 * 1024, {}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Reads that return at most readCap bytes, as a pipe or a network file may.
    MemoryFileSystem memory;
    FaultInjector fs(memory, {Short(Op::Read, "*", static_cast<int64_t>(c.readCap))});
    std::vector<uint8_t> bytes = Hours(c.records);
    bytes.insert(bytes.end(), c.strayBytes, 0xA5);
    memory.AddFile(kPath, bytes);
    ArchiveStream stream(fs, c.blockBytes);
    stream.Begin(kPath, kHourV4x, kSerial);
    const Read read = ReadAll(stream);
    EXPECT_EQ(read.numbers, c.numbers);
    EXPECT_EQ(read.end, ArchiveRead::End);
    EXPECT_EQ(read.torn, c.torn);
  }
}

TEST(ArchiveStream, DecodesTheRecordOnce) {
  MemoryFileSystem fs;
  fs.AddFile(kPath, Hours(2));
  ArchiveStream stream(fs);
  stream.Begin(kPath, kHourV4x, kSerial);
  RecordFields r;
  ASSERT_EQ(stream.Read(1, r), ArchiveRead::Record);
  EXPECT_EQ(r.number, 2);
  EXPECT_EQ(r.deviceSeconds, 836222400u);
  EXPECT_EQ(r.Word(ValueField::VkGlobal), 20u);
}

// A file that is there but cannot be opened is held by another program; one
// that is not there has failed.
TEST(ArchiveStream, TellsAHeldFileFromAMissingOne) {
  MemoryFileSystem memory;
  FaultInjector fs(memory, {Hold(kPath)});
  memory.AddFile(kPath, Hours(1));
  ArchiveStream stream(fs);
  RecordFields r;
  stream.Begin(kPath, kHourV4x, kSerial);
  EXPECT_EQ(stream.Read(0, r), ArchiveRead::Held);
  EXPECT_FALSE(stream.IsOpen());
  stream.Begin("/base/Dev1/#0/Gone.XBB", kHourV4x, kSerial);
  EXPECT_EQ(stream.Read(0, r), ArchiveRead::Failed);
}

TEST(ArchiveStream, LetsTheFileGoBetweenBlocksWhenAsked) {
  for (bool letGo : {false, true}) {
    SCOPED_TRACE(letGo ? "let go" : "kept open");
    MemoryFileSystem fs;
    fs.AddFile(kPath, Hours(5));
    ArchiveStream stream(fs, 95, letGo);
    stream.Begin(kPath, kHourV4x, kSerial);
    RecordFields r;
    for (int64_t i = 0; i < 5; ++i) {
      ASSERT_EQ(stream.Read(i, r), ArchiveRead::Record);
      EXPECT_EQ(fs.OpenHandles(), letGo ? 0u : 1u) << "after record " << i;
    }
    stream.Close();
    EXPECT_EQ(fs.OpenHandles(), 0u);
  }
}

TEST(ArchivePath, OneRuleForBothLayouts) {
  EXPECT_EQ(ArchivePath("/base/Dev1/", "#1", 1), "/base/Dev1/#1/Hour.XBB");
  EXPECT_EQ(ArchivePath("/base/Dev1/", "#0", 0), "/base/Dev1/#0/Day.XBB");
  EXPECT_EQ(ArchivePath("/base/Old/", "#0", 5), "/base/Old/Houre.XBB");
  EXPECT_EQ(ArchivePath("/base/Old/", "#0", 4), "/base/Old/Day.XBB");
}

}  // namespace
}  // namespace k19
