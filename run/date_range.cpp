// The export bar's date range without a run, with the run's refusal texts.
#include "run/date_range.h"

#include "run/date_input.h"
#include "run/run_texts.h"
#include "values/device_time.h"
#include "values/iso_date.h"

namespace k19 {
namespace {

// A field's device time: an ISO form of the command line (a whole period),
// or the export bar's "DD.MM.YY:HH" (the full hour). No text of the one form
// was ever read as the other.
std::optional<uint32_t> FieldSeconds(const std::string& field, RangeEnd end) {
  if (LooksIso(field)) return IsoRangeSeconds(field, end);
  return ConvertInPutDate(field.substr(0, 11));
}

}  // namespace

DateRangeRead ReadDateRangeFields(bool selectDate, const std::string& startDate,
                                  const std::string& endDate, Language language) {
  DateRangeRead range;
  if (!selectDate) return range;
  for (const auto& [field, end] : {std::pair{&startDate, RangeEnd::First},
                                   std::pair{&endDate, RangeEnd::Last}}) {
    if (!FieldSeconds(*field, end)) {
      // The run's message without its leading blank.
      range.refusal = texts::BadDateField(language).substr(1) + "\"" + *field + "\"";
      range.badField = true;
      return range;
    }
  }
  DateRange& r = range.range;
  r.start = *FieldSeconds(startDate, RangeEnd::First);
  r.end = *FieldSeconds(endDate, RangeEnd::Last);
  if (r.start > r.end) {
    // The run's message without its leading blank.
    range.refusal = texts::RangeError(language).substr(1) + TimeNormal_adv(r.start) + " > " +
                    TimeNormal_adv(r.end);
  }
  return range;
}

}  // namespace k19
