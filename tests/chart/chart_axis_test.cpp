// The charts' ticks and min/max band, on the core without a window.
#include "chart/chart_axis.h"

#include <gtest/gtest.h>

#include "check_fixture/check_base.h"

namespace k19 {
namespace {

using testing::kDay;
using testing::kHour;
using testing::kJuly1;

// One zoom case: the span from..to and the tick limit passed in, then the unit, the number of
// those units between ticks, and the exact tick times expected.
struct TickCase {
  const char* name;
  uint32_t from, to;
  int maxTicks;
  TickUnit unit;
  uint32_t count;
  std::vector<uint32_t> ticks;
};

TEST(ChartTicks, FallOnWholeHoursDaysOrMonthsByZoom) {
  // Traced against kJuly1: 836208000 is kJuly1 + 8 h, the first whole hour after 07:59, and the
  // last tick 836222400 is kJuly1 + 12 h, so a tick on `to` itself is kept. The day case steps
  // 172800 s (two days) and stops at day 8 because `to` is one second short of day 10. In the
  // month case, 838857600 is 31 days on, the length of July.
  const TickCase cases[] = {
      {"07:59 to 12:00, hourly",
       kJuly1 + 7 * kHour + 59 * 60,
       kJuly1 + 12 * kHour,
       10,
       TickUnit::Hour,
       1,
       {836208000u, 836211600u, 836215200u, 836218800u, 836222400u}},
      {"ten days, every other midnight",
       kJuly1,
       kJuly1 + 10 * kDay - 1,
       8,
       TickUnit::Day,
       2,
       {836179200u, 836352000u, 836524800u, 836697600u, 836870400u}},
      {"half a year, the first of each month",
       kJuly1,
       kJuly1 + 184 * kDay - 1,
       8,
       TickUnit::Month,
       1,
       {836179200u, 838857600u, 841536000u, 844128000u, 846806400u, 849398400u}},
      {"two years, quarters",
       kJuly1,
       kJuly1 + 730 * kDay,
       10,
       TickUnit::Month,
       3,
       // 2026-07-01, 2026-10-01 … 2028-04-01 (2028 a leap year); 2028-06-30 ends it.
       {836179200u, 844128000u, 852076800u, 859852800u, 867715200u, 875664000u, 883612800u,
        891475200u}},
  };
  for (const TickCase& c : cases) {
    SCOPED_TRACE(c.name);
    const TimeTicks t = ChooseTimeTicks(c.from, c.to, c.maxTicks);
    EXPECT_EQ(t.unit, c.unit);
    EXPECT_EQ(t.count, c.count);
    EXPECT_EQ(t.ticks, c.ticks);
  }
}

TEST(ChartTicks, ValueStepsAreRoundAndFreeOfRoundingNoise) {
  // A lower end a hair below zero must not pull the first tick down to -2: it lands on 0, giving
  // 0, 2 … 10, six ticks with no decimals.
  const ValueTicks zoomed = ChooseValueTicks(-1.776e-15, 10, 6);
  EXPECT_EQ(zoomed.first, 0.0);
  EXPECT_EQ(zoomed.step, 2.0);
  EXPECT_EQ(zoomed.count, 6);
  EXPECT_EQ(zoomed.decimals, 0);
  // 0.1 to 0.35 in steps of 0.05 is six ticks, 0.10 through 0.35, which need two decimals; the
  // double comparisons allow for 0.05 having no exact binary form.
  const ValueTicks pressure = ChooseValueTicks(0.1, 0.35, 6);
  EXPECT_DOUBLE_EQ(pressure.first, 0.1);
  EXPECT_DOUBLE_EQ(pressure.step, 0.05);
  EXPECT_EQ(pressure.count, 6);
  EXPECT_EQ(pressure.decimals, 2);
}

TEST(ChartBand, OneLowAndHighPerPixelColumn) {
  const std::vector<SeriesSegment> segments = {{{0, 1}, {10, 5}, {20, 3}}, {{30, 7}, {50, 9}}};
  // Seconds 0 to 39 over two columns make 20-second columns. The first takes the points at 0 and
  // 10; the second takes those at 20 and 30, although they lie in different segments. The point at
  // 50 falls outside the span.
  const std::vector<BandColumn> band = MinMaxBand(segments, 0, 39, 2);
  ASSERT_EQ(band.size(), 2u);
  EXPECT_EQ(band[0].time, 0u);
  EXPECT_EQ(band[0].low, 1.0);
  EXPECT_EQ(band[0].high, 5.0);
  EXPECT_EQ(band[1].time, 20u);
  EXPECT_EQ(band[1].low, 3.0);
  EXPECT_EQ(band[1].high, 7.0);
  // A column without a point is left out.
  EXPECT_EQ(MinMaxBand(segments, 0, 39, 8).size(), 4u);
  // With eight columns of 5 seconds, only the columns starting at 0, 10, 20 and 30 hold a point,
  // hence four; zero columns give an empty band.
  EXPECT_TRUE(MinMaxBand(segments, 0, 39, 0).empty());
}

}  // namespace
}  // namespace k19
