// The findings of the data check one by one, with the device times around
// each, for an operator who wants to know where a count comes from. They are
// handed out as they are found, so nothing grows with the archive.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "check/archive_records.h"

namespace k19 {

enum class FindingKind { Gap, Duplicate, Backwards, CounterDown, Placeholder, Partial, Future };

struct CheckFinding {
  FindingKind kind = FindingKind::Gap;
  // gap, duplicate, backwards, counter_down: the record before and the record
  // at which it shows; placeholder: the records before and after the run of
  // empty slots; future: the first and last time of a run of such records;
  // partial: the last whole record.
  std::optional<uint32_t> from, to;
  uint64_t count = 1;  // missing periods of a gap; records of a run
};

using FindingSink = std::function<void(const CheckFinding&)>;

// "gap", "duplicate", "backwards", "counter_down", "placeholder", "partial", "future".
const char* FindingName(FindingKind kind);

// "serial;module;archive;finding;from;to;count"
const std::string& FindingHeader();
// One line of the header's fields, times as "YYYY-MM-DD HH:MM:SS" (Windows-1251
// like the module marker it holds).
std::string FindingLine(const ArchiveSource& source, const CheckFinding& finding);

// The findings of one archive that a window keeps: the first `cap`, and how
// many more there were.
class KeptFindings {
 public:
  explicit KeptFindings(size_t cap) : cap_(cap) {}
  void Add(const CheckFinding& finding);
  const std::vector<CheckFinding>& Kept() const { return kept_; }
  uint64_t More() const { return more_; }

 private:
  size_t cap_;
  std::vector<CheckFinding> kept_;
  uint64_t more_ = 0;
};

}  // namespace k19
