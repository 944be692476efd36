// Fast forms of the fixed-point rule for the values of the event catalogue:
// each writes the bytes AppendFixedPoint writes for the same extended value.
#pragma once

#include <cstdint>
#include <string>

namespace k19 {

// 0 K in degrees Celsius, as the firmware's double constant (a hair below 273.15).
constexpr double kZeroCelsiusInKelvin = 273.15;

// word × 10^-scale in extended precision, the factor being the extended constant
// nearest 10^-scale (0.1L, 0.01L, ...). scale is 0 to 4.
long double ScaledWordValue(uint32_t word, int scale);

// AppendFixedPoint(out, ScaledWordValue(word, scale), precision, decimals, sep).
void AppendScaledWord(std::string& out, uint32_t word, int scale, int precision, int decimals,
                      char sep);

// A word of hundredths of a kelvin in degrees Celsius: AppendFixedPoint(out,
// ScaledWordValue(word, 2) - (long double)kZeroCelsiusInKelvin, precision, decimals, sep).
void AppendKelvinWordInCelsius(std::string& out, uint32_t word, int precision, int decimals,
                               char sep);

// AppendFixedPoint(out, (long double)value, precision, decimals, sep).
void AppendFloatFixed(std::string& out, float value, int precision, int decimals, char sep);

// A float in kelvin shown in degrees Celsius: AppendFixedPoint(out,
// (long double)kelvin - (long double)kZeroCelsiusInKelvin, precision, decimals, sep).
void AppendFloatKelvinInCelsius(std::string& out, float kelvin, int precision, int decimals,
                                char sep);

// ±magnitude / 2^shift (exact in extended): AppendFixedPoint of that value.
void AppendBinaryFraction(std::string& out, bool negative, uint64_t magnitude, int shift,
                          int precision, int decimals, char sep);

}  // namespace k19
