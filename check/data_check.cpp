// The counts of the data check, taken in one pass over an archive's records.
#include "check/data_check.h"

#include <algorithm>
#include <utility>

#include "check/seen_times.h"
#include "values/device_time.h"

namespace k19 {
namespace {

constexpr uint32_t kHourPeriod = 3600;
constexpr uint32_t kDayPeriod = 86400;

constexpr uint32_t kFutureMargin = 86400;

// The counts while the records go by in file order; nothing grows with the
// number of records (an archive may hold tens of millions). Each finding is
// handed on as it is found.
class Tally {
 public:
  Tally(ArchiveOf archive, const CheckRequest& request)
      : period_(ArchivePeriod(archive)),
        futureAfter_(request.futureAfter),
        findings_(request.findings),
        seen_(period_) {}

  void Add(const RecordFields& r) {
    ++records_;
    const uint32_t t = r.deviceSeconds;
    // An empty slot (placeholder time, total zero) is counted as such and
    // leaves the neighbours of every pair below: it is no counter going down.
    if (IsPlaceholderTime(t)) {
      ++placeholders_;
      ++placeholderRun_;
      return;
    }
    EndPlaceholderRun(t);
    Future(t);
    if (period_ != 0 && r.runningTotalWord) {
      if (lastTotal_ && *r.runningTotalWord < *lastTotal_) {
        ++counterDown_;
        Found(FindingKind::CounterDown, lastTotalTime_, t);
      }
      lastTotal_ = r.runningTotalWord;
      lastTotalTime_ = t;
    }
    const std::optional<uint32_t> previous = std::exchange(previous_, t);
    // A record repeats an earlier one when its time is not the first of its kind.
    if (seen_.SeenBefore(t)) {
      ++duplicates_;
      Found(FindingKind::Duplicate, previous, t);
    }
    first_ = std::min(first_.value_or(t), t);
    last_ = std::max(last_.value_or(t), t);
    if (!previous) return;
    const uint32_t before = *previous;
    if (t < before) {
      ++backwards_;
      Found(FindingKind::Backwards, before, t);
    }
    if (period_ != 0 && t > before && t - before > period_) {
      ++gaps_;
      // ceil(difference / period) − 1 without floating point, in 64 bits: a
      // clock jump across most of the 32-bit range must not wrap around.
      const uint64_t difference = t - before;
      const uint64_t missing = (difference + period_ - 1) / period_ - 1;
      missing_ += missing;
      if (!firstGapAfter_) firstGapAfter_ = before;
      Found(FindingKind::Gap, before, t, missing);
    }
  }

  // The archive ended; `partial`: with a torn record.
  void End(bool partial) {
    EndPlaceholderRun(std::nullopt);
    EndFutureRun();
    if (partial) Found(FindingKind::Partial, previous_, std::nullopt);
  }

  void Fill(CheckRow& row) {
    row.records = records_;
    row.placeholders = placeholders_;
    row.backwards = backwards_;
    row.first = first_;
    row.last = last_;
    row.duplicates = duplicates_;
    row.future = future_;
    if (period_ != 0) {
      row.gaps = gaps_;
      row.missing = missing_;
      row.counterDown = counterDown_;
      row.firstGapAfter = firstGapAfter_;
    }
  }

 private:
  void Found(FindingKind kind, std::optional<uint32_t> from, std::optional<uint32_t> to,
             uint64_t count = 1) {
    if (findings_) findings_(CheckFinding{kind, from, to, count});
  }
  // Empty slots in a row are one finding, between the records around them.
  void EndPlaceholderRun(std::optional<uint32_t> next) {
    if (placeholderRun_ == 0) return;
    Found(FindingKind::Placeholder, previous_, next, placeholderRun_);
    placeholderRun_ = 0;
  }
  // Records from the future in a row are one finding, from the first to the last.
  void Future(uint32_t t) {
    if (t <= futureAfter_) return EndFutureRun();
    ++future_;
    if (futureRun_ == 0) futureFrom_ = t;
    futureTo_ = t;
    ++futureRun_;
  }
  void EndFutureRun() {
    if (futureRun_ == 0) return;
    Found(FindingKind::Future, futureFrom_, futureTo_, futureRun_);
    futureRun_ = 0;
  }

  uint32_t period_;
  uint32_t futureAfter_;
  const FindingSink& findings_;
  uint64_t records_ = 0, placeholders_ = 0, backwards_ = 0, gaps_ = 0, missing_ = 0;
  uint64_t counterDown_ = 0, duplicates_ = 0, future_ = 0;
  uint64_t placeholderRun_ = 0, futureRun_ = 0;
  uint32_t futureFrom_ = 0, futureTo_ = 0;
  std::optional<uint32_t> lastTotal_, lastTotalTime_;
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
         counterDown.value_or(0) == 0 && !partial.value_or(false) && future.value_or(0) == 0;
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

uint32_t FutureAfter(const LocalTime& now) {
  if (now.year < 2000 || now.year > 2099) return now.year < 2000 ? 0 : 0xFFFFFFFFu;
  const DeviceDateTime dt{static_cast<uint8_t>(now.day),    static_cast<uint8_t>(now.month),
                          static_cast<uint8_t>(now.year - 2000), static_cast<uint8_t>(now.hour),
                          static_cast<uint8_t>(now.minute), static_cast<uint8_t>(now.second)};
  uint32_t seconds = 0;
  DateTimeToSec_adv(dt, seconds);
  return seconds > 0xFFFFFFFFu - kFutureMargin ? 0xFFFFFFFFu : seconds + kFutureMargin;
}

CheckRow CheckArchive(FileSystem& fs, const CheckTarget& target, const CheckRequest& request) {
  CheckRow row;
  row.entry = target.entry;
  row.source = target.source;
  Tally tally(target.source.archive, request);
  const ArchiveReadResult read = ReadArchive(fs, target.source, request.range,
                                             [&tally](const RecordFields& r) { tally.Add(r); });
  row.readEnd = read.end;
  if (read.Unreadable()) return row;  // counts of part of an archive would mislead
  tally.End(read.partial);
  tally.Fill(row);
  row.partial = read.partial;
  return row;
}

CheckRow CheckArchive(FileSystem& fs, const CheckTarget& target, DateRange range) {
  return CheckArchive(fs, target, CheckRequest{range, 0xFFFFFFFFu, {}});
}

std::vector<CheckRow> RunDataCheck(FileSystem& fs, const DeviceTable& table,
                                   const CheckChoice& choice, const CheckRequest& request) {
  std::vector<CheckRow> rows;
  for (const CheckTarget& target : CheckTargets(fs, table, choice)) {
    rows.push_back(CheckArchive(fs, target, request));
  }
  return rows;
}

std::vector<CheckRow> RunDataCheck(FileSystem& fs, const DeviceTable& table,
                                   const CheckChoice& choice, DateRange range) {
  return RunDataCheck(fs, table, choice, CheckRequest{range, 0xFFFFFFFFu, {}});
}

}  // namespace k19
