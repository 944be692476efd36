// The device table: one entry per exportable device module, persisted whole
// as the fixed-size image "select.dat".
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace k19 {

constexpr int kMaxDevices = 256;
constexpr size_t kLabelSize = 256;      // NUL-terminated: at most 255 characters
constexpr size_t kDeviceDirSize = 512;  // at most 511
constexpr size_t kModuleMarkSize = 16;  // at most 15

struct DeviceEntry {
  int16_t DeviceType = 0;
  int16_t Ticked = 0;
  std::array<uint8_t, 4> reserved{};
  std::array<char, kLabelSize> ListLabel{};
  std::array<char, kDeviceDirSize> DeviceDir{};
  std::array<char, kModuleMarkSize> ModuleMark{};
};

struct DeviceTable {
  int32_t DeviceCount = 0;
  std::array<DeviceEntry, kMaxDevices> Devices{};

  // Entry i of the list (0 <= i < kMaxDevices), indexed as the list is.
  DeviceEntry& Entry(int i) { return Devices[static_cast<size_t>(i)]; }
  const DeviceEntry& Entry(int i) const { return Devices[static_cast<size_t>(i)]; }
};

// A control character names no directory of a base: select.dat refuses a
// device directory that holds one, and the scan does not take it.
inline bool HasControlCharacter(const std::string& text) {
  for (char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7F) return true;
  }
  return false;
}

// The text of a NUL-terminated field (up to its first NUL or its end).
template <size_t N>
std::string FieldText(const std::array<char, N>& field) {
  size_t n = 0;
  while (n < N && field[n] != '\0') ++n;
  return std::string(field.data(), n);
}

// Stores text with its NUL; false (field untouched) when it does not fit.
template <size_t N>
bool SetField(std::array<char, N>& field, const std::string& text) {
  if (text.size() + 1 > N) return false;
  field.fill('\0');
  text.copy(field.data(), text.size());
  return true;
}

}  // namespace k19
