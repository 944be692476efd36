// The table of the eight archive kinds, row by row.
#include "archive/archive_kinds.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace k19 {
namespace {

// The values KindInfo must give for one kind.
struct KindRow {
  uint32_t kind;
  ArchiveOf archive;
  bool v3x;
  size_t recordSize;
  std::string outputEnding;
  std::string archiveFile;
  bool logsOpen;
  bool closeAlways;
};

// Rows 0 to 3 have v3x false and archive file names starting with '/'; rows 4 to 7 have v3x true
// and names without it, and two of those names differ from their counterparts.
const KindRow kRows[] = {
    {0, ArchiveOf::Day, false, 52, "_DayLog.csv", "/Day.XBB", true, false},
    {1, ArchiveOf::Hour, false, 38, "_HoureLog.csv", "/Hour.XBB", false, false},
    {2, ArchiveOf::Error, false, 22, "_ErrorLog.csv", "/Error.XBB", false, true},
    {3, ArchiveOf::Edit, false, 20, "_EditLog.csv", "/Edit.XBB", false, true},
    {4, ArchiveOf::Day, true, 58, "_DayLog.csv", "Day.XBB", true, false},
    {5, ArchiveOf::Hour, true, 36, "_HoureLog.csv", "Houre.XBB", false, false},
    {6, ArchiveOf::Error, true, 30, "_ErrorLog.csv", "Event.XBB", false, true},
    {7, ArchiveOf::Edit, true, 22, "_EditLog.csv", "Edit.XBB", false, true},
};

TEST(ArchiveKinds, EveryRow) {
  for (const KindRow& row : kRows) {
    const ArchiveKindInfo& info = KindInfo(row.kind);
    EXPECT_EQ(info.kind, row.kind);
    EXPECT_EQ(info.archive, row.archive) << row.kind;
    EXPECT_EQ(info.v3x, row.v3x) << row.kind;
    EXPECT_EQ(info.recordSize, row.recordSize) << row.kind;
    EXPECT_EQ(info.outputEnding, row.outputEnding) << row.kind;
    EXPECT_EQ(info.archiveFile, row.archiveFile) << row.kind;
    EXPECT_EQ(info.logsOpen, row.logsOpen) << row.kind;
    EXPECT_EQ(info.closeAlways, row.closeAlways) << row.kind;
    // KindOf is the reverse lookup: an archive and its v3x flag give back the row's kind.
    EXPECT_EQ(KindOf(row.archive, row.v3x), row.kind);
    // Every record size fits in kMaxRecordSize.
    EXPECT_LE(info.recordSize, kMaxRecordSize);
  }
}

// 8 is one past the last row of the table.
TEST(ArchiveKinds, KindOutsideTheTableIsRefused) { EXPECT_THROW(KindInfo(8), std::out_of_range); }

}  // namespace
}  // namespace k19
