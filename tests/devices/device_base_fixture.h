// A scratch device base for the device tests: a temporary directory, the real
// file system, an empty table and current-device record.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "demo/base_writer.h"
#include "devices/current_device.h"
#include "devices/device_base.h"
#include "devices/device_table.h"
#include "platform/cp1251.h"
#include "platform/file_system.h"
#include "platform/scratch_dir.h"

namespace k19::testing {

class DeviceBaseTest : public ::testing::Test {
 protected:
  // A device directory below the network base "net/", ending with '/'.
  std::string Device(const std::string& name) { return MakeDeviceDirectory(NetBase(), name); }
  std::string NetBase() const { return dir_.path() + "net/"; }
  std::string LoggerBase() const { return dir_.path() + "loger/"; }

  std::string Label(int i) const { return FieldText(table_->Devices[i].ListLabel); }
  std::string Dir(int i) const { return FieldText(table_->Devices[i].DeviceDir); }
  std::string Mark(int i) const { return FieldText(table_->Devices[i].ModuleMark); }

  ScratchDir dir_;
  NativeFileSystem fs_;
  std::unique_ptr<DeviceTable> table_ = std::make_unique<DeviceTable>();
  CurrentDevice dev_;
};

// 17 blanks: the read date of a device whose registry gives none.
inline const std::string kNoDate(17, ' ');

// The name shown for a module without a user identifier.
inline std::string NoNameId(const std::string& serialAndMark) {
  return W(" не установлен идентификатор NameID №") + serialAndMark;
}

}  // namespace k19::testing
