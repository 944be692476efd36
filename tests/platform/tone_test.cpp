// The samples of the end-of-run signal.
#include "platform/tone.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

namespace k19 {
namespace {

TEST(SineTone, OneHundredMillisecondsAtCdRate) {
  std::vector<int16_t> samples = SineTone(1000, 100, 44100);
  ASSERT_EQ(samples.size(), 4410u);
  EXPECT_EQ(samples.front(), 0);  // ramped in and out: no click
  EXPECT_EQ(samples.back(), 0);
  int peak = 0;
  for (int16_t s : samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
  EXPECT_EQ(peak, 16000);
  // 1000 Hz: one period every 44.1 samples, so sample 2205 (50 ms) is a zero
  // crossing and sample 2216 lies near the crest.
  EXPECT_EQ(samples[2205], 0);
  EXPECT_GT(samples[2216], 15990);
  EXPECT_LT(samples[2238], -15990);
}

TEST(SineTone, NothingForNoFrequencyOrDurationAndAtMostTenSeconds) {
  EXPECT_TRUE(SineTone(0, 100, 44100).empty());
  EXPECT_TRUE(SineTone(1000, 0, 44100).empty());
  EXPECT_TRUE(SineTone(-5, 100, 44100).empty());
  EXPECT_EQ(SineTone(440, 60000, 8000).size(), 80000u);
}

}  // namespace
}  // namespace k19
