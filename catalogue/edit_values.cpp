// DATAEditLog: the text of one value word (new or old) of an edit-archive
// record, in the form its event code prescribes.
#include <array>
#include <bit>
#include <iterator>
#include <string>
#include <vector>

#include "catalogue/catalogue.h"
#include "catalogue/text_table.h"
#include "values/device_time.h"
#include "values/fixed_point_fast.h"

namespace k19 {
namespace {

enum class Form : uint8_t {
  kNone,            // empty text
  kFloat,           // the word as an IEEE-754 single
  kFloatCelsius,    // the single, a temperature in kelvin, shown in degrees Celsius
  kScaled,          // the unsigned word times 10^-scale
  kLowByte,         // decimal of bits 0..7
  kUnsigned,        // decimal of the whole word
  kTime,            // device time
  kFixedText,       // `text`, whatever the word
  kMethod,          // calculation method name by low byte
  kFlags,           // configuration flags
  kChoice,          // language text chosen by low byte zero / non-zero
  kSpeed,           // network speed by low byte
  kDebounce,        // 4096 divided by the unsigned low word
  kFineCorrection,  // signed low word in 1/4096 s, shown in ms
};

struct ValueRow {
  uint8_t code;
  Form form;
  uint8_t precision;
  uint8_t decimals;
  uint8_t scale;
  const char* text;
};

constexpr ValueRow Float(uint8_t code, uint8_t precision, uint8_t decimals) {
  return {code, Form::kFloat, precision, decimals, 0, nullptr};
}
constexpr ValueRow Celsius(uint8_t code, uint8_t decimals) {
  return {code, Form::kFloatCelsius, 8, decimals, 0, nullptr};
}
// The word in units of 10^-scale.
constexpr ValueRow Scaled(uint8_t code, uint8_t scale, uint8_t decimals) {
  return {code, Form::kScaled, 8, decimals, scale, nullptr};
}
constexpr ValueRow Plain(uint8_t code, Form form) { return {code, form, 0, 0, 0, nullptr}; }
constexpr ValueRow Fixed(uint8_t code, const char* text) {
  return {code, Form::kFixedText, 0, 0, 0, text};
}

constexpr ValueRow kRows[] = {
    Float(2, 10, 6),                   // KT
    Float(3, 10, 6),                   // KP
    Float(4, 10, 6),                   // KTP
    Float(10, 10, 6),                  // K1
    Float(11, 10, 6),                  // K2
    Float(12, 8, 6),                   // A
    Float(13, 8, 6),                   // B
    Float(14, 8, 6),                   // C
    Float(15, 8, 3),                   // pulses per m3
    Plain(16, Form::kChoice),          // contact type
    Scaled(17, 3, 2),                  // Qmin
    Scaled(18, 3, 1),                  // Qmax
    Float(19, 8, 3),                   // Pmin
    Float(20, 8, 3),                   // Pmax
    Celsius(21, 1),                    // Tmin
    Celsius(22, 1),                    // Tmax
    Plain(23, Form::kLowByte),         // measurement cycle, s
    Plain(24, Form::kMethod),          // calculation method
    Plain(25, Form::kLowByte),         // contract hour
    Plain(26, Form::kUnsigned),        // Vw
    Float(27, 8, 4),                   // Xa
    Float(28, 8, 4),                   // Xy
    Float(29, 8, 5),                   // Ro
    Float(33, 8, 4),                   // Pa
    Celsius(34, 2),                    // Ta
    Fixed(35, "-------"),              // operator password, never shown
    Fixed(36, "-------"),              // administrator password
    Plain(37, Form::kLowByte),         // user archive interval, min
    Plain(38, Form::kTime),            // deferred gas composition
    Plain(42, Form::kTime),            // summer time from
    Plain(43, Form::kTime),            // winter time from
    Plain(44, Form::kUnsigned),        // Vc
    Plain(45, Form::kUnsigned),        // Vsum
    Plain(48, Form::kFlags),           // system configuration
    Plain(49, Form::kTime),            // summer time shift
    Plain(50, Form::kTime),            // winter time shift
    Plain(51, Form::kTime),            // time correction
    Plain(52, Form::kTime),            // time lock
    Plain(53, Form::kTime),            // summer time shift
    Plain(54, Form::kTime),            // winter time shift
    Plain(55, Form::kUnsigned),        // DN
    Float(59, 8, 6),                   // AGA8-92DC Zc
    Plain(61, Form::kLowByte),         // module type
    Plain(62, Form::kLowByte),         // module count
    Plain(63, Form::kChoice),          // Qmin event recording
    Plain(65, Form::kUnsigned),        // pulse wait time, s
    Plain(71, Form::kSpeed),           // network speed
    Plain(72, Form::kLowByte),         // idle time on error, s
    Plain(73, Form::kDebounce),        // contact debounce
    Scaled(78, 3, 3),                  // C imp
    Plain(79, Form::kUnsigned),        // CRC
    Plain(80, Form::kFineCorrection),  // fine time correction
    Plain(81, Form::kChoice),          // battery
    Float(84, 8, 3),                   // Pmax of the sensor
    Scaled(152, 4, 5),                 // compressibility
    Fixed(153, "---"),                 // pressure sensor function
    Fixed(154, "---"),                 // temperature sensor function
    Scaled(155, 1, 2),                 // Hmax
};

// Indexed by code at compile time; codes without a row keep Form::kNone.
constexpr std::array<ValueRow, 256> IndexByCode() {
  std::array<ValueRow, 256> index{};
  for (const ValueRow& row : kRows) index[row.code] = row;
  return index;
}
constexpr std::array<ValueRow, 256> kIndex = IndexByCode();

// Calculation methods by low byte.
constexpr const char* kMethods[] = {"NX 19 mod", "GERG 91 mod", "AGA8-92DC"};

// Flags of the system configuration in the order they are shown.
struct Flag {
  uint32_t mask;
  const char* name;
};
constexpr Flag kFlags[] = {
    {0x002, "A"},    {0x004, "U"},   {0x008, "K"},   {0x010, "D"},   {0x040, "PTLi"},
    {0x080, "PaTa"}, {0x100, "TLi"}, {0x200, "45L"}, {0x400, "PLi"}, {0x800, "LP"},
};

uint32_t LowByte(uint32_t word) { return word & 0xFFu; }

std::string FlagsText(uint32_t word) {
  std::string text = " ";
  for (const Flag& flag : kFlags) {
    text += flag.name;
    text += (word & flag.mask) != 0 ? '+' : '-';
  }
  return text;
}

std::string ChoiceText(uint8_t code, uint32_t word, Language language) {
  struct Converted {
    uint8_t code;
    bool nonzero;
    LanguageTexts texts;
  };
  static const std::vector<Converted> choices = [] {
    std::vector<Converted> out;
    for (const ChoiceRow& row : EditChoiceRows()) {
      out.push_back({row.code, row.nonzero, ToCp1251(row.texts)});
    }
    return out;
  }();
  if (!IsLanguage(language)) return {};
  const bool nonzero = LowByte(word) != 0;
  for (const Converted& choice : choices) {
    if (choice.code == code && choice.nonzero == nonzero) return TextIn(choice.texts, language);
  }
  return {};
}

std::string DebounceText(uint32_t word) {
  const uint32_t divisor = word & 0xFFFFu;
  if (divisor == 0) return {};
  return std::to_string(4096u / divisor);
}

std::string FineCorrectionText(uint32_t word, char separator) {
  // The device counts in 1/4096 s; the text is in milliseconds.
  const auto ticks = static_cast<int16_t>(word & 0xFFFFu);
  const uint32_t magnitude = static_cast<uint32_t>(ticks < 0 ? -ticks : ticks);
  std::string text;
  AppendBinaryFraction(text, ticks < 0, magnitude * 1000u, 12, 8, 2, separator);
  return text;
}

// The number forms: a float, a float in kelvin, a scaled word.
std::string FixedText(const ValueRow& row, uint32_t word, char separator) {
  const int p = row.precision;
  const int d = row.decimals;
  std::string text;
  switch (row.form) {
    case Form::kFloat:
      AppendFloatFixed(text, std::bit_cast<float>(word), p, d, separator);
      break;
    case Form::kFloatCelsius:
      AppendFloatKelvinInCelsius(text, std::bit_cast<float>(word), p, d, separator);
      break;
    case Form::kScaled:
      AppendScaledWord(text, word, row.scale, p, d, separator);
      break;
    default:
      break;  // not a number form
  }
  return text;
}

}  // namespace

std::string DATAEditLog(uint8_t code, uint32_t word, Language language, char separator) {
  const ValueRow& row = kIndex[code];
  switch (row.form) {
    case Form::kNone:
      return {};
    case Form::kFloat:
    case Form::kFloatCelsius:
    case Form::kScaled:
      return FixedText(row, word, separator);
    case Form::kLowByte:
      return std::to_string(LowByte(word));
    case Form::kUnsigned:
      // The whole word unsigned: a CRC or a counter past 2^31 stays readable.
      return std::to_string(word);
    case Form::kTime:
      return TimeNormal_adv(word);
    case Form::kFixedText:
      return row.text;
    case Form::kMethod:
      return LowByte(word) < std::size(kMethods) ? kMethods[LowByte(word)] : "";
    case Form::kFlags:
      return FlagsText(word);
    case Form::kChoice:
      return ChoiceText(code, word, language);
    case Form::kSpeed:
      return LowByte(word) != 0 ? "4800" : "9600";
    case Form::kDebounce:
      return DebounceText(word);
    case Form::kFineCorrection:
      return FineCorrectionText(word, separator);
  }
  return {};
}

}  // namespace k19
