// Value texts of the archive records. Every record of an export goes through
// these, so each has an integer fast path; the comments say why each path gives
// the bytes of the fixed-point rule applied to the stored double.
#include "values/value_text.h"

#include <charconv>
#include <cmath>
#include <cstring>

#include "values/decimal_digits.h"
#include "values/fixed_point.h"
#include "values/padding.h"
#include "values/temp_press_word.h"

namespace k19 {
namespace {

using digits::AppendDigits;
using digits::AppendScientific;
using digits::AppendUnsigned;
using digits::kPow10;

// The 18 significant digits the C library prints for x (1 <= x < 2^53):
// returns D with 10^17 <= D < 10^18 and sets E so that x ~ D × 10^(E - 17).
// Exact integer arithmetic on the binary value, rounded half to even as the
// library rounds in the default rounding mode.
uint64_t Digits18(double x, int& E) {
  uint64_t bits;
  std::memcpy(&bits, &x, sizeof bits);
  const uint64_t mantissa = (bits & ((1ull << 52) - 1)) | (1ull << 52);
  const int shift = 1075 - static_cast<int>((bits >> 52) & 0x7FF);  // x = mantissa / 2^shift
  const uint64_t integer = static_cast<uint64_t>(x);
  E = 0;
  while (E < 18 && integer >= kPow10[E + 1]) ++E;
  const unsigned __int128 scaled = static_cast<unsigned __int128>(mantissa) * kPow10[17 - E];
  uint64_t d;
  if (shift <= 0) {
    d = static_cast<uint64_t>(scaled << -shift);
  } else {
    d = static_cast<uint64_t>(scaled >> shift);
    const unsigned __int128 rest = scaled - (static_cast<unsigned __int128>(d) << shift);
    const unsigned __int128 half = static_cast<unsigned __int128>(1) << (shift - 1);
    if (rest > half || (rest == half && (d & 1) != 0)) ++d;
  }
  if (d == kPow10[18]) {
    d = kPow10[17];
    ++E;
  }
  return d;
}

// For a VOLUME3 word of 10^8 or more whose dropped digits are exactly half a
// unit (…5 at 2 decimals, …50 at 1 decimal): word / 1000 is no binary fraction,
// so the stored double lies a hair above or below the tie, and its 18-digit
// expansion (which may round onto the tie) decides the direction.
bool Volume3TieRoundsUp(uint32_t word) {
  const double x = static_cast<double>(word * 0.001L);
  int E;
  const uint64_t digits = Digits18(x, E);
  return digits >= word * kPow10[14 - E];  // the tie in units of the 18th digit
}

double Volume1Double(uint32_t word) { return static_cast<double>(word * 0.1L); }
double Volume3Double(uint32_t word) { return static_cast<double>(word * 0.001L); }

}  // namespace

void AppendViewNumber(std::string& out, int32_t value) {
  const size_t start = out.size();
  char buffer[12];
  const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
  out.append(buffer, end);
  PadFrom(out, start, 6);
}

// word / 10 in doubles: the stored double is the one nearest word / 10 and is
// exact when word / 10 ends in .5, so the text follows from the word alone.
void AppendVOLUME1(std::string& out, uint32_t word, char sep) {
  const size_t start = out.size();
  if (word < 100000000u) {
    // Up to 7 integer digits: the one decimal is exact.
    AppendUnsigned(out, word / 10);
    out += sep;
    out += static_cast<char>('0' + word % 10);
  } else if (word < 1000000000u) {
    // 8 integer digits use up the precision: rounded to units, half away.
    const uint32_t units = word / 10 + (word % 10 >= 5 ? 1 : 0);
    if (units < 100000000u) {
      AppendUnsigned(out, units);
      out += sep;
      out += '0';
    } else {
      out += "1E8";
    }
  } else {
    // 9 integer digits: 8 significant digits in the scientific form.
    const uint32_t mantissa = word / 100 + (word % 100 >= 50 ? 1 : 0);
    AppendScientific(out, mantissa, 8, 8, sep);
  }
  PadFrom(out, start, 10);
}

void AppendVOLUME3(std::string& out, uint32_t word, char sep) {
  const size_t start = out.size();
  if (word < 100000000u) {
    // Up to 5 integer digits: the three decimals are exact.
    AppendUnsigned(out, word / 1000);
    out += sep;
    AppendDigits(out, word % 1000, 3);
  } else if (word < 1000000000u) {
    // 6 integer digits: 2 real decimals, the third written as 0.
    const uint32_t rest = word % 10;
    const bool up = rest > 5 || (rest == 5 && Volume3TieRoundsUp(word));
    const uint32_t hundredths = word / 10 + (up ? 1 : 0);
    AppendUnsigned(out, hundredths / 100);
    out += sep;
    AppendDigits(out, hundredths % 100, 2);
    out += '0';
  } else {
    // 7 integer digits: 1 real decimal.
    const uint32_t rest = word % 100;
    const bool up = rest > 50 || (rest == 50 && Volume3TieRoundsUp(word));
    const uint32_t tenths = word / 100 + (up ? 1 : 0);
    AppendUnsigned(out, tenths / 10);
    out += sep;
    out += static_cast<char>('0' + tenths % 10);
    out += "00";
  }
  PadFrom(out, start, 10);
}

// Hundredths of a degree below 3 integer digits: two exact decimals.
void AppendTemperatureInCelciy(std::string& out, uint32_t word, char sep) {
  const size_t start = out.size();
  const int32_t c = TemperatureHundredths(word);
  const uint32_t magnitude = static_cast<uint32_t>(c < 0 ? -c : c);
  if (c < 0) out += '-';
  AppendUnsigned(out, magnitude / 100);
  out += sep;
  AppendDigits(out, magnitude % 100, 2);
  PadFrom(out, start, 6);
}

void AppendPressureMPa(std::string& out, uint32_t word, char sep) {
  const size_t start = out.size();
  const uint32_t p = PressureTenThousandths(word);
  AppendUnsigned(out, p / 10000);
  out += sep;
  AppendDigits(out, p % 10000, 4);
  PadFrom(out, start, 6);
}

// A finite float below 100 in magnitude is written with 6 decimals, rounded
// half away from its exact binary value: the 18-digit expansion could only
// round differently within 10^-17 of a tie, and a float is either exactly on a
// tie or far further from one. The guard below hands such a case to the
// reference all the same; values of 100 and more and INF/NAN go there too.
void AppendCompressibility(std::string& out, float k, char sep) {
  uint32_t bits;
  std::memcpy(&bits, &k, sizeof bits);
  const int exponent = static_cast<int>((bits >> 23) & 0xFF);
  if (exponent == 0xFF || !(std::fabs(k) < 100.0f)) {
    AppendFixedPoint(out, static_cast<double>(k), 8, 6, sep);
    return;
  }
  const uint64_t mantissa = exponent != 0 ? (bits & 0x7FFFFF) | 0x800000 : (bits & 0x7FFFFF);
  const int shift = exponent != 0 ? 150 - exponent : 149;  // |k| = mantissa / 2^shift, shift >= 17
  uint64_t millionths = 0;
  if (shift < 100) {
    const unsigned __int128 scaled = static_cast<unsigned __int128>(mantissa) * 1000000u;
    millionths = static_cast<uint64_t>(scaled >> shift);
    const unsigned __int128 rest = scaled - (static_cast<unsigned __int128>(millionths) << shift);
    const unsigned __int128 half = static_cast<unsigned __int128>(1) << (shift - 1);
    const unsigned __int128 distance = rest > half ? rest - half : half - rest;
    if (distance != 0 && distance <= (half >> 33)) {
      AppendFixedPoint(out, static_cast<double>(k), 8, 6, sep);
      return;
    }
    if (rest >= half) ++millionths;
  }
  if ((bits >> 31) != 0 && millionths != 0) out += '-';
  AppendUnsigned(out, millionths / 1000000);
  out += sep;
  AppendDigits(out, millionths % 1000000, 6);
}

std::string ViewNumber(int32_t value) {
  std::string out;
  AppendViewNumber(out, value);
  return out;
}

std::string VOLUME1(uint32_t word, char sep) {
  std::string out;
  AppendVOLUME1(out, word, sep);
  return out;
}

std::string VOLUME3(uint32_t word, char sep) {
  std::string out;
  AppendVOLUME3(out, word, sep);
  return out;
}

std::string TemperatureInCelciy(uint32_t word, char sep) {
  std::string out;
  AppendTemperatureInCelciy(out, word, sep);
  return out;
}

std::string PressureMPa(uint32_t word, char sep) {
  std::string out;
  AppendPressureMPa(out, word, sep);
  return out;
}

std::string CompressibilityText(float k, char sep) {
  std::string out;
  AppendCompressibility(out, k, sep);
  return out;
}

std::string NumberToText(int32_t value) {
  char buffer[12];
  const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
  return std::string(buffer, end);
}

namespace reference {

std::string VOLUME1(uint32_t word, char sep) {
  std::string out = FixedPointText(Volume1Double(word), 8, 1, sep);
  PadRight(out, 10);
  return out;
}

std::string VOLUME3(uint32_t word, char sep) {
  std::string out = FixedPointText(Volume3Double(word), 8, 3, sep);
  PadRight(out, 10);
  return out;
}

std::string TemperatureInCelciy(uint32_t word, char sep) {
  const double celsius = static_cast<double>(TemperatureHundredths(word) * 0.01L);
  std::string out = FixedPointText(celsius, 7, 2, sep);
  PadRight(out, 6);
  return out;
}

std::string CompressibilityText(float k, char sep) {
  return FixedPointText(static_cast<double>(k), 8, 6, sep);
}

}  // namespace reference
}  // namespace k19
