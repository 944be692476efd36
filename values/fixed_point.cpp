// Reference implementation of the fixed-point rule, from the 18-digit decimal
// expansion that the C library produces (correctly rounded from the binary value).
#include "values/fixed_point.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace k19 {
namespace {

struct Decimal {
  char digits[20];  // significant digits, '0'..'9', count in `count`
  int count;
  int exponent;  // power of ten of digits[0]
};

// 18 significant digits of |value| (value finite and non-zero).
Decimal Expand18(long double value) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.17Le", std::fabs(value));
  Decimal d{};
  const char* p = buffer;
  for (; *p != 'e'; ++p) {
    if (*p >= '0' && *p <= '9') d.digits[d.count++] = *p;
  }
  d.exponent = std::atoi(p + 1);
  return d;
}

// Keeps the first `keep` digits, rounding half away from zero on the digit after
// them. keep may be 0 or negative: then the value rounds to one unit at
// 10^(exponent - keep + 1) or to zero. Returns false when the result is zero.
bool RoundTo(Decimal& d, int keep) {
  if (keep < 0) return false;
  bool up = keep < d.count && d.digits[keep] >= '5';
  d.count = keep < d.count ? keep : d.count;
  if (up) {
    int i = d.count - 1;
    while (i >= 0 && d.digits[i] == '9') d.digits[i--] = '0';
    if (i >= 0) {
      ++d.digits[i];
    } else {
      // All nines (or nothing kept): the carry becomes a new leading 1.
      for (int k = d.count; k > 0; --k) d.digits[k] = d.digits[k - 1];
      d.digits[0] = '1';
      ++d.count;
      ++d.exponent;
    }
  }
  while (d.count > 0 && d.digits[d.count - 1] == '0') --d.count;
  return d.count > 0;
}

char DigitAt(const Decimal& d, int i) { return i >= 0 && i < d.count ? d.digits[i] : '0'; }

void AppendFixed(std::string& out, const Decimal& d, int decimals, char separator) {
  if (d.exponent < 0) {
    out += '0';
  } else {
    for (int i = 0; i <= d.exponent; ++i) out += DigitAt(d, i);
  }
  if (decimals > 0) out += separator;
  for (int k = 1; k <= decimals; ++k) out += DigitAt(d, d.exponent + k);
}

void AppendScientific(std::string& out, const Decimal& d, char separator) {
  out += d.digits[0];
  if (d.count > 1) {
    out += separator;
    out.append(d.digits + 1, static_cast<size_t>(d.count - 1));
  }
  out += 'E';
  out += std::to_string(d.exponent);
}

}  // namespace

void AppendFixedPoint(std::string& out, long double value, int precision, int decimals,
                      char separator) {
  if (std::isnan(value)) {
    out += "NAN";
    return;
  }
  if (std::isinf(value)) {
    out += value < 0 ? "-INF" : "INF";
    return;
  }
  Decimal d{};
  bool nonzero = false;
  if (value != 0) {
    d = Expand18(value);
    int keep = std::min(precision, d.exponent + 1 + decimals);
    nonzero = RoundTo(d, keep);
  }
  if (!nonzero) {
    d = Decimal{};
    d.exponent = -1;
  }
  if (nonzero && value < 0) out += '-';
  if (nonzero && d.exponent + 1 > precision) {
    AppendScientific(out, d, separator);
  } else {
    AppendFixed(out, d, decimals, separator);
  }
}

std::string FixedPointText(long double value, int precision, int decimals, char separator) {
  std::string out;
  AppendFixedPoint(out, value, precision, decimals, separator);
  return out;
}

}  // namespace k19
