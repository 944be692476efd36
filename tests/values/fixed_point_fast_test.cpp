// The catalogue's fast fixed-point forms against the reference applied to the
// same extended value, for every (scale, precision, decimals) the catalogue
// uses, with '.' and ','. K19_VALUE_SAMPLES sets the pseudo-random inputs per
// form and parameter set (default 1000000; each brings several inputs):
//   K19_VALUE_SAMPLES=100000000 build-fast/bin/test_archive
//   --gtest_filter='FixedPointFast*'
#include "values/fixed_point_fast.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <string>

#include "values/fixed_point.h"

namespace k19 {
namespace {

// The defining computations, written out here rather than taken from the code
// under test.
constexpr long double kFactors[5] = {1.0L, 0.1L, 0.01L, 0.001L, 0.0001L};
// Declared as a double, so every reference below subtracts the double nearest 273.15 rather than
// the exact decimal. The kelvin-float worked cases depend on that difference.
constexpr double kZeroCelsius = 273.15;

// An unset variable gives 1000000. Text that strtoull cannot read gives 0, and then every sampled
// loop runs no iterations.
uint64_t Samples() {
  const char* text = std::getenv("K19_VALUE_SAMPLES");
  return text != nullptr ? std::strtoull(text, nullptr, 10) : 1000000;
}

// Even indices get '.' and odd ones ','. A loop that passes its counter therefore checks both
// separators, each on half of its inputs.
char SeparatorFor(uint64_t i) { return (i & 1) != 0 ? ',' : '.'; }

struct Format {
  int precision;
  int decimals;
};

// Tag added to failure messages. For example, {8, 2} with ',' gives "P 8 D 2 sep ,".
std::string Describe(Format f, char sep) {
  return "P " + std::to_string(f.precision) + " D " + std::to_string(f.decimals) + " sep " +
         std::string(1, sep);
}

// memcpy copies the 32 bits without a pointer cast, so any encoding can be built, including INF,
// NaN and subnormals.
float FloatFromBits(uint32_t bits) {
  float f;
  std::memcpy(&f, &bits, sizeof f);
  return f;
}

// Gives the exact bits of a failing float, so its message names one value that cannot be misread.
uint32_t BitsOf(float f) {
  uint32_t bits;
  std::memcpy(&bits, &f, sizeof bits);
  return bits;
}

// A word of random magnitude: every decade gets its share.
uint32_t RandomWord(std::mt19937_64& random) {
  // The low five bits pick a width from 1 to 32, and the shift drops them so that the value does
  // not reuse those bits. The mask keeps width bits: bits % 32 == 3 gives width 4 and a word from
  // 0 to 15.
  const uint64_t bits = random();
  const int width = 1 + static_cast<int>(bits % 32);
  return static_cast<uint32_t>((bits >> 5) & ((1ull << width) - 1));
}

// ---------------------------------------------------------------- scaled words

struct ScaledCase {
  // Index into kFactors, so the word stands for word × 10^-scale. With scale 3, 12345 means
  // 12.345.
  int scale;
  Format format;
};

// Qmin, Qmax, C imp, compressibility, Hmax (edit); pressure, flow (error).
constexpr ScaledCase kScaledCases[] = {
    {3, {8, 2}}, {3, {8, 1}}, {3, {8, 3}}, {4, {8, 5}}, {1, {8, 2}}, {4, {8, 4}},
};

// The reference gets word × factor in long double. The ASSERT only leaves this helper, so callers
// test HasFatalFailure to stop.
void CheckScaled(uint32_t word, int scale, Format f, char sep) {
  std::string fast;
  AppendScaledWord(fast, word, scale, f.precision, f.decimals, sep);
  const long double value = static_cast<long double>(word) * kFactors[scale];
  ASSERT_EQ(fast, FixedPointText(value, f.precision, f.decimals, sep))
      << "word " << word << " scale " << scale << " " << Describe(f, sep);
}

// Windows of words where a text changes its form, drops a digit or carries.
const uint32_t kWordEdges[] = {0,         10,        100,         1000,       10000,   100000,
                               1000000,   10000000,  100000000,   1000000000, 9999995, 99999995,
                               999999995, 999999950, 4294967295u, 2147483648u};

// Checks every word within 5000 of each edge, both separators, for each catalogue case. The window
// is computed in 64 bits so that the top edge, 4294967295, cannot wrap.
TEST(FixedPointFastAgreement, ScaledWordsAroundTheEdges) {
  for (const ScaledCase& c : kScaledCases) {
    for (uint32_t edge : kWordEdges) {
      // An edge of 5000 or less starts its window at 0 rather than underflowing.
      const uint64_t from = edge > 5000 ? edge - 5000 : 0;
      const uint64_t to = std::min<uint64_t>(uint64_t{edge} + 5000, 4294967295u);
      for (uint64_t w = from; w <= to; ++w) {
        for (char sep : {'.', ','}) {
          CheckScaled(static_cast<uint32_t>(w), c.scale, c.format, sep);
          // Stops at the first mismatch instead of reporting thousands more from the same window.
          if (HasFatalFailure()) return;
        }
      }
    }
  }
}

TEST(FixedPointFastAgreement, ScaledWordsSample) {
  const uint64_t samples = Samples();
  for (const ScaledCase& c : kScaledCases) {
    // Reseeded for each case, so every case sees the same input sequence.
    std::mt19937_64 random(20260702);
    for (uint64_t i = 0; i < samples; ++i) {
      const char sep = SeparatorFor(i);
      // Uniform words are nearly all large. RandomWord, on the next line, adds the small
      // magnitudes.
      const uint32_t any = static_cast<uint32_t>(random());
      CheckScaled(any, c.scale, c.format, sep);
      CheckScaled(RandomWord(random), c.scale, c.format, sep);
      // Exact decimal ties at the last kept digit, whichever place the precision leaves.
      CheckScaled(any - any % 10 + 5, c.scale, c.format, sep);
      // Rounds down to a multiple of 100 and adds 50, e.g. 12345 gives 12350. The largest result,
      // 4294967250, still fits in 32 bits, as does 4294967295 for the tie at 5.
      CheckScaled(any - any % 100 + 50, c.scale, c.format, sep);
      if (HasFatalFailure()) return;
    }
  }
}

// Any scale the factors cover, any precision and decimals the fast path takes.
TEST(FixedPointFastAgreement, ScaledWordsOtherFormats) {
  // Seeded with a constant, so a failing input recurs on every run. This test takes a quarter of
  // the samples.
  std::mt19937_64 random(7);
  const uint64_t samples = Samples() / 4;
  for (uint64_t i = 0; i < samples; ++i) {
    // Scale spans all five factors, precision runs from 1 to 17, and decimals from 0 to the
    // precision.
    const int scale = static_cast<int>(random() % 5);
    const int precision = 1 + static_cast<int>(random() % 17);
    const Format f{precision, static_cast<int>(random() % (precision + 1))};
    const uint32_t word = RandomWord(random);
    CheckScaled(word, scale, f, SeparatorFor(i));
    // A word below 10 becomes 5. The i + 1 gives this check the other separator.
    CheckScaled(word - word % 10 + 5, scale, f, SeparatorFor(i + 1));
    if (HasFatalFailure()) return;
  }
}

// ------------------------------------------------- hundredths of a kelvin word

void CheckKelvinWord(uint32_t word, Format f, char sep) {
  std::string fast;
  AppendKelvinWordInCelsius(fast, word, f.precision, f.decimals, sep);
  // Hundredths of a kelvin, so word 29315 gives 293.15 − 273.15 = 20.00.
  const long double value =
      static_cast<long double>(word) * 0.01L - static_cast<long double>(kZeroCelsius);
  ASSERT_EQ(fast, FixedPointText(value, f.precision, f.decimals, sep))
      << "word " << word << " " << Describe(f, sep);
}

// The catalogue's form first; the others border on where the fast path stops.
constexpr Format kKelvinWordFormats[] = {{8, 2}, {9, 2}, {10, 2}, {17, 2}, {8, 1}, {7, 2}};

// Covers every Celsius value from −273.15 to 19726.84 in hundredths, in the catalogue's form.
TEST(FixedPointFastAgreement, KelvinWordsEveryWordBelowTwoMillion) {
  for (uint32_t word = 0; word < 2000000; ++word) {
    CheckKelvinWord(word, kKelvinWordFormats[0], SeparatorFor(word));
    if (HasFatalFailure()) return;
  }
}

TEST(FixedPointFastAgreement, KelvinWordsSample) {
  const uint64_t samples = Samples();
  for (const Format& f : kKelvinWordFormats) {
    std::mt19937_64 random(20260703);
    // The precision-8 forms get the full count. The bordering precisions get a sixteenth.
    const uint64_t count = f.precision == 8 ? samples : samples / 16;
    for (uint64_t i = 0; i < count; ++i) {
      const char sep = SeparatorFor(i);
      const uint32_t any = static_cast<uint32_t>(random());
      CheckKelvinWord(any, f, sep);
      CheckKelvinWord(RandomWord(random), f, sep);
      // c = word - 27315 ending in 5 or 50: ties once the precision drops hundredths.
      const uint32_t c5 = static_cast<uint32_t>((random() % 429000000) * 10 + 5);
      CheckKelvinWord(c5 + 27315, f, sep);
      const uint32_t c50 = static_cast<uint32_t>((random() % 42900000) * 100 + 50);
      CheckKelvinWord(c50 + 27315, f, sep);
      if (HasFatalFailure()) return;
    }
    // Edges shifted by 27315, so they fall on Celsius hundredths near 0, 10, 100 and so on. Words
    // outside 32 bits near the top edge are skipped.
    for (uint32_t edge : kWordEdges) {
      for (int64_t d = -2000; d <= 2000; ++d) {
        const int64_t w = int64_t{edge} + 27315 + d;
        if (w < 0 || w > 4294967295) continue;
        // Converting a negative d keeps its parity, so the separators still alternate.
        CheckKelvinWord(static_cast<uint32_t>(w), f, SeparatorFor(static_cast<uint64_t>(d)));
        if (HasFatalFailure()) return;
      }
    }
  }
}

// ----------------------------------------------------------------------- floats

// KT, KP, KTP, K1, K2; A, B, C, Zc; pulses, Pmin, Pmax, sensor Pmax; Xa, Xy, Pa; Ro.
constexpr Format kFloatFormats[] = {{10, 6}, {8, 6}, {8, 3}, {8, 4}, {8, 5}};

// The same float goes unchanged to the fast form and to the reference.
void CheckFloat(float value, Format f, char sep) {
  std::string fast;
  AppendFloatFixed(fast, value, f.precision, f.decimals, sep);
  ASSERT_EQ(fast, FixedPointText(value, f.precision, f.decimals, sep))
      << "float bits 0x" << std::hex << BitsOf(value) << std::dec << " " << Describe(f, sep);
}

// Floats around the inputs of interest: itself and its neighbours.
template <typename Check>
void WithNeighbours(float value, Check check) {
  // One neighbour lies above and one below, so an exact tie is bracketed by values that must round
  // apart.
  check(value);
  check(std::nextafter(value, std::numeric_limits<float>::infinity()));
  check(std::nextafter(value, -std::numeric_limits<float>::infinity()));
}

// Random floats of every kind: any bits (INF and NAN too), plausible settings,
// log-uniform magnitudes from 2^-40 to 2^60, and few-bit fractions m / 2^j,
// which hold every exact tie (odd multiples of 2^-(kept decimals + 1)).
template <typename Check>
void RandomFloats(std::mt19937_64& random, Check check) {
  // Any bit pattern, so NaN, INF, subnormals and negative zero all turn up.
  check(FloatFromBits(static_cast<uint32_t>(random())));
  std::uniform_real_distribution<float> plausible(-1000.0f, 1000.0f);
  check(plausible(random));
  // A biased exponent of 87 to 186 gives magnitudes from 2^-40 up to just under 2^60. The mask
  // keeps the sign bit and the mantissa and clears the exponent field, which is then ORed in.
  const int exponent = 87 + static_cast<int>(random() % 100);
  check(FloatFromBits(static_cast<uint32_t>(exponent) << 23 |
                      static_cast<uint32_t>(random() & 0x807FFFFF)));
  // At most 24 bits, so m converts to float exactly.
  const int width = 1 + static_cast<int>(random() % 24);
  const auto m = static_cast<int64_t>(random() & ((1ull << width) - 1));
  const int j = static_cast<int>(random() % 12);
  // ldexp by −j with j up to 11 is exact. For example m = 33 and j = 4 give 2.0625, a tie at three
  // decimals.
  const float fraction = std::ldexp(static_cast<float>((random() & 1) != 0 ? -m : m), -j);
  WithNeighbours(fraction, check);
}

// Reseeded for each format, so every format sees the same floats.
TEST(FixedPointFastAgreement, FloatsOfEveryKind) {
  const uint64_t samples = Samples();
  for (const Format& f : kFloatFormats) {
    std::mt19937_64 random(20260704);
    for (uint64_t i = 0; i < samples; ++i) {
      RandomFloats(random, [&](float v) { CheckFloat(v, f, SeparatorFor(i)); });
      if (HasFatalFailure()) return;
    }
  }
}

TEST(FixedPointFastAgreement, FloatsAtTheirEdges) {
  const float edges[] = {0.0f,
                         -0.0f,
                         1e-7f,
                         5e-7f,
                         1.0f,
                         100.0f,
                         1000.0f,
                         1e4f,
                         1e5f,
                         1e6f,
                         1e7f,
                         1e8f,
                         1e9f,
                         1e10f,
                         1e11f,
                         1.6e7f,
                         9.9e15f,
                         2e16f,
                         1e30f,
                         1.17549435e-38f,
                         1.4e-45f,
                         std::numeric_limits<float>::infinity(),
                         std::numeric_limits<float>::quiet_NaN()};
  for (const Format& f : kFloatFormats) {
    for (float edge : edges) {
      // Both signs of each edge. For 0 these are 0 and −0.
      for (float start : {edge, -edge}) {
        float v = start;
        // Walks 2000 floats away from zero. From INF the walk stays at INF, and from NaN it stays
        // NaN.
        for (int i = 0; i < 2000; ++i) {
          CheckFloat(v, f, SeparatorFor(static_cast<uint64_t>(i)));
          if (HasFatalFailure()) return;
          // signbit sees −0, so the walk from −0 runs through the negative subnormals.
          v = std::nextafter(v, std::signbit(start) ? -INFINITY : INFINITY);
        }
        v = start;
        // Walks 2000 floats toward zero. Once zero is reached, nextafter keeps returning it.
        for (int i = 0; i < 2000; ++i) {
          CheckFloat(v, f, SeparatorFor(static_cast<uint64_t>(i)));
          if (HasFatalFailure()) return;
          v = std::nextafter(v, 0.0f);
        }
      }
    }
  }
}

// --------------------------------------------------------- floats in kelvin

// Tmin, Tmax; Ta.
constexpr Format kKelvinFloatFormats[] = {{8, 1}, {8, 2}};

void CheckKelvinFloat(float kelvin, Format f, char sep) {
  std::string fast;
  AppendFloatKelvinInCelsius(fast, kelvin, f.precision, f.decimals, sep);
  const long double value =
      static_cast<long double>(kelvin) - static_cast<long double>(kZeroCelsius);
  ASSERT_EQ(fast, FixedPointText(value, f.precision, f.decimals, sep))
      << "float bits 0x" << std::hex << BitsOf(kelvin) << std::dec << " " << Describe(f, sep);
}

TEST(FixedPointFastAgreement, KelvinFloatsOfEveryKind) {
  const uint64_t samples = Samples();
  for (const Format& f : kKelvinFloatFormats) {
    std::mt19937_64 random(20260705);
    std::uniform_real_distribution<double> celsius(-273.15, 1000.0);
    // One step at the kept decimals: 0.1 for one decimal, 0.01 for two.
    const double unit = std::pow(10.0, -f.decimals);
    for (uint64_t i = 0; i < samples; ++i) {
      const char sep = SeparatorFor(i);
      RandomFloats(random, [&](float v) { CheckKelvinFloat(v, f, sep); });
      // The floats nearest to a tie of the Celsius value, and their neighbours.
      const double tie = (std::floor(celsius(random) / unit) + 0.5) * unit;
      // The sum converted to float lands on the float nearest that kelvin value, and its
      // neighbours straddle the Celsius tie.
      WithNeighbours(static_cast<float>(tie + kZeroCelsius),
                     [&](float v) { CheckKelvinFloat(v, f, sep); });
      if (HasFatalFailure()) return;
    }
  }
}

TEST(FixedPointFastAgreement, KelvinFloatsAtTheirEdges) {
  // Among them 2^-57, 2^-56, the distance of the double 273.15 below 273.15,
  // 2^-21, 2^-20 and 2^19.
  const float edges[] = {0.0f,
                         -0.0f,
                         1.4e-45f,
                         1.17549435e-38f,
                         6.9388939e-18f,
                         1.3877788e-17f,
                         2.2737368e-14f,
                         4.7683716e-7f,
                         9.5367432e-7f,
                         1.0f,
                         273.15f,
                         273.1f,
                         273.2f,
                         1000.0f,
                         524288.0f,
                         1e6f,
                         1e8f,
                         1e9f,
                         1e30f,
                         std::numeric_limits<float>::infinity(),
                         std::numeric_limits<float>::quiet_NaN()};
  for (const Format& f : kKelvinFloatFormats) {
    for (float edge : edges) {
      for (float start : {edge, -edge}) {
        float v = start;
        for (int i = 0; i < 2000; ++i) {
          CheckKelvinFloat(v, f, SeparatorFor(static_cast<uint64_t>(i)));
          if (HasFatalFailure()) return;
          v = std::nextafter(v, std::signbit(start) ? -INFINITY : INFINITY);
        }
        v = start;
        for (int i = 0; i < 2000; ++i) {
          CheckKelvinFloat(v, f, SeparatorFor(static_cast<uint64_t>(i)));
          if (HasFatalFailure()) return;
          v = std::nextafter(v, 0.0f);
        }
      }
    }
  }
}

// Any precision and decimals the fast paths take, where more of the digits show.
TEST(FixedPointFastAgreement, FloatsInOtherFormats) {
  std::mt19937_64 random(20260707);
  const uint64_t samples = Samples() / 4;
  for (uint64_t i = 0; i < samples; ++i) {
    // Both the plain and the kelvin forms see the same random floats under one random format.
    const int precision = 1 + static_cast<int>(random() % 17);
    const Format f{precision, static_cast<int>(random() % (precision + 1))};
    const char sep = SeparatorFor(i);
    RandomFloats(random, [&](float v) {
      CheckFloat(v, f, sep);
      CheckKelvinFloat(v, f, sep);
    });
    // Biased exponents of 37 to 110 give kelvin magnitudes from 2^-90 to just under 2^-16, tiny
    // additions to −273.15.
    const int exponent = 37 + static_cast<int>(random() % 74);
    CheckKelvinFloat(FloatFromBits(static_cast<uint32_t>(exponent) << 23 |
                                   static_cast<uint32_t>(random() & 0x807FFFFF)),
                     f, sep);
    if (HasFatalFailure()) return;
  }
}

// ----------------------------------------------------------- binary fractions

void CheckBinary(bool negative, uint64_t magnitude, int shift, Format f, char sep) {
  std::string fast;
  AppendBinaryFraction(fast, negative, magnitude, shift, f.precision, f.decimals, sep);
  // magnitude × 2^-shift; the sign is applied afterwards, as the fast form takes it separately.
  const long double value = std::ldexp(static_cast<long double>(magnitude), -shift);
  ASSERT_EQ(fast, FixedPointText(negative ? -value : value, f.precision, f.decimals, sep))
      << (negative ? "-" : "") << magnitude << " / 2^" << shift << " " << Describe(f, sep);
}

TEST(FixedPointFastAgreement, FineTimeCorrectionEveryLowWord) {
  // Every signed 16-bit count. For example, 41 gives 41000 / 4096 = 10.009765625, which shows as
  // "10.01".
  for (int ticks = -32768; ticks < 32768; ++ticks) {
    for (char sep : {'.', ','}) {
      CheckBinary(ticks < 0, static_cast<uint64_t>(std::abs(ticks)) * 1000, 12, {8, 2}, sep);
      if (HasFatalFailure()) return;
    }
  }
}

// Full 64-bit magnitudes, where the tie margin decides most often.
TEST(FixedPointFastAgreement, BinaryFractionsOfEveryWidth) {
  std::mt19937_64 random(20260706);
  const uint64_t samples = Samples();
  for (uint64_t i = 0; i < samples; ++i) {
    const int precision = 1 + static_cast<int>(random() % 17);
    const Format f{precision, static_cast<int>(random() % (precision + 1))};
    const int width = 1 + static_cast<int>(random() % 64);
    // Width 64 takes the whole draw, because shifting 1ull by 64 is undefined.
    const uint64_t magnitude = width == 64 ? random() : random() & ((1ull << width) - 1);
    // Shifts from 0 to 139, so the value runs from whole 64-bit numbers down to far below the kept
    // decimals.
    const int shift = static_cast<int>(random() % 140);
    CheckBinary((random() & 1) != 0, magnitude, shift, f, SeparatorFor(i));
    if (HasFatalFailure()) return;
  }
}

// ------------------------------------------------------ worked cases, literal

TEST(FixedPointFast, WorkedCases) {
  struct Case {
    std::string actual;
    const char* expected;
  };
  // Each helper appends to a fresh string, so a case sees only its own text.
  const auto scaled = [](uint32_t w, int scale, int p, int d, char sep) {
    std::string s;
    AppendScaledWord(s, w, scale, p, d, sep);
    return s;
  };
  const auto kelvinWord = [](uint32_t w, char sep) {
    std::string s;
    AppendKelvinWordInCelsius(s, w, 8, 2, sep);
    return s;
  };
  const auto kelvinFloat = [](float k, int d) {
    std::string s;
    AppendFloatKelvinInCelsius(s, k, 8, d, '.');
    return s;
  };
  const auto floatText = [](float v, int p, int d) {
    std::string s;
    AppendFloatFixed(s, v, p, d, '.');
    return s;
  };
  // Literal expectations. For example, 4294967295 at scale 1 is 429496729.5, more than eight
  // significant digits, so it shows as 4,2949673E8.
  const Case cases[] = {
      {scaled(12345, 3, 8, 2, '.'), "12.35"},  // a tie of the exact decimal, away from zero
      {scaled(12345, 3, 8, 1, ','), "12,3"},
      {scaled(5, 3, 8, 2, '.'), "0.01"},
      {scaled(4, 3, 8, 2, '.'), "0.00"},
      {scaled(0, 4, 8, 5, '.'), "0.00000"},
      {scaled(4294967295u, 4, 8, 4, '.'), "429496.7300"},
      {scaled(4294967295u, 1, 8, 2, ','), "4,2949673E8"},
      {scaled(999999995u, 1, 8, 2, '.'), "1E8"},
      {scaled(1000000000u, 1, 8, 2, '.'), "1E8"},
      {scaled(1234567850u, 3, 8, 3, '.'), "1234567.900"},
      {kelvinWord(0, '.'), "-273.15"},
      {kelvinWord(27315, '.'), "0.00"},
      {kelvinWord(27314, ','), "-0,01"},
      {kelvinWord(29315, '.'), "20.00"},
      {kelvinWord(4294967295u, '.'), "42949400.00"},
      {kelvinFloat(0.0f, 1), "-273.1"},  // the double 273.15 is below 273.15
      {kelvinFloat(0.0f, 2), "-273.15"},
      {kelvinFloat(293.15f, 1), "20.0"},
      {kelvinFloat(273.15f, 2), "0.00"},
      {floatText(0.9976543f, 8, 6), "0.997654"},
      {floatText(12345.678f, 10, 6), "12345.677730"},
      {floatText(12345.678f, 8, 6), "12345.678000"},
      {floatText(2.0625f, 8, 3), "2.063"},  // an exact tie of the float, away from zero
      {floatText(-2.0625f, 8, 3), "-2.063"},
      {floatText(1e10f, 10, 6), "1E10"},
      {floatText(-0.0f, 8, 6), "0.000000"},
  };
  // EXPECT rather than ASSERT, so every wrong case is reported in one run.
  for (const Case& c : cases) EXPECT_EQ(c.actual, c.expected);
}

}  // namespace
}  // namespace k19
