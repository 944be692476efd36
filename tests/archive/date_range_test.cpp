// The range rules of the data check and the charts.
#include "archive/date_range.h"

#include <gtest/gtest.h>

namespace k19 {
namespace {

// Midnight here, unlike the 11:45:00 constant of the record tests.
constexpr uint32_t kJuly1 = 836179200;  // 2026-07-01 00:00:00

TEST(DateRange, TakesTheLastHourWholeAndTheDayBeforeTheFirst) {
  // The end 23:00:00 is widened to 23:59:59 (836262000 + 3599); an empty range and an end in the
  // maximum's last hour both reach 0xFFFFFFFF instead of wrapping.
  const DateRange august = WholeLastHour(DateRange{kJuly1, kJuly1 + 23 * 3600});
  EXPECT_EQ(august.start, kJuly1);
  EXPECT_EQ(august.end, 836262000u + 3599u);  // 2026-07-01 23:59:59
  EXPECT_EQ(WholeLastHour(DateRange{}).end, 0xFFFFFFFFu);
  EXPECT_EQ(WholeLastHour(DateRange{0, 0xFFFFFFF0u}).end, 0xFFFFFFFFu);
  // One day is 86400 s earlier (836179200 - 86400 = 836092800); a start below one day is clamped
  // to 0.
  EXPECT_EQ(WithDayBefore(DateRange{kJuly1, kJuly1}).start, 836092800u);  // 2026-06-30
  EXPECT_EQ(WithDayBefore(DateRange{100, 200}).start, 0u);
}

// Only an end lying exactly on an hour's start is widened to that hour's last second; 23:59:59 and
// 00:30:00 stay as asked, and an empty range reaches 0xFFFFFFFF.
TEST(DateRange, TheCheckTakesAnEndAtAnHoursStartWhole) {
  const struct {
    const char* what;
    DateRange asked;
    uint32_t end;
  } cases[] = {
      {"the export bar's 01.07.26:23", {kJuly1, kJuly1 + 23 * 3600}, 836265599u},
      {"an ISO end at 23:59:59", {kJuly1, kJuly1 + 86399}, 836265599u},
      {"no range", {}, 0xFFFFFFFFu},
      {"an end within an hour", {kJuly1, kJuly1 + 1800}, kJuly1 + 1800},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const DateRange checked = CheckedRange(c.asked);
    EXPECT_EQ(checked.start, c.asked.start);
    EXPECT_EQ(checked.end, c.end);
  }
}

}  // namespace
}  // namespace k19
