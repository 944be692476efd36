// Fuzz target: the fast value texts of the record lines against the exact
// reference computation, and the integer-only texts against their rule.
#include <cstdio>
#include <cstring>
#include <string>

#include "fuzz/fuzz_check.h"
#include "values/value_text.h"

namespace {

using k19::fuzz::Shown;

// The fast form, both as returned and as appended after other text.
template <typename Value, typename Text, typename Append>
void RequireSame(const char* name, Value value, char sep, Text fast, Append append,
                 const std::string& reference) {
  // The fast text must equal the reference, and appending to "x" must give "x" plus that same
  // text, so the append form neither drops nor alters what the string already held.
  const std::string text = fast(value, sep);
  K19_REQUIRE(text == reference, std::string(name) + "(" + std::to_string(value) + ", '" + sep +
                                     "') gives " + Shown(text) + ", the reference " +
                                     Shown(reference));
  std::string appended = "x";
  append(appended, value, sep);
  K19_REQUIRE(appended == "x" + text, std::string(name) + " appended " + Shown(appended));
}

// MPa with exactly four decimals, then blanks to 6 characters.
std::string PressureRule(uint32_t word, char sep) {
  // Only the low 18 bits are the pressure, in ten-thousandths of a MPa: p = 12345 with '.' gives
  // "1.2345".
  const uint32_t p = word & 0x3FFFF;
  char text[32];
  std::snprintf(text, sizeof text, "%u%c%04u", p / 10000, sep, p % 10000);
  std::string out = text;
  if (out.size() < 6) out.append(6 - out.size(), ' ');
  return out;
}

// The decimal text, then blanks up to `width`; a width of 0 adds none. For -5 and width 6: "-5
// ".
std::string NumberRule(int32_t value, size_t width) {
  std::string out = std::to_string(value);
  if (out.size() < width) out.append(width - out.size(), ' ');
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace k19;
  if (size < 5) return 0;
  uint32_t word = 0;
  // The same four bytes serve as an integer word and, copied into `k`, as the bit pattern of the
  // float for the compressibility text.
  std::memcpy(&word, data, 4);
  const char sep = data[4] & 1 ? ',' : '.';
  float k;
  std::memcpy(&k, &word, 4);

  RequireSame("VOLUME1", word, sep, VOLUME1, AppendVOLUME1, reference::VOLUME1(word, sep));
  RequireSame("VOLUME3", word, sep, VOLUME3, AppendVOLUME3, reference::VOLUME3(word, sep));
  RequireSame("TemperatureInCelciy", word, sep, TemperatureInCelciy, AppendTemperatureInCelciy,
              reference::TemperatureInCelciy(word, sep));
  RequireSame("CompressibilityText", k, sep, CompressibilityText, AppendCompressibility,
              reference::CompressibilityText(k, sep));
  RequireSame("PressureMPa", word, sep, PressureMPa, AppendPressureMPa, PressureRule(word, sep));
  // The word read as signed, so negative numbers are tested too.
  const auto number = static_cast<int32_t>(word);
  K19_REQUIRE(ViewNumber(number) == NumberRule(number, 6), Shown(ViewNumber(number)));
  K19_REQUIRE(NumberToText(number) == NumberRule(number, 0), Shown(NumberToText(number)));
  return 0;
}
