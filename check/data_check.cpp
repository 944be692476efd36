// The counts of the data check, taken in one pass over an archive's records.
#include "check/data_check.h"

#include <algorithm>
#include <utility>

#include "check/seen_times.h"

namespace k19 {
namespace {

constexpr uint32_t kHourPeriod = 3600;
constexpr uint32_t kDayPeriod = 86400;

// The counts while the records go by in file order; nothing grows with the
// number of records (an archive may hold tens of millions).
class Tally {
 public:
  explicit Tally(ArchiveOf archive) : period_(ArchivePeriod(archive)), seen_(period_) {}

  void Add(const RecordFields& r) {
    ++records_;
    const uint32_t t = r.deviceSeconds;
    // An empty slot (placeholder time, total zero) is counted as such and
    // leaves the neighbours of every pair below: it is no counter going down.
    if (IsPlaceholderTime(t)) {
      ++placeholders_;
      return;
    }
    if (period_ != 0 && r.runningTotalWord) {
      if (lastTotal_ && *r.runningTotalWord < *lastTotal_) ++counterDown_;
      lastTotal_ = r.runningTotalWord;
    }
    // A record repeats an earlier one when its time is not the first of its kind.
    if (seen_.SeenBefore(t)) ++duplicates_;
    first_ = std::min(first_.value_or(t), t);
    last_ = std::max(last_.value_or(t), t);
    const std::optional<uint32_t> previous = std::exchange(previous_, t);
    if (!previous) return;
    const uint32_t before = *previous;
    if (t < before) ++backwards_;
    if (period_ != 0 && t > before && t - before > period_) {
      ++gaps_;
      // ceil(difference / period) − 1 without floating point, in 64 bits: a
      // clock jump across most of the 32-bit range must not wrap around.
      const uint64_t difference = t - before;
      missing_ += (difference + period_ - 1) / period_ - 1;
      if (!firstGapAfter_) firstGapAfter_ = before;
    }
  }

  void Fill(CheckRow& row) {
    row.records = records_;
    row.placeholders = placeholders_;
    row.backwards = backwards_;
    row.first = first_;
    row.last = last_;
    row.duplicates = duplicates_;
    if (period_ != 0) {
      row.gaps = gaps_;
      row.missing = missing_;
      row.counterDown = counterDown_;
      row.firstGapAfter = firstGapAfter_;
    }
  }

 private:
  uint32_t period_;
  uint64_t records_ = 0, placeholders_ = 0, backwards_ = 0, gaps_ = 0, missing_ = 0;
  uint64_t counterDown_ = 0, duplicates_ = 0;
  std::optional<uint32_t> lastTotal_;
  std::optional<uint32_t> firstGapAfter_;
  // Placeholders left out of these: the previous time in file order, the
  // earliest and latest, and every time seen.
  std::optional<uint32_t> previous_, first_, last_;
  SeenTimes seen_;
};

}  // namespace

bool CheckRow::Clean() const {
  if (readEnd == ReadEnd::OpenFailed || readEnd == ReadEnd::ReadFailed) return false;
  return gaps.value_or(0) == 0 && duplicates.value_or(0) == 0 && backwards.value_or(0) == 0 &&
         counterDown.value_or(0) == 0 && !partial.value_or(false);
}

uint32_t ArchivePeriod(ArchiveOf archive) {
  switch (archive) {
    case ArchiveOf::Day:
      return kDayPeriod;
    case ArchiveOf::Hour:
      return kHourPeriod;
    default:
      return 0;
  }
}

std::vector<CheckTarget> CheckTargets(FileSystem& fs, const DeviceTable& table,
                                      const CheckChoice& choice) {
  std::vector<CheckTarget> targets;
  const int count = std::clamp(table.DeviceCount, 0, kMaxDevices);
  for (int i = 0; i < count; ++i) {
    const DeviceEntry& entry = table.Devices[static_cast<size_t>(i)];
    if (entry.Ticked == 0 || entry.DeviceType == 0) continue;
    const CurrentDevice device = EntryDevice(fs, entry);  // once for all its archives
    for (size_t a = 0; a < choice.archives.size(); ++a) {
      if (choice.archives[a]) {
        targets.push_back({i, LocateArchive(device, static_cast<ArchiveOf>(a))});
      }
    }
  }
  return targets;
}

CheckRow CheckArchive(FileSystem& fs, const CheckTarget& target, DateRange range) {
  CheckRow row;
  row.entry = target.entry;
  row.source = target.source;
  Tally tally(target.source.archive);
  const ArchiveReadResult read =
      ReadArchive(fs, target.source, range, [&tally](const RecordFields& r) { tally.Add(r); });
  row.readEnd = read.end;
  if (read.Unreadable()) return row;  // counts of part of an archive would mislead
  tally.Fill(row);
  row.partial = read.partial;
  return row;
}

std::vector<CheckRow> RunDataCheck(FileSystem& fs, const DeviceTable& table,
                                   const CheckChoice& choice, DateRange range) {
  std::vector<CheckRow> rows;
  for (const CheckTarget& target : CheckTargets(fs, table, choice)) {
    rows.push_back(CheckArchive(fs, target, range));
  }
  return rows;
}

}  // namespace k19
