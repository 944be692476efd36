// The invariants of the fuzz targets: a broken one prints what broke and
// aborts, so that libFuzzer keeps the input as a crash.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>

// `detail` is built only when the invariant breaks.
#define K19_REQUIRE(condition, detail)                                                            \
  do {                                                                                            \
    if (!(condition)) {                                                                           \
      const std::string k19_detail = (detail);                                                    \
      std::fprintf(stderr, "invariant broken at %s:%d: %s\n%s\n", __FILE__, __LINE__, #condition, \
                   k19_detail.c_str());                                                           \
      std::abort();                                                                               \
    }                                                                                             \
  } while (false)

namespace k19::fuzz {

// Bytes as C escapes, so a report shows control characters and Windows-1251.
inline std::string Shown(const std::string& bytes) {
  std::string out = "\"";
  for (unsigned char c : bytes) {
    if (c >= 0x20 && c < 0x7F && c != '"' && c != '\\') {
      out += static_cast<char>(c);
    } else {
      char hex[5];
      std::snprintf(hex, sizeof hex, "\\x%02X", c);
      out += hex;
    }
  }
  return out + "\"";
}

}  // namespace k19::fuzz
