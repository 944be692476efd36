// "select.dat": the device table as one fixed-size little-endian image, and
// the start-up refresh of the read dates in its labels.
#include "devices/select_dat.h"

#include <algorithm>
#include <cstring>
#include <optional>

#include "devices/device_texts.h"
#include "platform/little_endian.h"

namespace k19 {
namespace {

constexpr size_t kCountOffset = 0;
constexpr size_t kEntriesOffset = 4;
// Offsets inside one entry.
constexpr size_t kTypeOffset = 0;
constexpr size_t kTickedOffset = 2;
constexpr size_t kReservedOffset = 4;
constexpr size_t kLabelOffset = 8;
constexpr size_t kDirOffset = 264;
constexpr size_t kMarkOffset = 776;

// The read-date column of a label, and how much of a fresh date goes into it.
constexpr size_t kDateColumn = 24;
constexpr size_t kDateRefreshLength = 15;

template <size_t N>
void PutBytes(uint8_t* out, const std::array<char, N>& field) {
  std::memcpy(out, field.data(), N);
}

template <size_t N>
void GetBytes(const uint8_t* in, std::array<char, N>& field) {
  std::memcpy(field.data(), in, N);
}

void PutEntry(uint8_t* out, const DeviceEntry& entry) {
  WriteU16(out + kTypeOffset, static_cast<uint16_t>(entry.DeviceType));
  WriteU16(out + kTickedOffset, static_cast<uint16_t>(entry.Ticked));
  std::copy(entry.reserved.begin(), entry.reserved.end(), out + kReservedOffset);
  PutBytes(out + kLabelOffset, entry.ListLabel);
  PutBytes(out + kDirOffset, entry.DeviceDir);
  PutBytes(out + kMarkOffset, entry.ModuleMark);
}

void GetEntry(const uint8_t* in, DeviceEntry& entry) {
  entry.DeviceType = static_cast<int16_t>(ReadU16(in + kTypeOffset));
  entry.Ticked = static_cast<int16_t>(ReadU16(in + kTickedOffset));
  std::copy(in + kReservedOffset, in + kReservedOffset + entry.reserved.size(),
            entry.reserved.begin());
  GetBytes(in + kLabelOffset, entry.ListLabel);
  GetBytes(in + kDirOffset, entry.DeviceDir);
  GetBytes(in + kMarkOffset, entry.ModuleMark);
}

// Why a stored entry cannot be right, or nullopt. A module marker other than
// "#0"/"#1" would name a directory outside the device and an output file
// outside the export directory; a control character names no directory of a
// base. Such an entry is never used to build a path.
std::optional<std::string> EntryFault(const DeviceEntry& entry, Language language) {
  const std::string mark = FieldText(entry.ModuleMark);
  if (mark != "#0" && mark != "#1") return texts::BadModuleMark(language);
  if (HasControlCharacter(FieldText(entry.DeviceDir))) return texts::ControlInDeviceDir(language);
  return std::nullopt;
}

// Drops the entries that cannot be right; the entries after them move up.
void RefuseBadEntries(DeviceTable& table, std::vector<std::string>* refused, Language language) {
  const auto count = static_cast<size_t>(table.DeviceCount);  // 0..256, checked by the caller
  size_t kept = 0;
  for (size_t i = 0; i < count; ++i) {
    if (auto fault = EntryFault(table.Devices[i], language)) {
      if (refused) {
        refused->push_back(texts::SelectDatEntry(language) + std::to_string(i + 1) + *fault);
      }
      continue;
    }
    if (kept != i) table.Devices[kept] = table.Devices[i];
    ++kept;
  }
  for (size_t i = kept; i < count; ++i) table.Devices[i] = DeviceEntry{};
  table.DeviceCount = static_cast<int32_t>(kept);
}

}  // namespace

std::vector<uint8_t> SelectDatImage(const DeviceTable& table) {
  std::vector<uint8_t> image(kSelectDatSize);
  WriteU32(image.data() + kCountOffset, static_cast<uint32_t>(table.DeviceCount));
  for (size_t i = 0; i < kMaxDevices; ++i) {
    PutEntry(image.data() + kEntriesOffset + kEntryImageSize * i, table.Devices[i]);
  }
  return image;
}

bool ParseSelectDat(const std::vector<uint8_t>& bytes, DeviceTable& table,
                    std::vector<std::string>* refused, Language language) {
  table = DeviceTable{};
  if (bytes.size() < kSelectDatSize) return false;
  const auto count = static_cast<int32_t>(ReadU32(bytes.data() + kCountOffset));
  if (count < 0 || count > kMaxDevices) return false;
  for (size_t i = 0; i < kMaxDevices; ++i) {
    GetEntry(bytes.data() + kEntriesOffset + kEntryImageSize * i, table.Devices[i]);
  }
  table.DeviceCount = count;
  RefuseBadEntries(table, refused, language);
  return true;
}

bool LoadSelectDat(FileSystem& fs, const std::string& path, DeviceTable& table,
                   std::vector<std::string>* refused, Language language) {
  std::vector<uint8_t> bytes(kSelectDatSize);
  FileHandle h = fs.FileExists(path) ? fs.OpenRead(path) : kNoHandle;
  int64_t got = h == kNoHandle ? 0 : fs.Read(h, bytes.data(), bytes.size());
  fs.Close(h);
  bytes.resize(static_cast<size_t>(std::max<int64_t>(got, 0)));
  return ParseSelectDat(bytes, table, refused, language);
}

void SaveSelectDat(FileSystem& fs, const std::string& path, const DeviceTable& table) {
  FileHandle h = fs.FileExists(path) ? fs.OpenWrite(path) : fs.Create(path);
  if (h == kNoHandle) return;
  const std::vector<uint8_t> image = SelectDatImage(table);
  if (fs.Seek(h, 0, SeekFrom::Start) == 0) fs.Write(h, image.data(), image.size());
  fs.Close(h);
}

void RefreshReadDates(FileSystem& fs, ExportType typeExport, DeviceTable& table, CurrentDevice& dev,
                      Language language) {
  const int count = std::clamp(table.DeviceCount, 0, kMaxDevices);
  for (int i = 0; i < count; ++i) {
    DeviceEntry& entry = table.Devices[static_cast<size_t>(i)];
    ControlLoadBaza(fs, FieldText(entry.DeviceDir), typeExport, dev, language);
    // The column is overwritten in place whatever the serial's width: a
    // shorter date ends the label with its NUL, a longer one keeps what was
    // stored after the 15 characters.
    const std::string& date = dev.UserDateRead;
    const size_t n = std::min(date.size(), kDateRefreshLength);
    std::copy_n(date.begin(), n, entry.ListLabel.begin() + kDateColumn);
    if (n < kDateRefreshLength) entry.ListLabel[kDateColumn + n] = '\0';
  }
}

}  // namespace k19
