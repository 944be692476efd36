// The decoded record: one table per record layout (field, offset) reads a
// record once, after the v4x descrambling, into numbers, raw words and the
// device time. The CSV line, the database row, the data check and the charts
// are all formatted from it; the record bytes are never changed.
#pragma once

#include <array>
#include <cstddef>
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

// The unit of a value field's word; the same in every layout that has it.
enum class ValueUnit : uint8_t { Volume1, Volume3, Temperature, Pressure, Factor };
ValueUnit UnitOf(ValueField field);

struct RecordFields {
  uint32_t kind = 0;           // the archive kind the record was decoded as
  int32_t number = 0;          // as the line's number column shows it
  uint32_t deviceSeconds = 0;  // 0 and 0xFFFFFFFF are placeholders
  // Day and hour records: the descrambled word of each field the layout has.
  std::array<uint32_t, kValueFields> words{};
  // The same as m³, °C, MPa and the factor as the line's texts show them
  // before rounding; empty where the layout has no such field or the factor
  // is not a number. Filled by FillValues (DecodeFields fills them).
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
  uint32_t Word(ValueField field) const { return words[static_cast<size_t>(field)]; }
};

// The value fields of a day or hour kind in the order of its record line
// (none for the event kinds).
struct LineFields {
  const ValueField* fields;
  size_t count;
  const ValueField* begin() const { return fields; }
  const ValueField* end() const { return fields + count; }
};
LineFields FieldsOfLine(uint32_t kind);
bool HasField(uint32_t kind, ValueField field);

// Reads one whole record of `kind` as stored in the archive (scrambled with
// `serial` in the v4x layout): numbers, words and codes, not yet the values.
RecordFields DecodeWords(uint32_t kind, const uint8_t* record, uint32_t serial);
// The same into a record read before: no copy of the whole record per read.
void DecodeWordsInto(uint32_t kind, const uint8_t* record, uint32_t serial, RecordFields& fields);
// The values of the fields the record's layout has, computed from its words.
void ValuesOf(const RecordFields& fields, std::array<std::optional<double>, kValueFields>& values);
// ValuesOf into the record's own values.
void FillValues(RecordFields& fields);
// DecodeWords and FillValues.
RecordFields DecodeFields(uint32_t kind, const uint8_t* record, uint32_t serial);

inline bool IsPlaceholderTime(uint32_t seconds) { return seconds == 0 || seconds == 0xFFFFFFFFu; }

}  // namespace k19
