// The eight archive kinds as one table: 0..3 day, hour, error, edit of the v4x
// layout, 4..7 the same of the v3x layout (device type 1793).
#pragma once

#include <cstddef>
#include <cstdint>

#include "archive/header_labels.h"
#include "archive/records.h"

namespace k19 {

enum class ArchiveOf { Day = 0, Hour = 1, Error = 2, Edit = 3 };

struct ArchiveKindInfo {
  uint32_t kind;
  ArchiveOf archive;
  bool v3x;
  size_t recordSize;
  const char* outputEnding;  // "_DayLog.csv" …
  const char* archiveFile;   // appended to the current device directory
  bool logsOpen;             // " info: open " / " error: open " lines (day archives)
  bool closeAlways;          // close at the end of the archive even in the single-file type
  HeaderLayout header;       // the header line of its CSV file
};

constexpr uint32_t kArchiveKinds = 8;
constexpr size_t kMaxRecordSize = 58;

const ArchiveKindInfo& KindInfo(uint32_t kind);
// "day", "hour", "error", "edit": the archive as data outside the CSV files names it.
const char* ArchiveName(ArchiveOf archive);
// The kind for an archive of a device of the given layout.
uint32_t KindOf(ArchiveOf archive, bool v3x);

}  // namespace k19
