// Texts of the data check's findings and the bounded list a window keeps.
#include "check/check_findings.h"

#include "values/device_time.h"
#include "values/value_text.h"

namespace k19 {

// The names are indexed by the enum's value, so their order must follow the declaration of
// FindingKind from Gap to Future; a new kind needs its name at the same position.
const char* FindingName(FindingKind kind) {
  static constexpr const char* kNames[] = {"gap",         "duplicate", "backwards", "counter_down",
                                           "placeholder", "partial",   "future"};
  return kNames[static_cast<size_t>(kind)];
}

const std::string& FindingHeader() {
  static const std::string kHeader = "serial;module;archive;finding;from;to;count";
  return kHeader;
}

std::string FindingLine(const ArchiveSource& source, const CheckFinding& finding) {
  // An empty time leaves its field empty, so the line still has all seven fields.
  auto time = [](const std::optional<uint32_t>& t) { return t ? IsoDeviceTime(*t) : ""; };
  return NumberToText(source.SerialDevice) + ';' + source.ModuleMark + ';' +
         ArchiveName(source.archive) + ';' + FindingName(finding.kind) + ';' + time(finding.from) +
         ';' + time(finding.to) + ';' + std::to_string(finding.count);
}

// Only the first cap_ findings are stored and later ones are only counted; with a cap of 0, every
// finding goes to more_.
void KeptFindings::Add(const CheckFinding& finding) {
  if (kept_.size() < cap_) {
    kept_.push_back(finding);
  } else {
    ++more_;
  }
}

}  // namespace k19
