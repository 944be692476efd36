// The archive reader of the data check and the charts: locating the file as
// the export does, and reading it in blocks of whole records.
#include "check/archive_records.h"

namespace k19 {
namespace {

// Large enough that a year of hour records takes a few reads.
constexpr size_t kBlockBytes = 1 << 20;

}  // namespace

ArchiveSource LocateArchive(const CurrentDevice& device, ArchiveOf archive) {
  ArchiveSource source;
  source.SerialDevice = device.SerialDevice;
  source.ModuleMark = device.ModuleMark;
  source.DeviceName = device.DeviceName;
  source.v3x = device.TypeDevice == kTypeV3x;
  source.archive = archive;
  source.kind = KindOf(archive, source.v3x);
  source.path = ArchivePath(device.DeviceDir, device.ModuleMark, source.kind);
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
  ArchiveStream stream(fs, kBlockBytes);
  stream.Begin(source.path, source.kind, static_cast<uint32_t>(source.SerialDevice));
  RecordFields fields;
  for (int64_t i = 0;; ++i) {
    switch (stream.Read(i, fields)) {
      case ArchiveRead::Record:
        break;
      case ArchiveRead::End:
        result.partial = stream.TornTail();
        return result;
      case ArchiveRead::Held:
      case ArchiveRead::Failed:
        // Not open: the open failed (a held file is not waited for here).
        result.end = stream.IsOpen() ? ReadEnd::ReadFailed : ReadEnd::OpenFailed;
        return result;
    }
    ++result.wholeRecords;
    if (!range.Contains(fields.deviceSeconds)) continue;
    ++result.inRange;
    FillValues(fields);
    onRecord(fields);
  }
}

ArchiveRecords ReadArchiveRecords(FileSystem& fs, const ArchiveSource& source, DateRange range) {
  ArchiveRecords out;
  out.read = ReadArchive(fs, source, range,
                         [&out](const RecordFields& fields) { out.records.push_back(fields); });
  return out;
}

}  // namespace k19
