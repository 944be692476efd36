// The date range of the export bar as the run reads it, for the fronts that
// need it without a run (the data check): the same fields, the same refusals.
#pragma once

#include <cstdint>
#include <string>

#include "archive/date_range.h"
#include "values/language.h"

namespace k19 {

struct DateRangeRead {
  DateRange range;
  // Why the range is refused, in the run's words (Windows-1251): a field that
  // is not a date, or a start after the end. Empty when it is good.
  std::string refusal;
  bool badField = false;  // the refusal is of a field that is not a date
};

// All dates when `selectDate` is false; else the full hours of the two
// "DD.MM.YY:HH" fields, both included, or the whole periods of the ISO forms
// (values/iso_date.h). The refusal is in `language`.
DateRangeRead ReadDateRangeFields(bool selectDate, const std::string& startDate,
                                  const std::string& endDate, Language language);

}  // namespace k19
