// New labels for the entries of the device table after a change of the export
// type: the list must name each entry as the export will.
#include <algorithm>

#include "devices/device_base.h"
#include "platform/cp1251.h"

namespace k19 {
namespace {

// The label's opening tells the logger base from the network base.
BaseKind KindOfLabel(const std::string& label) {
  static const std::string kLoggerTag = W("[ K19A ]");
  return label.compare(0, kLoggerTag.size(), kLoggerTag) == 0 ? BaseKind::Logger
                                                              : BaseKind::Network;
}

}  // namespace

void RelabelDeviceTable(FileSystem& fs, ExportType typeExport, DeviceTable& table,
                        CurrentDevice& dev, Language language) {
  const auto count = static_cast<size_t>(std::clamp(table.DeviceCount, 0, kMaxDevices));
  for (size_t i = 0; i < count; ++i) {
    DeviceEntry& entry = table.Devices[i];
    const std::string mark = FieldText(entry.ModuleMark);
    dev.ModuleMark = mark;
    ControlLoadBaza(fs, FieldText(entry.DeviceDir), typeExport, dev, language);
    if (dev.TypeDevice == 0) continue;
    const std::string old = FieldText(entry.ListLabel);
    const std::string label =
        BuildLabel(KindOfLabel(old), dev.SerialDevice, dev.UserDateRead, mark, dev.DeviceName);
    SetField(entry.ListLabel, label);  // a label too long to store keeps the old one
  }
}

}  // namespace k19
