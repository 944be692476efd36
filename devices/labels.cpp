// The device-list label: fixed-width columns for a fixed-pitch font.
#include "devices/device_base.h"
#include "platform/cp1251.h"
#include "values/value_text.h"

namespace k19 {

std::string BuildLabel(BaseKind kind, int32_t serial, const std::string& userDateRead,
                       const std::string& moduleMark, const std::string& name) {
  // 15 characters each, indexed by BaseKind.
  static const std::string kTags[] = {W("[ COM  ] K19 № "), W("[ K19A ] K19 № ")};
  std::string label = kTags[static_cast<int>(kind)];
  label += ViewNumber(serial);
  label += " [ ";
  label += userDateRead;
  label += " ] ";
  label += moduleMark;
  label += "  ";
  label += name;
  return label;
}

}  // namespace k19
