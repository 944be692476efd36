// Integer fast paths of the fixed-point rule for the catalogue's values. The
// comments say why each gives the bytes of the reference, which formats the
// 18-digit expansion of the extended value; where integers alone cannot
// decide, the reference is called.
#include "values/fixed_point_fast.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>

#include "values/decimal_digits.h"
#include "values/fixed_point.h"

namespace k19 {
namespace {

using digits::AppendDigits;
using digits::AppendScientific;
using digits::AppendUnsigned;
using digits::DigitCount;
using digits::kPow10;

constexpr long double kScaleFactors[5] = {1.0L, 0.1L, 0.01L, 0.001L, 0.0001L};

// 273.15 as a double is a multiple of 2^-44 (its last bit is worth 2^-44).
constexpr int kKelvinShift = 44;
// Between 256 and 512 the last bit of an extended value is worth 2^-55.
constexpr int kTinyShift = 55;
constexpr uint64_t kZeroCelsiusUnits =
    static_cast<uint64_t>(kZeroCelsiusInKelvin * 17592186044416.0);

// The parameters the paths below are reasoned for: every rounded value fits in
// 17 digits, so it and the tie next to it are exact in the 18-digit expansion.
bool Supported(int precision, int decimals) {
  return precision >= 1 && precision <= 17 && decimals >= 0 && decimals <= precision;
}

// Decimals kept by the rule for a value with `integerDigits` digits before the
// point (0 below 1): all `decimals` while the precision allows, fewer beyond;
// negative when whole tens are dropped. Below 1 the rule's significant-digit
// count comes to the same rounding place as long as decimals <= precision.
int KeptDecimals(int integerDigits, int precision, int decimals) {
  return integerDigits <= precision - decimals ? decimals : precision - integerDigits;
}

// Writes ±q × 10^-kept, the value already rounded: the fixed form with
// `decimals` decimals, or the scientific form past `precision` integer digits.
// A value rounded to zero has no sign.
void AppendRounded(std::string& out, bool negative, uint64_t q, int kept, int precision,
                   int decimals, char sep) {
  if (q == 0) {
    out += '0';
    if (decimals > 0) {
      out += sep;
      out.append(static_cast<size_t>(decimals), '0');
    }
    return;
  }
  if (negative) out += '-';
  const int digits = DigitCount(q);
  if (digits - kept > precision) {
    AppendScientific(out, q, digits, digits - 1 - kept, sep);
    return;
  }
  // Here 0 <= kept <= decimals: a negative `kept` leaves more than `precision` digits.
  AppendUnsigned(out, q / kPow10[kept]);
  if (decimals > 0) {
    out += sep;
    AppendDigits(out, q % kPow10[kept], kept);
    out.append(static_cast<size_t>(decimals - kept), '0');
  }
}

// ±m × 10^-k, when that exact decimal is the value's 18-digit expansion:
// rounded half away from zero on its own digits.
void AppendDecimal(std::string& out, bool negative, uint32_t m, int k, int precision, int decimals,
                   char sep) {
  const int integerDigits = m == 0 ? 0 : std::max(0, DigitCount(m) - k);
  const int kept = KeptDecimals(integerDigits, precision, decimals);
  uint64_t q;
  if (kept >= k) {
    q = m * kPow10[kept - k];  // at most 10^precision
  } else {
    const int drop = k - kept;  // at most k + 10 - precision
    q = (m + 5 * kPow10[drop - 1]) / kPow10[drop];
  }
  AppendRounded(out, negative, q, kept, precision, decimals, sep);
}

// ±magnitude / 2^shift, exact. The 18-digit expansion x18 lies within half a
// unit of its 18th digit of the value x, i.e. within |x| × 5 × 10^-18; where x
// is further than |x| × 2^-56 from the tie of the rounding place, x18 is on the
// same side of it. An exact tie has at most precision + 1 digits, so x18 equals
// it. Returns false where the caller must use the reference.
bool TryAppendBinary(std::string& out, bool negative, uint64_t magnitude, int shift, int precision,
                     int decimals, char sep) {
  if (!Supported(precision, decimals) || shift < 0) return false;
  const uint64_t integer = shift < 64 ? magnitude >> shift : 0;
  const int integerDigits = integer == 0 ? 0 : DigitCount(integer);
  const int kept = KeptDecimals(integerDigits, precision, decimals);
  uint64_t q = 0;
  if (kept < 0) {
    // Whole tens dropped: only an integer below 10^17 has an exact expansion.
    if (shift != 0 || magnitude >= kPow10[17]) return false;
    const uint64_t unit = kPow10[-kept];
    q = magnitude / unit + (magnitude % unit >= unit / 2 ? 1 : 0);
  } else if (shift == 0) {
    q = magnitude * kPow10[kept];
  } else if (shift <= 122) {
    // scaled < 2^64 × 10^17 < 2^121; beyond shift 122 the value is far below half a unit.
    const unsigned __int128 scaled = static_cast<unsigned __int128>(magnitude) * kPow10[kept];
    const unsigned __int128 one = 1;
    q = static_cast<uint64_t>(scaled >> shift);
    const unsigned __int128 rest = scaled & ((one << shift) - 1);
    const unsigned __int128 half = one << (shift - 1);
    const unsigned __int128 distance = rest > half ? rest - half : half - rest;
    if (distance != 0 && distance <= (scaled >> 56)) return false;
    if (rest >= half) ++q;
  }
  AppendRounded(out, negative, q, kept, precision, decimals, sep);
  return true;
}

// A float as ±magnitude / 2^shift; false for INF, NAN and integers of 2^53 and more.
bool FloatParts(float value, bool& negative, uint64_t& magnitude, int& shift) {
  uint32_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  const int field = static_cast<int>((bits >> 23) & 0xFF);
  if (field == 0xFF) return false;
  negative = (bits >> 31) != 0;
  magnitude = field != 0 ? (bits & 0x7FFFFF) | 0x800000 : (bits & 0x7FFFFF);
  const int exponent = field != 0 ? field - 150 : -149;  // |value| = magnitude × 2^exponent
  if (exponent > 29) return false;
  if (exponent >= 0) {
    magnitude <<= exponent;
    shift = 0;
  } else {
    shift = -exponent;
  }
  return true;
}

struct Binary {
  bool negative;
  uint64_t magnitude;
  int shift;
};

// The extended value of k - (long double)kZeroCelsiusInKelvin, k = ±magnitude /
// 2^shift a float; false where the float is too large for 64-bit units.
bool KelvinMinusZeroCelsius(bool negative, uint64_t magnitude, int shift, Binary& difference) {
  if (magnitude != 0 && shift >= 5 && shift <= kKelvinShift) {
    // From about 2^-21 K to 2^19 K both terms are multiples of 2^-44 and the
    // difference is below 2^64 × 2^-44 in magnitude: the extended difference is exact.
    const auto k = static_cast<__int128>(magnitude << (kKelvinShift - shift));
    const __int128 units = (negative ? -k : k) - static_cast<__int128>(kZeroCelsiusUnits);
    difference = {units < 0, static_cast<uint64_t>(units < 0 ? -units : units), kKelvinShift};
    return true;
  }
  if (magnitude != 0 && shift < 5) return false;
  // Zero and below 2^-20 K: the difference lies between 256 and 512, where the
  // extended value is a multiple of 2^-55, rounded half to even; under 2^-57 K
  // the float is below half of that unit.
  constexpr uint64_t zeroCelsius = kZeroCelsiusUnits << (kTinyShift - kKelvinShift);
  uint64_t units = zeroCelsius;
  if (magnitude != 0 && shift <= kTinyShift) {
    const uint64_t k = magnitude << (kTinyShift - shift);
    units = negative ? zeroCelsius + k : zeroCelsius - k;
  } else if (magnitude != 0 && shift <= kTinyShift + 25) {
    const int extra = shift - kTinyShift;
    const unsigned __int128 exact = (static_cast<unsigned __int128>(zeroCelsius) << extra) +
                                    (negative ? magnitude : 0) - (negative ? 0 : magnitude);
    const unsigned __int128 rest = exact & ((static_cast<unsigned __int128>(1) << extra) - 1);
    const unsigned __int128 half = static_cast<unsigned __int128>(1) << (extra - 1);
    units = static_cast<uint64_t>(exact >> extra);
    if (rest > half || (rest == half && (units & 1) != 0)) ++units;
  }
  difference = {true, units, kTinyShift};
  return true;
}

}  // namespace

long double ScaledWordValue(uint32_t word, int scale) {
  return static_cast<long double>(word) * kScaleFactors[scale];
}

// The factor is within 2^-64 of 10^-scale (relative) and the product is rounded
// once more, so the extended value is within 1.1e-19 (relative) of the decimal
// word / 10^scale. That decimal has at most 10 significant digits, and the
// error is under a quarter of half a unit of its 18th digit: the expansion is
// the decimal itself, also where the value falls a hair below a power of ten.
void AppendScaledWord(std::string& out, uint32_t word, int scale, int precision, int decimals,
                      char sep) {
  if (!Supported(precision, decimals)) {
    AppendFixedPoint(out, ScaledWordValue(word, scale), precision, decimals, sep);
    return;
  }
  AppendDecimal(out, false, word, scale, precision, decimals, sep);
}

// The value is c / 100 - 2.3e-14 (the double 273.15 lies that far below
// 273.15), c = word - 27315, plus the errors of the factor, the product and the
// difference: under 7e-12 for any word, under 2e-12 below 10^7. With two
// decimals and a precision of 8 or more:
// below 10^6 the value rounds to the hundredths of c, the offset being far from
// half a hundredth (near zero it rounds to an unsigned zero); from 10^6 on,
// where the precision drops hundredths and ties can occur, the error is under
// half a unit of the 18th digit, so the expansion is c / 100 exactly. With
// fewer decimals the offset would decide the ties, so those go to the reference.
void AppendKelvinWordInCelsius(std::string& out, uint32_t word, int precision, int decimals,
                               char sep) {
  if (decimals != 2 || precision < 8 || precision > 17) {
    AppendFixedPoint(out, ScaledWordValue(word, 2) - static_cast<long double>(kZeroCelsiusInKelvin),
                     precision, decimals, sep);
    return;
  }
  const int64_t hundredths = static_cast<int64_t>(word) - 27315;
  const bool negative = hundredths < 0;
  AppendDecimal(out, negative, static_cast<uint32_t>(negative ? -hundredths : hundredths), 2,
                precision, decimals, sep);
}

void AppendFloatFixed(std::string& out, float value, int precision, int decimals, char sep) {
  bool negative;
  uint64_t magnitude;
  int shift;
  if (!FloatParts(value, negative, magnitude, shift) ||
      !TryAppendBinary(out, negative, magnitude, shift, precision, decimals, sep)) {
    AppendFixedPoint(out, value, precision, decimals, sep);
  }
}

void AppendFloatKelvinInCelsius(std::string& out, float kelvin, int precision, int decimals,
                                char sep) {
  bool negative;
  uint64_t magnitude;
  int shift;
  if (FloatParts(kelvin, negative, magnitude, shift)) {
    Binary difference;
    if (KelvinMinusZeroCelsius(negative, magnitude, shift, difference) &&
        TryAppendBinary(out, difference.negative, difference.magnitude, difference.shift, precision,
                        decimals, sep)) {
      return;
    }
  }
  AppendFixedPoint(
      out, static_cast<long double>(kelvin) - static_cast<long double>(kZeroCelsiusInKelvin),
      precision, decimals, sep);
}

void AppendBinaryFraction(std::string& out, bool negative, uint64_t magnitude, int shift,
                          int precision, int decimals, char sep) {
  if (TryAppendBinary(out, negative, magnitude, shift, precision, decimals, sep)) return;
  const long double value = std::ldexp(static_cast<long double>(magnitude), -shift);
  AppendFixedPoint(out, negative ? -value : value, precision, decimals, sep);
}

}  // namespace k19
