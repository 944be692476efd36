// Decimal digits by integer arithmetic, for the fast paths of the value texts.
#pragma once

#include <charconv>
#include <cstdint>
#include <string>

namespace k19::digits {

// Powers of ten from 10^0 to 10^19; 10^19 is the largest that fits in uint64_t, so the table has
// 20 entries, one per possible digit count.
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
  // Counts up while v reaches the next power of ten: 999 stops at 3 because 999 < kPow10[3] =
  // 1000, and 1000 goes on to 4. The bound n < 20 stops at the table's end, where every uint64_t
  // value has at most 20 digits.
  int n = 1;
  while (n < 20 && v >= kPow10[n]) ++n;
  return n;
}

inline void AppendUnsigned(std::string& out, uint64_t v) {
  char buffer[20];
  // to_chars writes no terminator; 20 bytes hold the longest uint64_t, which has 20 digits, and
  // `.ptr` marks where the digits end.
  const auto end = std::to_chars(buffer, buffer + sizeof buffer, v).ptr;
  out.append(buffer, end);
}

// Exactly `count` digits of v, leading zeros kept.
inline void AppendDigits(std::string& out, uint64_t v, int count) {
  char buffer[20];
  // Fills from the right, so v = 7 with count 3 gives "007", and v = 1234 with count 2 keeps only
  // "34". count must stay within 0..20 to fit the buffer.
  for (int i = count - 1; i >= 0; --i) {
    buffer[i] = static_cast<char>('0' + v % 10);
    v /= 10;
  }
  out.append(buffer, count);
}

}  // namespace k19::digits
