// DATAErrorLog: the value text of an error-archive record, the measured
// pressure, temperature or flow of the event, scaled and with its unit.
#include <array>
#include <string>

#include "catalogue/catalogue.h"
#include "catalogue/text_table.h"
#include "platform/cp1251.h"
#include "values/fixed_point_fast.h"

namespace k19 {
namespace {

enum class Form : uint8_t {
  kDashes,       // no value for this event; the default of unlisted codes
  kEmpty,        // empty text
  kShortDashes,  // the event has a value the device does not report
  kScaled,       // word × 10^-scale, with a unit
  kKelvin,       // word in hundredths of a kelvin, shown in degrees Celsius, with a unit
};

enum class Unit : uint8_t { kNone, kPressure, kTemperature, kFlow };

struct ValueRow {
  uint8_t code;
  Form form;
  uint8_t scale;  // the word in units of 10^-scale
  uint8_t decimals;
  Unit unit;
};

// The device's units: 0.0001 MPa, 0.01 K (shown in degrees Celsius, 0 K as the
// firmware's double constant), 0.001 m3/h.
constexpr ValueRow Pressure(uint8_t code, Unit unit) { return {code, Form::kScaled, 4, 4, unit}; }
constexpr ValueRow Temperature(uint8_t code, Unit unit) {
  return {code, Form::kKelvin, 2, 2, unit};
}
constexpr ValueRow Flow(uint8_t code) { return {code, Form::kScaled, 3, 3, Unit::kFlow}; }
constexpr ValueRow Compressibility(uint8_t code) {
  return {code, Form::kScaled, 4, 5, Unit::kNone};
}
constexpr ValueRow Hmax(uint8_t code) { return {code, Form::kScaled, 1, 2, Unit::kNone}; }
constexpr ValueRow Plain(uint8_t code, Form form) { return {code, form, 0, 0, Unit::kNone}; }

constexpr int kPrecision = 8;

constexpr ValueRow kRows[] = {
    Pressure(3, Unit::kNone),              // below Pmin
    Pressure(4, Unit::kNone),              // below Pmin of the method
    Temperature(5, Unit::kTemperature),    // below Tmin
    Temperature(6, Unit::kTemperature),    // below Tmin of the method
    Pressure(7, Unit::kPressure),          // above Pmax
    Pressure(8, Unit::kPressure),          // above Pmax
    Temperature(9, Unit::kTemperature),    // above Tmax
    Temperature(10, Unit::kTemperature),   // above Tmax of the method
    Flow(11),                              // above Qmax
    Flow(12),                              // below Qmin
    Pressure(15, Unit::kNone),             // below Pmin
    Pressure(16, Unit::kNone),             // above Pmax
    Temperature(17, Unit::kNone),          // below Tmin
    Temperature(18, Unit::kNone),          // above Tmax
    Plain(50, Form::kEmpty),               // cold restart
    Compressibility(52),                   // compressibility calculation error
    Hmax(55),                              // Hmax out of range
    Pressure(101, Unit::kPressure),        // pressure sensor working again
    Temperature(102, Unit::kTemperature),  // temperature sensor working again
    Pressure(103, Unit::kPressure),        // back above Pmin
    Pressure(104, Unit::kPressure),        // back above Pmin of the method
    Temperature(105, Unit::kTemperature),  // back above Tmin
    Temperature(106, Unit::kTemperature),  // back above Tmin of the method
    Pressure(107, Unit::kPressure),        // back below Pmax
    Pressure(108, Unit::kPressure),        // back below Pmax of the method
    Temperature(109, Unit::kTemperature),  // back below Tmax
    Temperature(110, Unit::kTemperature),  // back below Tmax of the method
    Flow(111),                             // back below Qmax
    Flow(112),                             // back above Qmin
    Pressure(115, Unit::kNone),            // back above Pmin
    Pressure(116, Unit::kNone),            // back below Pmax
    Temperature(117, Unit::kNone),         // back above Tmin
    Temperature(118, Unit::kNone),         // back below Tmax
    Compressibility(152),                  // compressibility calculation normal
    Plain(153, Form::kShortDashes),        // pressure sensor function set
    Plain(154, Form::kShortDashes),        // temperature sensor function set
    Hmax(155),                             // Hmax in range again
};

// Indexed by code at compile time; codes without a row keep Form::kDashes.
constexpr std::array<ValueRow, 256> IndexByCode() {
  std::array<ValueRow, 256> index{};
  for (const ValueRow& row : kRows) index[row.code] = row;
  return index;
}
constexpr std::array<ValueRow, 256> kIndex = IndexByCode();

struct Units {
  LanguageTexts pressure;  // by language; a setting without texts gets none
  std::string temperature;
  std::string flow;
};

const Units& UnitTexts() {
  static const Units units = {
      ToCp1251({", MPa", ", MПa", ", MПa"}),
      W(", `C"),
      W(" м3/ч"),
  };
  return units;
}

const std::string& UnitText(Unit unit, Language language) {
  static const std::string none;
  const Units& units = UnitTexts();
  switch (unit) {
    case Unit::kNone:
      return none;
    case Unit::kPressure:
      return IsLanguage(language) ? TextIn(units.pressure, language) : none;
    case Unit::kTemperature:
      return units.temperature;
    case Unit::kFlow:
      return units.flow;
  }
  return none;
}

}  // namespace

std::string DATAErrorLog(uint8_t code, uint32_t word, Language language, char separator) {
  const ValueRow& row = kIndex[code];
  switch (row.form) {
    case Form::kDashes:
      return "-----";
    case Form::kEmpty:
      return {};
    case Form::kShortDashes:
      return "---";
    case Form::kScaled:
    case Form::kKelvin:
      break;
  }
  std::string text;
  if (row.form == Form::kKelvin) {
    AppendKelvinWordInCelsius(text, word, kPrecision, row.decimals, separator);
  } else {
    AppendScaledWord(text, word, row.scale, kPrecision, row.decimals, separator);
  }
  text += UnitText(row.unit, language);
  return text;
}

}  // namespace k19
