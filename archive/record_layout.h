// Byte layouts of the archive records (little-endian, packed, no file header)
// as named offsets, and the v4x scrambling of each kind.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/little_endian.h"
#include "values/temp_press_word.h"  // the word at the *TempPress offsets

namespace k19 {

// Day archive, v4x layout: the first eight words are scrambled with the serial.
constexpr size_t kDayV4xSize = 52;
constexpr size_t kDayV4xNumber = 0;
constexpr size_t kDayV4xTime = 4;
constexpr size_t kDayV4xVkGlobal = 8;
constexpr size_t kDayV4xVwGlobal = 12;
constexpr size_t kDayV4xVcGlobal = 16;
constexpr size_t kDayV4xAwGlobal = 20;
constexpr size_t kDayV4xAcGlobal = 24;
constexpr size_t kDayV4xTempPress = 28;
constexpr size_t kDayV4xScrambledWords = 8;

// Hour archive, v4x layout: as the day record, plus the compressibility factor,
// a float stored plain after the eight scrambled words.
constexpr size_t kHourV4xSize = 38;
constexpr size_t kHourV4xNumber = 0;
constexpr size_t kHourV4xTime = 4;
constexpr size_t kHourV4xVkGlobal = 8;
constexpr size_t kHourV4xVwGlobal = 12;
constexpr size_t kHourV4xVcGlobal = 16;
constexpr size_t kHourV4xAwGlobal = 20;
constexpr size_t kHourV4xAcGlobal = 24;
constexpr size_t kHourV4xTempPress = 28;
constexpr size_t kHourV4xK = 32;

// Day archive, v3x layout (never scrambled).
constexpr size_t kDayV3xSize = 58;
constexpr size_t kDayV3xTime = 0;
constexpr size_t kDayV3xVkGlobal = 8;
constexpr size_t kDayV3xVkDelta = 12;
constexpr size_t kDayV3xVwDelta = 16;
constexpr size_t kDayV3xVcDelta = 20;
constexpr size_t kDayV3xAwDelta = 24;  // 0.001 m³ units
constexpr size_t kDayV3xAcDelta = 28;  // 0.001 m³ units
constexpr size_t kDayV3xTempPress = 32;
constexpr size_t kDayV3xNumber = 54;

// Hour archive, v3x layout (never scrambled).
constexpr size_t kHourV3xSize = 36;
constexpr size_t kHourV3xTime = 0;
constexpr size_t kHourV3xVkGlobal = 4;
constexpr size_t kHourV3xVwGlobal = 8;
constexpr size_t kHourV3xVcGlobal = 12;
constexpr size_t kHourV3xAwDelta = 16;  // 0.001 m³ units
constexpr size_t kHourV3xAcDelta = 20;  // 0.001 m³ units
constexpr size_t kHourV3xTempPress = 24;
constexpr size_t kHourV3xK = 28;
constexpr size_t kHourV3xNumber = 32;

// Error archive, v4x layout: words 0, 4, 8 and 18 XOR the serial, bytes 12
// and 13 XOR its low byte, bytes 14..17 stored plain.
constexpr size_t kErrorV4xSize = 22;
constexpr size_t kErrorV4xNumber = 0;
constexpr size_t kErrorV4xTime = 4;
constexpr size_t kErrorV4xValue = 8;
constexpr size_t kErrorV4xCode = 12;
constexpr size_t kErrorV4xByte13 = 13;
constexpr size_t kErrorV4xWord18 = 18;

// Edit archive, v4x layout: words 0, 4, 8 and 12 XOR the serial, bytes 16 and
// 17 XOR its low byte, the 16-bit word at 18 XOR its low 16 bits.
constexpr size_t kEditV4xSize = 20;
constexpr size_t kEditV4xNumber = 0;
constexpr size_t kEditV4xTime = 4;
constexpr size_t kEditV4xNew = 8;
constexpr size_t kEditV4xOld = 12;
constexpr size_t kEditV4xCode = 16;
constexpr size_t kEditV4xByte17 = 17;
constexpr size_t kEditV4xHalf18 = 18;

// Error archive, v3x layout (never scrambled).
constexpr size_t kErrorV3xSize = 30;
constexpr size_t kErrorV3xTime = 4;
constexpr size_t kErrorV3xValue = 8;
constexpr size_t kErrorV3xCode = 12;
constexpr size_t kErrorV3xNumber = 26;

// Edit archive, v3x layout (never scrambled).
constexpr size_t kEditV3xSize = 22;
constexpr size_t kEditV3xTime = 0;
constexpr size_t kEditV3xNew = 8;
constexpr size_t kEditV3xOld = 12;
constexpr size_t kEditV3xCode = 16;
constexpr size_t kEditV3xNumber = 18;

// The scrambling is its own inverse: XOR with the serial's byte pattern.
inline void XorU32(uint8_t* p, uint32_t serial) {
  p[0] ^= static_cast<uint8_t>(serial);
  p[1] ^= static_cast<uint8_t>(serial >> 8);
  p[2] ^= static_cast<uint8_t>(serial >> 16);
  p[3] ^= static_cast<uint8_t>(serial >> 24);
}

inline void XorU16(uint8_t* p, uint32_t serial) {
  p[0] ^= static_cast<uint8_t>(serial);
  p[1] ^= static_cast<uint8_t>(serial >> 8);
}

inline void XorByte(uint8_t* p, uint32_t serial) { p[0] ^= static_cast<uint8_t>(serial); }

// The v4x scrambling of each record kind, `serial` being SerialDevice as its
// 32-bit pattern. Each is its own inverse: the writer scrambles, the decoder
// descrambles with the same call.
inline void ScrambleDayHourV4x(uint8_t* record, uint32_t serial) {
  for (size_t i = 0; i < kDayV4xScrambledWords; ++i) XorU32(record + 4 * i, serial);
}

inline void ScrambleErrorV4x(uint8_t* record, uint32_t serial) {
  XorU32(record + kErrorV4xNumber, serial);
  XorU32(record + kErrorV4xTime, serial);
  XorU32(record + kErrorV4xValue, serial);
  XorByte(record + kErrorV4xCode, serial);
  XorByte(record + kErrorV4xByte13, serial);
  XorU32(record + kErrorV4xWord18, serial);
}

inline void ScrambleEditV4x(uint8_t* record, uint32_t serial) {
  XorU32(record + kEditV4xNumber, serial);
  XorU32(record + kEditV4xTime, serial);
  XorU32(record + kEditV4xNew, serial);
  XorU32(record + kEditV4xOld, serial);
  XorByte(record + kEditV4xCode, serial);
  XorByte(record + kEditV4xByte17, serial);
  XorU16(record + kEditV4xHalf18, serial);
}

}  // namespace k19
