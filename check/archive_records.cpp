// The archive reader of the data check and the charts: locating the file as
// the export does, and reading it in blocks of whole records.
#include "check/archive_records.h"

namespace k19 {
namespace {

// Large enough that a year of hour records takes a few reads.
constexpr size_t kBlockBytes = 1 << 20;

// Fills `buffer` as far as the file allows; -1 when a read fails.
int64_t ReadFull(FileSystem& fs, FileHandle h, uint8_t* buffer, size_t count) {
  size_t got = 0;
  while (got < count) {
    const int64_t n = fs.Read(h, buffer + got, count - got);
    if (n < 0) return -1;
    if (n == 0) break;
    got += static_cast<size_t>(n);
  }
  return static_cast<int64_t>(got);
}

}  // namespace

ArchiveSource LocateArchive(const CurrentDevice& device, ArchiveOf archive) {
  ArchiveSource source;
  source.SerialDevice = device.SerialDevice;
  source.ModuleMark = device.ModuleMark;
  source.DeviceName = device.DeviceName;
  source.v3x = device.TypeDevice == kTypeV3x;
  source.archive = archive;
  source.kind = KindOf(archive, source.v3x);
  const std::string dir = device.DeviceDir + (source.v3x ? std::string() : device.ModuleMark);
  source.path = dir + KindInfo(source.kind).archiveFile;
  return source;
}

CurrentDevice EntryDevice(FileSystem& fs, const DeviceEntry& entry) {
  CurrentDevice device;
  device.DeviceDir = FieldText(entry.DeviceDir);
  device.ModuleMark = FieldText(entry.ModuleMark);
  ControlLoadBaza(fs, device.DeviceDir, ExportType::FilePerArchive, device);
  return device;
}

ArchiveSource LocateArchive(FileSystem& fs, const DeviceEntry& entry, ArchiveOf archive) {
  return LocateArchive(EntryDevice(fs, entry), archive);
}

ArchiveReadResult ReadArchive(FileSystem& fs, const ArchiveSource& source, DateRange range,
                              const std::function<void(const RecordFields&)>& onRecord) {
  ArchiveReadResult result;
  if (!fs.PathExists(source.path)) {
    result.end = ReadEnd::Missing;
    return result;
  }
  const FileHandle h = fs.OpenRead(source.path);
  if (h == kNoHandle) {
    result.end = ReadEnd::OpenFailed;
    return result;
  }
  const size_t size = KindInfo(source.kind).recordSize;
  const uint32_t serial = static_cast<uint32_t>(source.SerialDevice);
  // Whole records per block: only the last block of the file can end mid-record.
  std::vector<uint8_t> block(kBlockBytes - kBlockBytes % size);
  for (;;) {
    const int64_t n = ReadFull(fs, h, block.data(), block.size());
    if (n < 0) {
      result.end = ReadEnd::ReadFailed;
      break;
    }
    const size_t filled = static_cast<size_t>(n);
    size_t at = 0;
    for (; at + size <= filled; at += size) {
      ++result.wholeRecords;
      const RecordFields fields = DecodeFields(source.kind, block.data() + at, serial);
      if (!range.Contains(fields.deviceSeconds)) continue;
      ++result.inRange;
      onRecord(fields);
    }
    if (filled < block.size()) {  // the end of the file
      result.partial = at < filled;
      break;
    }
  }
  fs.Close(h);
  return result;
}

ArchiveRecords ReadArchiveRecords(FileSystem& fs, const ArchiveSource& source, DateRange range) {
  ArchiveRecords out;
  out.read = ReadArchive(fs, source, range,
                         [&out](const RecordFields& fields) { out.records.push_back(fields); });
  return out;
}

}  // namespace k19
