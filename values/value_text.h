// The texts of the values stored in archive records: counts, volumes,
// temperature, pressure and the compressibility factor.
#pragma once

#include <cstdint>
#include <string>

#include "values/padding.h"

namespace k19 {

std::string ViewNumber(int32_t value);                     // decimal, width 6
std::string VOLUME1(uint32_t word, char sep);              // word × 0.1, P 8, D 1, width 10
std::string VOLUME3(uint32_t word, char sep);              // word × 0.001, P 8, D 3, width 10
std::string TemperatureInCelciy(uint32_t word, char sep);  // P 7, D 2, width 6
std::string PressureMPa(uint32_t word, char sep);          // 4 decimals, width 6
std::string CompressibilityText(float k, char sep);        // P 8, D 6, no width

void AppendViewNumber(std::string& out, int32_t value);
void AppendVOLUME1(std::string& out, uint32_t word, char sep);
void AppendVOLUME3(std::string& out, uint32_t word, char sep);
void AppendTemperatureInCelciy(std::string& out, uint32_t word, char sep);
void AppendPressureMPa(std::string& out, uint32_t word, char sep);
void AppendCompressibility(std::string& out, float k, char sep);

// The decimal text of a signed 32-bit number, no padding.
std::string NumberToText(int32_t value);

// The defining computations of the value texts above (the extended product
// stored as a double, formatted by FixedPointText, then padded). The forms
// above are fast integer paths that must give the same bytes; they fall back
// on these where integer arithmetic alone cannot decide.
namespace reference {
std::string VOLUME1(uint32_t word, char sep);
std::string VOLUME3(uint32_t word, char sep);
std::string TemperatureInCelciy(uint32_t word, char sep);
std::string CompressibilityText(float k, char sep);
}  // namespace reference

}  // namespace k19
