// The export bar's date range read without a run: the range, and the run's
// refusals of a field that is not a date and of a start after the end.
#include "run/date_range.h"

#include <gtest/gtest.h>

#include "platform/cp1251.h"

namespace k19 {
namespace {

TEST(DateRangeFields, AllDatesUnlessARangeIsChosen) {
  const DateRangeRead all = ReadDateRangeFields(false, "garbage", "", Language::Russian);
  EXPECT_EQ(all.range.start, 0u);
  EXPECT_EQ(all.range.end, 0xFFFFFFFFu);
  EXPECT_EQ(all.refusal, "");

  // Both full hours, the end included by the filter; equal ends are a range.
  const DateRangeRead july =
      ReadDateRangeFields(true, "01.07.26:00", "01.07.26:23", Language::Russian);
  EXPECT_EQ(july.range.start, 836179200u);
  EXPECT_EQ(july.range.end, 836179200u + 23 * 3600);
  EXPECT_EQ(july.refusal, "");
  EXPECT_EQ(ReadDateRangeFields(true, "01.07.26:05", "01.07.26:05", Language::Russian).refusal, "");
}

TEST(DateRangeFields, RefusesAsTheRunDoes) {
  struct Case {
    const char *from, *to, *refusal;
    bool badField;
  };
  const Case cases[] = {
      {"02.07.26:00", "01.07.26:00", "ошибка  02/07/26 00:00:00 > 01/07/26 00:00:00", false},
      {"  .07.26:00", "01.07.26:00",
       "Неверная дата в поле диапазона (ожидается ДД.ММ.ГГ:ЧЧ): \"  .07.26:00\"", true},
      {"01.07.26:00", "01.07.26:24",
       "Неверная дата в поле диапазона (ожидается ДД.ММ.ГГ:ЧЧ): \"01.07.26:24\"", true},
  };
  for (const Case& c : cases) {
    const DateRangeRead range = ReadDateRangeFields(true, c.from, c.to, Language::Russian);
    EXPECT_EQ(Cp1251ToUtf8(range.refusal), c.refusal);
    EXPECT_EQ(range.badField, c.badField) << c.from;
  }
}

}  // namespace
}  // namespace k19
