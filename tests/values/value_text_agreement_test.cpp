// The integer fast paths of the value texts against their defining
// computation (the stored double through the fixed-point rule), on every edge
// and a deterministic pseudo-random sample of K19_VALUE_SAMPLES inputs per
// form (default 1000000). A longer run of the same comparison:
//   K19_VALUE_SAMPLES=100000000 build-archive/bin/test_archive
//   --gtest_filter='ValueTextAgreement.*'
// With K19_VALUE_SAMPLES=4294967296 (or more) the volume forms are checked on
// every 32-bit word (about half an hour per form on one core).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>

#include "values/value_text.h"

namespace k19 {
namespace {

constexpr uint64_t kAllWords = 4294967296ull;

uint64_t Samples() {
  const char* text = std::getenv("K19_VALUE_SAMPLES");
  return text != nullptr ? std::strtoull(text, nullptr, 10) : 1000000;
}

char SeparatorFor(uint64_t i) { return (i & 1) != 0 ? ',' : '.'; }

// A word of random magnitude: every decade gets its share.
uint32_t RandomWord(std::mt19937_64& random) {
  const uint64_t bits = random();
  const int width = 1 + static_cast<int>(bits % 32);
  return static_cast<uint32_t>((bits >> 5) & ((1ull << width) - 1));
}

// Windows of words around the places where a text changes its form.
const uint32_t kWordEdges[] = {0,        10,        100,        1000,        10000,
                               100000,   1000000,   10000000,   100000000,   1000000000,
                               99999995, 999999995, 1000000050, 4294967295u, 2147483648u};

template <typename Fast, typename Reference>
void CheckWord(uint32_t word, char sep, Fast fast, Reference reference) {
  ASSERT_EQ(fast(word, sep), reference(word, sep)) << "word " << word << " sep " << sep;
}

template <typename Fast, typename Reference>
void CheckVolumeForm(Fast fast, Reference reference, uint32_t tieStepSmall, uint32_t tieStepLarge) {
  for (uint32_t edge : kWordEdges) {
    const uint64_t from = edge > 20000 ? edge - 20000 : 0;
    const uint64_t to = std::min<uint64_t>(uint64_t{edge} + 20000, kAllWords - 1);
    for (uint64_t w = from; w <= to; ++w) {
      for (char sep : {'.', ','}) {
        CheckWord(static_cast<uint32_t>(w), sep, fast, reference);
        if (testing::Test::HasFatalFailure()) return;
      }
    }
  }
  const uint64_t samples = Samples();
  if (samples >= kAllWords) {
    for (uint64_t w = 0; w < kAllWords; ++w) {
      CheckWord(static_cast<uint32_t>(w), SeparatorFor(w), fast, reference);
      if (testing::Test::HasFatalFailure()) return;
    }
    return;
  }
  std::mt19937_64 random(20260701);
  for (uint64_t i = 0; i < samples; ++i) {
    CheckWord(RandomWord(random), SeparatorFor(i), fast, reference);
    CheckWord(static_cast<uint32_t>(random()), SeparatorFor(i), fast, reference);
    // Words whose dropped digits are exactly half a unit, below and above 10^9.
    const uint32_t small =
        100000000u + tieStepSmall / 2 +
        static_cast<uint32_t>(random() % (900000000u / tieStepSmall)) * tieStepSmall;
    const uint32_t large =
        1000000000u + tieStepLarge / 2 +
        static_cast<uint32_t>(random() % (3294967200u / tieStepLarge)) * tieStepLarge;
    CheckWord(small, SeparatorFor(i), fast, reference);
    CheckWord(large, SeparatorFor(i + 1), fast, reference);
    if (testing::Test::HasFatalFailure()) return;
  }
}

TEST(ValueTextAgreement, VOLUME1) {
  CheckVolumeForm([](uint32_t w, char s) { return VOLUME1(w, s); },
                  [](uint32_t w, char s) { return reference::VOLUME1(w, s); }, 10, 100);
}

TEST(ValueTextAgreement, VOLUME3) {
  CheckVolumeForm([](uint32_t w, char s) { return VOLUME3(w, s); },
                  [](uint32_t w, char s) { return reference::VOLUME3(w, s); }, 10, 100);
}

TEST(ValueTextAgreement, TemperatureEveryTemperatureWord) {
  for (uint32_t t = 0; t < 16384; ++t) {
    for (uint32_t p : {0u, 1013u, 0x3FFFFu}) {
      for (char sep : {'.', ','}) {
        const uint32_t word = t << 18 | p;
        ASSERT_EQ(TemperatureInCelciy(word, sep), reference::TemperatureInCelciy(word, sep))
            << "t " << t;
      }
    }
  }
}

float FloatFromBits(uint32_t bits) {
  float f;
  std::memcpy(&f, &bits, sizeof f);
  return f;
}

void CheckFloat(float k, char sep) {
  uint32_t bits;
  std::memcpy(&bits, &k, sizeof bits);
  ASSERT_EQ(CompressibilityText(k, sep), reference::CompressibilityText(k, sep))
      << "float bits 0x" << std::hex << bits;
}

TEST(ValueTextAgreement, CompressibilityTiesAndTheirNeighbours) {
  // Every multiple of 1/128 below 100 ends in 5 at the 7th decimal when odd.
  for (int m = -12800; m <= 12800; ++m) {
    const float tie = static_cast<float>(m) / 128.0f;
    for (float k : {tie, std::nextafter(tie, 1000.0f), std::nextafter(tie, -1000.0f)}) {
      for (char sep : {'.', ','}) {
        CheckFloat(k, sep);
        if (HasFatalFailure()) return;
      }
    }
  }
  // Around 100, where the fast path hands over, and around the zero boundary.
  for (float start : {99.99f, -99.99f, 4.0e-7f, -4.0e-7f}) {
    float k = start;
    for (int i = 0; i < 20000; ++i, k = std::nextafter(k, start > 0 ? 1000.0f : -1000.0f)) {
      CheckFloat(k, SeparatorFor(i));
      if (HasFatalFailure()) return;
    }
  }
}

TEST(ValueTextAgreement, CompressibilitySample) {
  std::mt19937_64 random(19930601);
  std::uniform_real_distribution<float> nearOne(0.8f, 1.2f);
  std::uniform_real_distribution<float> wide(-100.0f, 100.0f);
  const uint64_t samples = Samples();
  for (uint64_t i = 0; i < samples; ++i) {
    const char sep = SeparatorFor(i);
    CheckFloat(FloatFromBits(static_cast<uint32_t>(random())), sep);  // any bits, NAN and INF too
    CheckFloat(nearOne(random), sep);
    CheckFloat(wide(random), sep);
    // Log-uniform magnitudes from 2^-30 to 2^8.
    const int exponent = 97 + static_cast<int>(random() % 38);
    CheckFloat(FloatFromBits(static_cast<uint32_t>(exponent) << 23 |
                             static_cast<uint32_t>(random() & 0x807FFFFF)),
               sep);
    if (HasFatalFailure()) return;
  }
}

}  // namespace
}  // namespace k19
