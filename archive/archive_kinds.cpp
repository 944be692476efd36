// The table of the eight archive kinds: record size, output name
// ending, archive file name and the per-archive rules of the run.
#include "archive/archive_kinds.h"

#include <stdexcept>
#include <string>

#include "archive/record_layout.h"

namespace k19 {
namespace {

// v4x archives live in the module sub-directory, so their names start with the
// separator after the module marker; v3x devices keep them in the device
// directory itself, which already ends with one.
constexpr HeaderLayout kDayV4xHeader = {
    "v4x 001", " ", {kVkGlobal, kVwGlobal, kVcGlobal, kAwGlobal, kAcGlobal, kTemp, kPressLast}, 7};
constexpr HeaderLayout kHourV4xHeader = {
    "v4x 001", " ", {kVkGlobal, kVwGlobal, kVcGlobal, kAwGlobal, kAcGlobal, kTemp, kPress, kK}, 8};
constexpr HeaderLayout kDayV3xHeader = {
    "v3x 001",
    " ",
    {kVkGlobal, kVkDelta, kVwDelta, kVcDelta, kAwDelta, kAcDelta, kTemp, kPressLast},
    8};
constexpr HeaderLayout kHourV3xHeader = {
    "v3x 001", " ", {kVkGlobal, kVwGlobal, kVcGlobal, kAwDelta, kAcDelta, kTemp, kPress, kK}, 8};
constexpr HeaderLayout kErrorV4xHeader = {"v4x 001", " ", {kMessage, kData}, 2};
constexpr HeaderLayout kErrorV3xHeader = {"v3x 001", " ", {kMessage, kData}, 2};
constexpr HeaderLayout kEditV4xHeader = {"v4x 001", " ", {kEditMessage, kNewData, kOldData}, 3};
constexpr HeaderLayout kEditV3xHeader = {"v3x 001", "", {kEditMessage, kNewData, kOldData}, 3};

constexpr ArchiveKindInfo kKinds[kArchiveKinds] = {
    {0, ArchiveOf::Day, false, kDayV4xSize, "_DayLog.csv", "/Day.XBB", true, false,
     kDayV4xHeader},
    {1, ArchiveOf::Hour, false, kHourV4xSize, "_HoureLog.csv", "/Hour.XBB", false, false,
     kHourV4xHeader},
    {2, ArchiveOf::Error, false, kErrorV4xSize, "_ErrorLog.csv", "/Error.XBB", false,
     true, kErrorV4xHeader},
    {3, ArchiveOf::Edit, false, kEditV4xSize, "_EditLog.csv", "/Edit.XBB", false, true,
     kEditV4xHeader},
    {4, ArchiveOf::Day, true, kDayV3xSize, "_DayLog.csv", "Day.XBB", true, false,
     kDayV3xHeader},
    {5, ArchiveOf::Hour, true, kHourV3xSize, "_HoureLog.csv", "Houre.XBB", false,
     false, kHourV3xHeader},
    {6, ArchiveOf::Error, true, kErrorV3xSize, "_ErrorLog.csv", "Event.XBB", false,
     true, kErrorV3xHeader},
    {7, ArchiveOf::Edit, true, kEditV3xSize, "_EditLog.csv", "Edit.XBB", false, true,
     kEditV3xHeader},
};

static_assert(kDayV3xSize == kMaxRecordSize, "the largest record sizes the shared buffer");

}  // namespace

const ArchiveKindInfo& KindInfo(uint32_t kind) {
  if (kind >= kArchiveKinds) throw std::out_of_range("archive kind " + std::to_string(kind));
  return kKinds[kind];
}

const char* ArchiveName(ArchiveOf archive) {
  static const char* const kNames[] = {"day", "hour", "error", "edit"};
  return kNames[static_cast<size_t>(archive)];
}

uint32_t KindOf(ArchiveOf archive, bool v3x) {
  return static_cast<uint32_t>(archive) + (v3x ? 4u : 0u);
}

}  // namespace k19
