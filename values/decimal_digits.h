// Decimal digits by integer arithmetic, for the fast paths of the value texts.
#pragma once

#include <charconv>
#include <cstdint>
#include <string>

namespace k19::digits {

inline constexpr uint64_t kPow10[20] = {1ull,
                                        10ull,
                                        100ull,
                                        1000ull,
                                        10000ull,
                                        100000ull,
                                        1000000ull,
                                        10000000ull,
                                        100000000ull,
                                        1000000000ull,
                                        10000000000ull,
                                        100000000000ull,
                                        1000000000000ull,
                                        10000000000000ull,
                                        100000000000000ull,
                                        1000000000000000ull,
                                        10000000000000000ull,
                                        100000000000000000ull,
                                        1000000000000000000ull,
                                        10000000000000000000ull};

// Decimal digits of v (1 for 0).
inline int DigitCount(uint64_t v) {
  int n = 1;
  while (n < 20 && v >= kPow10[n]) ++n;
  return n;
}

inline void AppendUnsigned(std::string& out, uint64_t v) {
  char buffer[20];
  const auto end = std::to_chars(buffer, buffer + sizeof buffer, v).ptr;
  out.append(buffer, end);
}

// Exactly `count` digits of v, leading zeros kept.
inline void AppendDigits(std::string& out, uint64_t v, int count) {
  char buffer[20];
  for (int i = count - 1; i >= 0; --i) {
    buffer[i] = static_cast<char>('0' + v % 10);
    v /= 10;
  }
  out.append(buffer, static_cast<size_t>(count));
}

// The scientific form of mantissa × 10^exponent, the mantissa holding exactly
// `digits` significant digits: trailing zeros dropped, no separator when only
// the first digit remains.
inline void AppendScientific(std::string& out, uint64_t mantissa, int digits, int exponent,
                             char sep) {
  while (digits > 1 && mantissa % 10 == 0) {
    mantissa /= 10;
    --digits;
  }
  const uint64_t scale = kPow10[digits - 1];
  out += static_cast<char>('0' + mantissa / scale);
  if (digits > 1) {
    out += sep;
    AppendDigits(out, mantissa % scale, digits - 1);
  }
  out += 'E';
  AppendUnsigned(out, static_cast<uint64_t>(exponent));
}

}  // namespace k19::digits
