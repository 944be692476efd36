// The class of an error-archive event, looked up in the catalogue's table.
#include <array>

#include "catalogue/catalogue.h"
#include "catalogue/text_table.h"

namespace k19 {

// The table is built once, on the first call: all 256 slots start at the fallback class and each
// catalogue row overwrites its own slot, so code 13, which has no row, gives alarm. A uint8_t code
// cannot index past the array.
EventClass ErrorEventClass(uint8_t code) {
  static const std::array<EventClass, 256> index = [] {
    std::array<EventClass, 256> classes;
    classes.fill(ErrorFallbackClass());
    for (const ErrorRow& row : ErrorMessageRows()) classes[row.code] = row.eventClass;
    return classes;
  }();
  return index[code];
}

const char* EventClassName(EventClass eventClass) {
  switch (eventClass) {
    case EventClass::Alarm:
      return "alarm";
    case EventClass::Warning:
      return "warning";
    case EventClass::Restore:
      return "restore";
    case EventClass::Information:
      return "information";
  }
  // Reached only for a value outside the four enumerators.
  return "alarm";
}

}  // namespace k19
