// Lines formatted ahead by the worker: whatever the worker read, a line the
// sink takes is the line of the record the sink has, byte for byte; the
// worker's lines are taken where it read the same records, never across
// archives, and an archive that cannot be read leaves the sink to format.
#include "output/line_prefetch.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "archive/archive_kinds.h"
#include "archive/records.h"
#include "demo/demo_base.h"
#include "platform/scratch_dir.h"

namespace k19 {
namespace {

constexpr uint32_t kHourV3x = 5;

std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

void WriteBytes(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// The records of an archive file's bytes that lie in the archive's range.
std::vector<RecordFields> InRangeRecords(const std::string& bytes, const SinkArchive& archive) {
  std::vector<RecordFields> records;
  const size_t size = archive.kind->recordSize;
  for (size_t at = 0; at + size <= bytes.size(); at += size) {
    RecordFields r = DecodeWords(archive.kind->kind,
                                 reinterpret_cast<const uint8_t*>(bytes.data()) + at,
                                 static_cast<uint32_t>(archive.device.serial));
    if (InRange(r.deviceSeconds, archive.context)) records.push_back(r);
  }
  return records;
}

class LinePrefetchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    DemoBaseOptions o;
    o.networkDevices = 6;  // two of them of the v3x layout
    o.days = 62;  // 1488 hour records: more than the worker runs ahead
    WriteDemoBase(dir_.path(), o);
    // The first device has the v3x layout; its hour archive is "Houre.XBB".
    for (const auto& e : std::filesystem::recursive_directory_iterator(dir_.path())) {
      if (e.path().filename() == "Houre.XBB" && first_.empty()) first_ = e.path().string();
      if (e.path().filename() == "Houre.XBB") last_ = e.path().string();
    }
    ASSERT_FALSE(first_.empty());
    ASSERT_NE(first_, last_);
  }

  SinkArchive Archive(const std::string& path, uint32_t from = 0, uint32_t to = 0xFFFFFFFFu) {
    SinkArchive a;
    a.kind = &KindInfo(kHourV3x);
    a.device.serial = 1200;
    a.device.module = "#0";
    a.context.SerialDevice = 1200;
    a.context.range = DateRange{from, to};
    a.archivePath = path;
    return a;
  }

  // Takes every record in turn as the sink does: each line taken must be the
  // record's own line. Returns how many came from the worker.
  int TakeAll(LinePrefetch& prefetch, const std::vector<RecordFields>& records,
              const SinkArchive& archive) {
    int taken = 0;
    std::string expected;
    for (size_t i = 0; i < records.size(); ++i) {
      std::optional<std::string_view> line = prefetch.Take(records[i]);
      if (!line) continue;
      format_->Line(records[i], archive, expected);
      EXPECT_EQ(*line, expected) << "record " << i;
      ++taken;
    }
    return taken;
  }

  testing::ScratchDir dir_;
  std::string first_, last_;
  std::shared_ptr<const LineFormat> format_ = DescribedFormat();
};

TEST_F(LinePrefetchTest, LinesTakenAreTheRecordsOwnInAndOutOfADateRange) {
  struct Case {
    const char* name;
    uint32_t from, to;
    size_t records;  // in range
  };
  // Hours of 01/07/26 00:00 on; 836179200 is 01/07/26 00:00:00.
  const Case cases[] = {
      {"all dates", 0, 0xFFFFFFFFu, 1488},
      {"ten days from the 11th", 836179200 + 10 * 86400, 836179200 + 20 * 86400 - 1, 240},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto prefetch = std::make_unique<LinePrefetch>(std::make_unique<NativeFileSystem>(), format_);
    const SinkArchive archive = Archive(first_, c.from, c.to);
    const std::vector<RecordFields> records = InRangeRecords(ReadBytes(first_), archive);
    ASSERT_EQ(records.size(), c.records);
    prefetch->Start(archive);
    prefetch->AwaitAhead();
    EXPECT_GT(TakeAll(*prefetch, records, archive), 0);
    prefetch->Stop();
  }
}

// The acquisition program rewrote records after the worker read them: the
// worker's lines of the old records are never taken for the new ones.
TEST_F(LinePrefetchTest, ARecordChangedSinceTheWorkerReadItIsFormattedAnew) {
  LinePrefetch prefetch(std::make_unique<NativeFileSystem>(), format_);
  const SinkArchive archive = Archive(first_);
  std::string bytes = ReadBytes(first_);
  prefetch.Start(archive);
  prefetch.AwaitAhead();
  // Every byte of the first 20 records changes after the worker has them.
  const size_t size = archive.kind->recordSize;
  for (size_t i = 0; i < 20 * size; ++i) bytes[i] = static_cast<char>(bytes[i] ^ 0x5A);
  WriteBytes(first_, bytes);
  const std::vector<RecordFields> records = InRangeRecords(bytes, archive);
  std::string expected;
  int changedTaken = 0, unchangedTaken = 0;
  for (size_t i = 0; i < records.size(); ++i) {
    std::optional<std::string_view> line = prefetch.Take(records[i]);
    if (!line) continue;
    format_->Line(records[i], archive, expected);
    EXPECT_EQ(*line, expected) << "record " << i;
    ++(i < 20 ? changedTaken : unchangedTaken);
  }
  EXPECT_EQ(changedTaken, 0);
  EXPECT_GT(unchangedTaken, 0);
}

// The lines of the archive before are dropped when the next one starts,
// however far ahead the worker was.
TEST_F(LinePrefetchTest, AnotherArchiveNeverGetsTheLinesOfTheOneBefore) {
  LinePrefetch prefetch(std::make_unique<NativeFileSystem>(), format_);
  const SinkArchive before = Archive(first_);
  prefetch.Start(before);
  prefetch.AwaitAhead();
  const SinkArchive next = Archive(last_);
  const std::vector<RecordFields> records = InRangeRecords(ReadBytes(last_), next);
  prefetch.Start(next);
  prefetch.AwaitAhead();
  EXPECT_GT(TakeAll(prefetch, records, next), 0);
}

TEST_F(LinePrefetchTest, AnArchiveThatCannotBeReadLeavesTheSinkToFormat) {
  LinePrefetch prefetch(std::make_unique<NativeFileSystem>(), format_);
  const SinkArchive archive = Archive(dir_.path() + "missing/Houre.XBB");
  const std::vector<RecordFields> records = InRangeRecords(ReadBytes(first_), archive);
  prefetch.Start(archive);
  prefetch.AwaitAhead();
  EXPECT_EQ(TakeAll(prefetch, records, archive), 0);
}

}  // namespace
}  // namespace k19
