// Windows-1251 <-> UTF-8 conversion by table: 0x00-0x7F is ASCII, 0x80-0xFF
// come from the code page's published mapping.
#include "platform/cp1251.h"

#include <array>
#include <cstdint>
#include <unordered_map>

namespace k19 {
namespace {

// Unicode code points of the bytes 0x80..0xFF.
constexpr std::array<char32_t, 128> kHigh = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021,  // 80
    0x20AC, 0x2030, 0x0409, 0x2039, 0x040A, 0x040C, 0x040B, 0x040F,  // 88
    0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90
    0xFFFD, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F,  // 98
    0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7,  // A0
    0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407,  // A8
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7,  // B0
    0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457,  // B8
};

char32_t ToUnicode(unsigned char b) {
  if (b < 0x80) return b;
  if (b >= 0xC0) return 0x0410 + (b - 0xC0);  // А..я are contiguous in both
  return kHigh[b - 0x80];
}

const std::unordered_map<char32_t, unsigned char>& ReverseTable() {
  static const auto table = [] {
    std::unordered_map<char32_t, unsigned char> t;
    for (int b = 0x80; b <= 0xFF; ++b) {
      char32_t u = ToUnicode(static_cast<unsigned char>(b));
      if (u != 0xFFFD) t.emplace(u, static_cast<unsigned char>(b));
    }
    return t;
  }();
  return table;
}

void AppendUtf8(std::string& out, char32_t u) {
  if (u < 0x80) {
    out += static_cast<char>(u);
  } else if (u < 0x800) {
    out += static_cast<char>(0xC0 | (u >> 6));
    out += static_cast<char>(0x80 | (u & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (u >> 12));
    out += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (u & 0x3F));
  }
}

// Decodes one UTF-8 sequence at s[i]; returns false on a malformed sequence.
// An overlong form ("A" as C1 81), a surrogate or a code point above U+10FFFF
// is malformed too: taken at its value, a second spelling of a name would
// stand for the first.
bool NextCodePoint(std::string_view s, size_t& i, char32_t& u) {
  auto b = static_cast<unsigned char>(s[i]);
  size_t extra = 0;
  char32_t least = 0;  // the smallest code point that needs this many bytes
  if (b < 0x80) {
    u = b;
  } else if ((b & 0xE0) == 0xC0) {
    u = b & 0x1F;
    extra = 1;
    least = 0x80;
  } else if ((b & 0xF0) == 0xE0) {
    u = b & 0x0F;
    extra = 2;
    least = 0x800;
  } else if ((b & 0xF8) == 0xF0) {
    u = b & 0x07;
    extra = 3;
    least = 0x10000;
  } else {
    return false;
  }
  if (i + extra >= s.size() && extra > 0) return false;
  for (size_t k = 1; k <= extra; ++k) {
    auto c = static_cast<unsigned char>(s[i + k]);
    if ((c & 0xC0) != 0x80) return false;
    u = (u << 6) | (c & 0x3F);
  }
  if (u < least || (u >= 0xD800 && u <= 0xDFFF) || u > 0x10FFFF) return false;
  i += extra + 1;
  return true;
}

}  // namespace

std::string Cp1251ToUtf8(std::string_view cp1251) {
  std::string out;
  out.reserve(cp1251.size() * 2);
  for (char c : cp1251) AppendUtf8(out, ToUnicode(static_cast<unsigned char>(c)));
  return out;
}

std::optional<std::string> Utf8ToCp1251(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  const auto& reverse = ReverseTable();
  for (size_t i = 0; i < utf8.size();) {
    char32_t u = 0;
    if (!NextCodePoint(utf8, i, u)) return std::nullopt;
    if (u < 0x80) {
      out += static_cast<char>(u);
    } else if (u >= 0x0410 && u <= 0x044F) {
      out += static_cast<char>(0xC0 + (u - 0x0410));
    } else {
      auto it = reverse.find(u);
      if (it == reverse.end()) return std::nullopt;
      out += static_cast<char>(it->second);
    }
  }
  return out;
}

std::string W(std::string_view utf8) {
  if (auto converted = Utf8ToCp1251(utf8)) return *converted;
  std::string out;
  for (size_t i = 0; i < utf8.size();) {
    char32_t u = 0;
    size_t before = i;
    if (!NextCodePoint(utf8, i, u)) {
      i = before + 1;
      out += '?';
      continue;
    }
    auto one = Utf8ToCp1251(utf8.substr(before, i - before));
    out += one ? *one : std::string("?");
  }
  return out;
}

char Cp1251ToLower(char c) {
  static const std::array<unsigned char, 256> kLower = [] {
    // Capitals outside the contiguous A..Z and А..Я blocks (Ukrainian,
    // Belarusian and Serbian letters, Ё) with their small letters.
    constexpr unsigned char kScattered[][2] = {
        {0x80, 0x90}, {0x81, 0x83}, {0x8A, 0x9A}, {0x8C, 0x9C}, {0x8D, 0x9D},
        {0x8E, 0x9E}, {0x8F, 0x9F}, {0xA1, 0xA2}, {0xA3, 0xBC}, {0xA5, 0xB4},
        {0xA8, 0xB8}, {0xAA, 0xBA}, {0xAF, 0xBF}, {0xB2, 0xB3}, {0xBD, 0xBE},
    };
    std::array<unsigned char, 256> t{};
    for (size_t b = 0; b < 256; ++b) t[b] = static_cast<unsigned char>(b);
    for (size_t b = 'A'; b <= 'Z'; ++b) t[b] = static_cast<unsigned char>(b + 32);
    for (size_t b = 0xC0; b <= 0xDF; ++b) t[b] = static_cast<unsigned char>(b + 32);
    for (const auto& pair : kScattered) t[pair[0]] = pair[1];
    return t;
  }();
  return static_cast<char>(kLower[static_cast<unsigned char>(c)]);
}

}  // namespace k19
