// The fields of the eight record kinds as numbers: each layout is a table of
// (field, offset, unit), read after the same descrambling as the decoders'.
#include "archive/record_fields.h"

#include <cmath>
#include <cstring>

#include "archive/record_layout.h"
#include "values/temp_press_word.h"

namespace k19 {
namespace {

enum class Unit : uint8_t { Volume1, Volume3, Temperature, Pressure, Factor };

struct FieldAt {
  ValueField field;
  Unit unit;
  uint8_t offset;
};

struct FieldLayout {
  size_t number, time;
  FieldAt values[10];
  size_t valueCount;
  size_t runningTotal;  // VC_GLOBAL, or VK_GLOBAL where there is none
};

using F = ValueField;
using U = Unit;

constexpr FieldLayout kDayV4x = {kDayV4xNumber,
                                 kDayV4xTime,
                                 {{F::VkGlobal, U::Volume1, kDayV4xVkGlobal},
                                  {F::VwGlobal, U::Volume1, kDayV4xVwGlobal},
                                  {F::VcGlobal, U::Volume1, kDayV4xVcGlobal},
                                  {F::AwGlobal, U::Volume1, kDayV4xAwGlobal},
                                  {F::AcGlobal, U::Volume1, kDayV4xAcGlobal},
                                  {F::Temp, U::Temperature, kDayV4xTempPress},
                                  {F::Press, U::Pressure, kDayV4xTempPress}},
                                 7,
                                 kDayV4xVcGlobal};

constexpr FieldLayout kHourV4x = {kHourV4xNumber,
                                  kHourV4xTime,
                                  {{F::VkGlobal, U::Volume1, kHourV4xVkGlobal},
                                   {F::VwGlobal, U::Volume1, kHourV4xVwGlobal},
                                   {F::VcGlobal, U::Volume1, kHourV4xVcGlobal},
                                   {F::AwGlobal, U::Volume1, kHourV4xAwGlobal},
                                   {F::AcGlobal, U::Volume1, kHourV4xAcGlobal},
                                   {F::Temp, U::Temperature, kHourV4xTempPress},
                                   {F::Press, U::Pressure, kHourV4xTempPress},
                                   {F::K, U::Factor, kHourV4xK}},
                                  8,
                                  kHourV4xVcGlobal};

constexpr FieldLayout kDayV3x = {kDayV3xNumber,
                                 kDayV3xTime,
                                 {{F::VkGlobal, U::Volume1, kDayV3xVkGlobal},
                                  {F::VkDelta, U::Volume1, kDayV3xVkDelta},
                                  {F::VwDelta, U::Volume1, kDayV3xVwDelta},
                                  {F::VcDelta, U::Volume1, kDayV3xVcDelta},
                                  {F::AwDelta, U::Volume3, kDayV3xAwDelta},
                                  {F::AcDelta, U::Volume3, kDayV3xAcDelta},
                                  {F::Temp, U::Temperature, kDayV3xTempPress},
                                  {F::Press, U::Pressure, kDayV3xTempPress}},
                                 8,
                                 kDayV3xVkGlobal};

constexpr FieldLayout kHourV3x = {kHourV3xNumber,
                                  kHourV3xTime,
                                  {{F::VkGlobal, U::Volume1, kHourV3xVkGlobal},
                                   {F::VwGlobal, U::Volume1, kHourV3xVwGlobal},
                                   {F::VcGlobal, U::Volume1, kHourV3xVcGlobal},
                                   {F::AwDelta, U::Volume3, kHourV3xAwDelta},
                                   {F::AcDelta, U::Volume3, kHourV3xAcDelta},
                                   {F::Temp, U::Temperature, kHourV3xTempPress},
                                   {F::Press, U::Pressure, kHourV3xTempPress},
                                   {F::K, U::Factor, kHourV3xK}},
                                  8,
                                  kHourV3xVcGlobal};

// The same products as the value texts: the extended product stored as a
// double, so a column agrees with its text to the text's last digit.
std::optional<double> ValueOf(Unit unit, uint32_t word) {
  switch (unit) {
    case Unit::Volume1:
      return static_cast<double>(word * 0.1L);
    case Unit::Volume3:
      return static_cast<double>(word * 0.001L);
    case Unit::Temperature:
      return static_cast<double>(TemperatureHundredths(word) * 0.01L);
    case Unit::Pressure:
      return static_cast<double>(PressureTenThousandths(word) / 10000.0L);
    case Unit::Factor: {
      float k;
      std::memcpy(&k, &word, sizeof k);
      if (std::isnan(k)) return std::nullopt;
      return static_cast<double>(k);
    }
  }
  return std::nullopt;
}

RecordFields DayHourFields(const FieldLayout& layout, const uint8_t* record) {
  RecordFields fields;
  fields.number = static_cast<int32_t>(ReadU32(record + layout.number));
  fields.deviceSeconds = ReadU32(record + layout.time);
  for (size_t i = 0; i < layout.valueCount; ++i) {
    const FieldAt& at = layout.values[i];
    fields.values[static_cast<size_t>(at.field)] = ValueOf(at.unit, ReadU32(record + at.offset));
  }
  fields.runningTotalWord = ReadU32(record + layout.runningTotal);
  return fields;
}

RecordFields EventFields(const uint8_t* record, size_t number, size_t time, size_t code,
                         size_t newWord, std::optional<size_t> oldWord) {
  RecordFields fields;
  fields.number = static_cast<int32_t>(ReadU32(record + number));
  fields.deviceSeconds = ReadU32(record + time);
  fields.code = record[code];
  fields.newWord = ReadU32(record + newWord);
  if (oldWord) fields.oldWord = ReadU32(record + *oldWord);
  return fields;
}

}  // namespace

RecordFields DecodeFields(uint32_t kind, const uint8_t* record, uint32_t serial) {
  uint8_t plain[kMaxRecordSize];
  std::memcpy(plain, record, KindInfo(kind).recordSize);
  switch (kind) {
    case 0:
      ScrambleDayHourV4x(plain, serial);
      return DayHourFields(kDayV4x, plain);
    case 1:
      ScrambleDayHourV4x(plain, serial);
      return DayHourFields(kHourV4x, plain);
    case 2:
      ScrambleErrorV4x(plain, serial);
      return EventFields(plain, kErrorV4xNumber, kErrorV4xTime, kErrorV4xCode, kErrorV4xValue,
                         std::nullopt);
    case 3:
      ScrambleEditV4x(plain, serial);
      return EventFields(plain, kEditV4xNumber, kEditV4xTime, kEditV4xCode, kEditV4xNew,
                         kEditV4xOld);
    case 4:
      return DayHourFields(kDayV3x, plain);
    case 5:
      return DayHourFields(kHourV3x, plain);
    case 6:
      return EventFields(plain, kErrorV3xNumber, kErrorV3xTime, kErrorV3xCode, kErrorV3xValue,
                         std::nullopt);
    default:
      return EventFields(plain, kEditV3xNumber, kEditV3xTime, kEditV3xCode, kEditV3xNew,
                         kEditV3xOld);
  }
}

}  // namespace k19
