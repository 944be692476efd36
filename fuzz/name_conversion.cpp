// Fuzz target: the Windows-1251 <-> UTF-8 conversion of names and texts. Any
// Windows-1251 text goes to UTF-8 and back unchanged; UTF-8 converts exactly
// when it is well formed (no overlong form, no surrogate, nothing above
// U+10FFFF) and every character has a Windows-1251 form.
#include <optional>
#include <string>

#include "fuzz/fuzz_check.h"
#include "platform/cp1251.h"

namespace {

using k19::fuzz::Shown;

// The code page's published mapping of 0x80..0xFF; 0 where 0x98 has none.
constexpr char32_t kHigh[128] = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021,  // 80
    0x20AC, 0x2030, 0x0409, 0x2039, 0x040A, 0x040C, 0x040B, 0x040F,  // 88
    0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90
    0x0000, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F,  // 98
    0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7,  // A0
    0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407,  // A8
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7,  // B0
    0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457,  // B8
    0x0410, 0x0411, 0x0412, 0x0413, 0x0414, 0x0415, 0x0416, 0x0417,  // C0
    0x0418, 0x0419, 0x041A, 0x041B, 0x041C, 0x041D, 0x041E, 0x041F,  // C8
    0x0420, 0x0421, 0x0422, 0x0423, 0x0424, 0x0425, 0x0426, 0x0427,  // D0
    0x0428, 0x0429, 0x042A, 0x042B, 0x042C, 0x042D, 0x042E, 0x042F,  // D8
    0x0430, 0x0431, 0x0432, 0x0433, 0x0434, 0x0435, 0x0436, 0x0437,  // E0
    0x0438, 0x0439, 0x043A, 0x043B, 0x043C, 0x043D, 0x043E, 0x043F,  // E8
    0x0440, 0x0441, 0x0442, 0x0443, 0x0444, 0x0445, 0x0446, 0x0447,  // F0
    0x0448, 0x0449, 0x044A, 0x044B, 0x044C, 0x044D, 0x044E, 0x044F,  // F8
};

std::optional<char> ByteOf(char32_t u) {
  if (u < 0x80) return static_cast<char>(u);
  for (int i = 0; i < 128; ++i) {
    if (kHigh[i] == u && u != 0) return static_cast<char>(0x80 + i);
  }
  return std::nullopt;
}

// Strict UTF-8: the shortest form only, no surrogates, at most U+10FFFF.
std::optional<std::string> ReferenceToCp1251(const std::string& utf8) {
  std::string out;
  for (size_t i = 0; i < utf8.size();) {
    const auto lead = static_cast<unsigned char>(utf8[i]);
    size_t extra;
    char32_t u, least;
    if (lead < 0x80) {
      extra = 0, u = lead, least = 0;
    } else if (lead >= 0xC0 && lead < 0xE0) {
      extra = 1, u = lead & 0x1F, least = 0x80;
    } else if (lead >= 0xE0 && lead < 0xF0) {
      extra = 2, u = lead & 0x0F, least = 0x800;
    } else if (lead >= 0xF0 && lead < 0xF8) {
      extra = 3, u = lead & 0x07, least = 0x10000;
    } else {
      return std::nullopt;
    }
    if (i + extra >= utf8.size() && extra > 0) return std::nullopt;  // cut short
    for (size_t k = 1; k <= extra; ++k) {
      const auto c = static_cast<unsigned char>(utf8[i + k]);
      if ((c & 0xC0) != 0x80) return std::nullopt;
      u = u << 6 | (c & 0x3F);
    }
    if (u < least || (u >= 0xD800 && u <= 0xDFFF) || u > 0x10FFFF) return std::nullopt;
    const std::optional<char> byte = ByteOf(u);
    if (!byte) return std::nullopt;
    out += *byte;
    i += extra + 1;
  }
  return out;
}

void AppendUtf8(std::string& out, char32_t u) {
  if (u < 0x80) {
    out += static_cast<char>(u);
  } else if (u < 0x800) {
    out += static_cast<char>(0xC0 | u >> 6);
    out += static_cast<char>(0x80 | (u & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | u >> 12);
    out += static_cast<char>(0x80 | (u >> 6 & 0x3F));
    out += static_cast<char>(0x80 | (u & 0x3F));
  }
}

// 0x98 shows as U+FFFD, so that every byte is a visible character.
std::string ReferenceToUtf8(const std::string& cp1251) {
  std::string out;
  for (char c : cp1251) {
    const auto b = static_cast<unsigned char>(c);
    AppendUtf8(out, b < 0x80 ? b : kHigh[b - 0x80] != 0 ? kHigh[b - 0x80] : 0xFFFD);
  }
  return out;
}

std::string Shown(const std::optional<std::string>& text) {
  return text ? Shown(*text) : std::string("refused");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace k19;
  const std::string bytes(reinterpret_cast<const char*>(data), size);

  // The bytes as a Windows-1251 text: to UTF-8 and back.
  const std::string utf8 = Cp1251ToUtf8(bytes);
  K19_REQUIRE(utf8 == ReferenceToUtf8(bytes), Shown(bytes) + " gives " + Shown(utf8));
  const std::optional<std::string> back = Utf8ToCp1251(utf8);
  const bool unassigned = bytes.find('\x98') != std::string::npos;
  K19_REQUIRE(unassigned ? !back : back == bytes, Shown(bytes) + " comes back " + Shown(back));

  // The bytes as a UTF-8 name.
  const std::optional<std::string> cp1251 = Utf8ToCp1251(bytes);
  const std::optional<std::string> expected = ReferenceToCp1251(bytes);
  K19_REQUIRE(cp1251 == expected,
              Shown(bytes) + " gives " + Shown(cp1251) + ", strict UTF-8 " + Shown(expected));
  if (cp1251) {
    K19_REQUIRE(Cp1251ToUtf8(*cp1251) == bytes, Shown(bytes) + " does not come back");
    K19_REQUIRE(W(bytes) == *cp1251, Shown(bytes) + " as a literal " + Shown(W(bytes)));
  }

  // The case-insensitive key: a lower-case letter stays as it is.
  for (char c : bytes) {
    K19_REQUIRE(Cp1251ToLower(Cp1251ToLower(c)) == Cp1251ToLower(c), Shown(std::string(1, c)));
  }
  return 0;
}
