// The fields of one archive record as numbers, for consumers that need values
// rather than the record line: the database load, the data check, the charts.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "archive/archive_kinds.h"

namespace k19 {

// The value columns of the day and hour records, named after the CSV header
// labels; a layout fills only the columns its record has.
enum class ValueField : uint8_t {
  VkGlobal,
  VwGlobal,
  VcGlobal,
  AwGlobal,
  AcGlobal,
  VkDelta,
  VwDelta,
  VcDelta,
  AwDelta,
  AcDelta,
  Temp,
  Press,
  K,
};
constexpr size_t kValueFields = 13;

struct RecordFields {
  int32_t number = 0;          // as the line's number column shows it
  uint32_t deviceSeconds = 0;  // 0 and 0xFFFFFFFF are placeholders
  // Day and hour records: m³, °C, MPa and the factor as the line's texts show
  // them before rounding; empty where the layout has no such field or the
  // factor is not a number.
  std::array<std::optional<double>, kValueFields> values{};
  // The raw words of the running volume totals (VC_GLOBAL, or VK_GLOBAL where
  // the layout has no VC_GLOBAL), for comparisons that must not round.
  std::optional<uint32_t> runningTotalWord;
  // Error and edit records: the event code and its value words (error: the
  // value in `newWord`).
  uint8_t code = 0;
  uint32_t newWord = 0;
  uint32_t oldWord = 0;

  std::optional<double> Value(ValueField field) const { return values[static_cast<size_t>(field)]; }
};

// Reads one whole record of `kind` as stored in the archive (scrambled with
// `serial` in the v4x layout); `record` is left as it is.
RecordFields DecodeFields(uint32_t kind, const uint8_t* record, uint32_t serial);

inline bool IsPlaceholderTime(uint32_t seconds) { return seconds == 0 || seconds == 0xFFFFFFFFu; }

}  // namespace k19
