// The one decoding of the eight record kinds: each layout is a table of
// (field, offset), read after the v4x descrambling of a copy of the record.
#include "archive/record_fields.h"

#include <cmath>
#include <cstring>

#include "archive/record_layout.h"
#include "values/temp_press_word.h"

namespace k19 {
namespace {

// One value field and where its 32-bit word starts in the descrambled record; every record size is
// at most 58 bytes, so a byte holds the offset.
struct FieldAt {
  ValueField field;
  uint8_t offset;
};

// `values` drives the reading and `order` the line, both with `valueCount` used entries out of 10;
// `runningTotal` is an offset read a second time into runningTotalWord.
struct FieldLayout {
  size_t number, time;
  FieldAt values[10];
  ValueField order[10];  // the same fields, as LineFields hands them out
  size_t valueCount;
  size_t runningTotal;  // VC_GLOBAL, or VK_GLOBAL where there is none
};

using F = ValueField;

// Temp and Press share the offset kDayV4xTempPress: both words hold the same combined value, and
// the Temperature and Pressure conversions each read it from that word.
constexpr FieldLayout kDayV4x = {
    kDayV4xNumber,
    kDayV4xTime,
    {{F::VkGlobal, kDayV4xVkGlobal},
     {F::VwGlobal, kDayV4xVwGlobal},
     {F::VcGlobal, kDayV4xVcGlobal},
     {F::AwGlobal, kDayV4xAwGlobal},
     {F::AcGlobal, kDayV4xAcGlobal},
     {F::Temp, kDayV4xTempPress},
     {F::Press, kDayV4xTempPress}},
    {F::VkGlobal, F::VwGlobal, F::VcGlobal, F::AwGlobal, F::AcGlobal, F::Temp, F::Press},
    7,
    kDayV4xVcGlobal};

// The day record's fields plus K at offset 32, the word after the eight scrambled ones, so
// Descramble leaves it as stored.
constexpr FieldLayout kHourV4x = {
    kHourV4xNumber,
    kHourV4xTime,
    {{F::VkGlobal, kHourV4xVkGlobal},
     {F::VwGlobal, kHourV4xVwGlobal},
     {F::VcGlobal, kHourV4xVcGlobal},
     {F::AwGlobal, kHourV4xAwGlobal},
     {F::AcGlobal, kHourV4xAcGlobal},
     {F::Temp, kHourV4xTempPress},
     {F::Press, kHourV4xTempPress},
     {F::K, kHourV4xK}},
    {F::VkGlobal, F::VwGlobal, F::VcGlobal, F::AwGlobal, F::AcGlobal, F::Temp, F::Press, F::K},
    8,
    kHourV4xVcGlobal};

// This layout has running VK_GLOBAL and deltas, with no VC_GLOBAL, so the running total is taken
// from VK_GLOBAL.
constexpr FieldLayout kDayV3x = {
    kDayV3xNumber,
    kDayV3xTime,
    {{F::VkGlobal, kDayV3xVkGlobal},
     {F::VkDelta, kDayV3xVkDelta},
     {F::VwDelta, kDayV3xVwDelta},
     {F::VcDelta, kDayV3xVcDelta},
     {F::AwDelta, kDayV3xAwDelta},
     {F::AcDelta, kDayV3xAcDelta},
     {F::Temp, kDayV3xTempPress},
     {F::Press, kDayV3xTempPress}},
    {F::VkGlobal, F::VkDelta, F::VwDelta, F::VcDelta, F::AwDelta, F::AcDelta, F::Temp, F::Press},
    8,
    kDayV3xVkGlobal};

constexpr FieldLayout kHourV3x = {
    kHourV3xNumber,
    kHourV3xTime,
    {{F::VkGlobal, kHourV3xVkGlobal},
     {F::VwGlobal, kHourV3xVwGlobal},
     {F::VcGlobal, kHourV3xVcGlobal},
     {F::AwDelta, kHourV3xAwDelta},
     {F::AcDelta, kHourV3xAcDelta},
     {F::Temp, kHourV3xTempPress},
     {F::Press, kHourV3xTempPress},
     {F::K, kHourV3xK}},
    {F::VkGlobal, F::VwGlobal, F::VcGlobal, F::AwDelta, F::AcDelta, F::Temp, F::Press, F::K},
    8,
    kHourV3xVcGlobal};

// The events: where the number, time, code and value words are.
struct EventLayout {
  // Byte offsets of the event words; `code` is one byte, the others are 32-bit words.
  size_t number, time, code, newWord;
  // Present only for edit kinds; error records have no old value.
  std::optional<size_t> oldWord;
};

constexpr EventLayout kErrorV4x = {kErrorV4xNumber, kErrorV4xTime, kErrorV4xCode, kErrorV4xValue,
                                   std::nullopt};
constexpr EventLayout kEditV4x = {kEditV4xNumber, kEditV4xTime, kEditV4xCode, kEditV4xNew,
                                  kEditV4xOld};
constexpr EventLayout kErrorV3x = {kErrorV3xNumber, kErrorV3xTime, kErrorV3xCode, kErrorV3xValue,
                                   std::nullopt};
constexpr EventLayout kEditV3x = {kEditV3xNumber, kEditV3xTime, kEditV3xCode, kEditV3xNew,
                                  kEditV3xOld};

// Indexed by the ValueField enum value, so the order must follow the enum: the eight fields
// VkGlobal..VcDelta are Volume1, AwDelta and AcDelta are Volume3 (the 0.001 m³ deltas), then Temp,
// Press and K.
constexpr ValueUnit kUnits[kValueFields] = {
    ValueUnit::Volume1,     ValueUnit::Volume1,  ValueUnit::Volume1, ValueUnit::Volume1,
    ValueUnit::Volume1,     ValueUnit::Volume1,  ValueUnit::Volume1, ValueUnit::Volume1,
    ValueUnit::Volume3,     ValueUnit::Volume3,  ValueUnit::Temperature,
    ValueUnit::Pressure,    ValueUnit::Factor};

// Returns a layout only for kinds 0, 1, 4 and 5; nullptr serves callers as the test "this is an
// event kind".
const FieldLayout* DayHourLayout(uint32_t kind) {
  switch (kind) {
    case 0:
      return &kDayV4x;
    case 1:
      return &kHourV4x;
    case 4:
      return &kDayV3x;
    case 5:
      return &kHourV3x;
    default:
      return nullptr;
  }
}

// Any kind other than 2, 3 and 6 falls to kEditV3x, kind 7 included; DecodeWordsInto calls this
// only after DayHourLayout has returned nullptr.
const EventLayout& EventLayoutOf(uint32_t kind) {
  switch (kind) {
    case 2:
      return kErrorV4x;
    case 3:
      return kEditV4x;
    case 6:
      return kErrorV3x;
    default:
      return kEditV3x;
  }
}

// The same products as the value texts: the extended product stored as a
// double, so a column agrees with its text to the text's last digit.
std::optional<double> ValueOf(ValueUnit unit, uint32_t word) {
  switch (unit) {
    case ValueUnit::Volume1:
      // The product is long double, then narrowed, so word 1234567 gives 123456.7 as the nearest
      // double.
      return static_cast<double>(word * 0.1L);
    case ValueUnit::Volume3:
      return static_cast<double>(word * 0.001L);
    case ValueUnit::Temperature:
      return static_cast<double>(TemperatureHundredths(word) * 0.01L);
    case ValueUnit::Pressure:
      return static_cast<double>(PressureTenThousandths(word) / 10000.0L);
    case ValueUnit::Factor: {
      float k;
      std::memcpy(&k, &word, sizeof k);
      // A NaN factor leaves the value empty rather than storing NaN.
      if (std::isnan(k)) return std::nullopt;
      return static_cast<double>(k);
    }
  }
  return std::nullopt;
}

// Works on the caller's copy in place; kinds 0 and 1 share one scrambling of the first eight
// words.
void Descramble(uint32_t kind, uint8_t* plain, uint32_t serial) {
  switch (kind) {
    case 0:
    case 1:
      ScrambleDayHourV4x(plain, serial);
      break;
    case 2:
      ScrambleErrorV4x(plain, serial);
      break;
    case 3:
      ScrambleEditV4x(plain, serial);
      break;
    default:
      break;  // the v3x layout is stored plain
  }
}

}  // namespace

ValueUnit UnitOf(ValueField field) { return kUnits[static_cast<size_t>(field)]; }

LineFields FieldsOfLine(uint32_t kind) {
  const FieldLayout* layout = DayHourLayout(kind);
  // Event kinds get an empty range, so loops over it run zero times and HasField returns false for
  // them.
  if (layout == nullptr) return {nullptr, 0};
  return {layout->order, layout->valueCount};
}

bool HasField(uint32_t kind, ValueField field) {
  for (ValueField f : FieldsOfLine(kind)) {
    if (f == field) return true;
  }
  return false;
}

void DecodeWordsInto(uint32_t kind, const uint8_t* record, uint32_t serial, RecordFields& fields) {
  // The record is copied first so that descrambling never touches the caller's bytes; only
  // KindInfo(kind).recordSize bytes are copied, which must not exceed kMaxRecordSize.
  uint8_t plain[kMaxRecordSize];
  std::memcpy(plain, record, KindInfo(kind).recordSize);
  Descramble(kind, plain, serial);
  // Reset so that a reused RecordFields keeps nothing from its previous record: words of fields
  // this layout lacks, values, runningTotalWord and the event fields.
  fields = RecordFields{};
  fields.kind = kind;
  if (const FieldLayout* layout = DayHourLayout(kind)) {
    fields.number = static_cast<int32_t>(ReadU32(plain + layout->number));
    fields.deviceSeconds = ReadU32(plain + layout->time);
    for (size_t i = 0; i < layout->valueCount; ++i) {
      const FieldAt& at = layout->values[i];
      // Fields the layout does not list keep the word 0 from the reset.
      fields.words[static_cast<size_t>(at.field)] = ReadU32(plain + at.offset);
    }
    // Set only for day and hour kinds; event records leave it empty.
    fields.runningTotalWord = ReadU32(plain + layout->runningTotal);
    return;
  }
  const EventLayout& layout = EventLayoutOf(kind);
  fields.number = static_cast<int32_t>(ReadU32(plain + layout.number));
  fields.deviceSeconds = ReadU32(plain + layout.time);
  fields.code = plain[layout.code];
  fields.newWord = ReadU32(plain + layout.newWord);
  // For error kinds oldWord stays 0 from the reset.
  if (layout.oldWord) fields.oldWord = ReadU32(plain + *layout.oldWord);
}

RecordFields DecodeWords(uint32_t kind, const uint8_t* record, uint32_t serial) {
  RecordFields fields;
  DecodeWordsInto(kind, record, serial, fields);
  return fields;
}

// Writes only the entries of the layout's fields and leaves the others in `values` as they were,
// so a caller's array must be empty beforehand where that matters; after DecodeWords the record's
// own array is empty from the reset.
void ValuesOf(const RecordFields& fields,
              std::array<std::optional<double>, kValueFields>& values) {
  for (ValueField f : FieldsOfLine(fields.kind)) {
    values[static_cast<size_t>(f)] = ValueOf(UnitOf(f), fields.Word(f));
  }
}

void FillValues(RecordFields& fields) { ValuesOf(fields, fields.values); }

RecordFields DecodeFields(uint32_t kind, const uint8_t* record, uint32_t serial) {
  RecordFields fields = DecodeWords(kind, record, serial);
  FillValues(fields);
  return fields;
}

}  // namespace k19
