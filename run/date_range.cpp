// The export bar's date range without a run, with the run's refusal texts.
#include "run/date_range.h"

#include "run/date_input.h"
#include "run/run_texts.h"
#include "values/device_time.h"

namespace k19 {

DateRangeRead ReadDateRangeFields(bool selectDate, const std::string& startDate,
                                  const std::string& endDate) {
  DateRangeRead range;
  if (!selectDate) return range;
  for (const std::string* field : {&startDate, &endDate}) {
    if (!ConvertInPutDate(field->substr(0, 11))) {
      // The run's message without its leading blank.
      range.refusal = texts::BadDateField().substr(1) + "\"" + *field + "\"";
      range.badField = true;
      return range;
    }
  }
  range.start = *ConvertInPutDate(startDate.substr(0, 11));
  range.end = *ConvertInPutDate(endDate.substr(0, 11));
  if (range.start > range.end) {
    // The run's message without its leading blank.
    range.refusal = texts::RangeError().substr(1) + TimeNormal_adv(range.start) + " > " +
                    TimeNormal_adv(range.end);
  }
  return range;
}

}  // namespace k19
