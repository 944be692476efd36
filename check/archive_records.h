// The records of one archive of one device as numbers, with the date filter
// of the export, read through the archive stream: the data check's and the
// charts' view of an archive.
//
//   ArchiveSource source = LocateArchive(fs, table.Devices[i], ArchiveOf::Hour);
//   ArchiveRecords hour = ReadArchiveRecords(fs, source, DateRange{from, to});
//   for (const RecordFields& r : hour.records) ...   // file order, in range
//   if (hour.read.partial) ...                       // a torn last record
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "archive/archive_kinds.h"
#include "archive/archive_stream.h"
#include "archive/record_fields.h"
#include "devices/current_device.h"
#include "devices/device_table.h"
#include "platform/file_system.h"

namespace k19 {

// Where one archive of one device lives and how its records are read.
struct ArchiveSource {
  int32_t SerialDevice = 0;  // from the device's registry; descrambles the v4x layout
  std::string ModuleMark;    // "#0", "#1" …
  bool v3x = false;          // the layout, from the registry's TypeDevice
  ArchiveOf archive = ArchiveOf::Day;
  uint32_t kind = 0;  // the archive kind of that layout (archive/archive_kinds.h)
  std::string path;   // the archive file, Windows-1251
  std::string DeviceName;  // the device's name from its registry, Windows-1251
};

// The archive of the device whose registry values `device` holds (DeviceDir,
// ModuleMark, TypeDevice and SerialDevice as ControlLoadBaza leaves them): the
// v4x layout keeps it in the module's sub-directory ("#0/Hour.XBB"), the v3x
// layout in the device directory ("Houre.XBB"), exactly as the export finds it.
ArchiveSource LocateArchive(const CurrentDevice& device, ArchiveOf archive);

// The registry values of a device-table entry's device (directory and module
// marker from the entry), read as the export reads them when it comes to it.
CurrentDevice EntryDevice(FileSystem& fs, const DeviceEntry& entry);

// The same for a device-table entry: its registry read first by EntryDevice.
ArchiveSource LocateArchive(FileSystem& fs, const DeviceEntry& entry, ArchiveOf archive);

// How the reading of an archive ended.
enum class ReadEnd {
  Whole,       // read to its end
  Missing,     // no such file: the export passes over it without a word
  OpenFailed,  // the file exists but could not be opened (e.g. locked)
  ReadFailed,  // a read failed before the end: the records after it are unknown
};

struct ArchiveReadResult {
  ReadEnd end = ReadEnd::Whole;
  uint64_t wholeRecords = 0;  // whole records in the file, in the range or not
  uint64_t inRange = 0;       // of them, those whose device time is in the range
  // The file ends with fewer bytes than a record: the writer stopped mid-record.
  // Only known when the file was read to its end.
  bool partial = false;

  bool Unreadable() const { return end == ReadEnd::OpenFailed || end == ReadEnd::ReadFailed; }
};

// Reads the archive through `fs` in large blocks and hands each whole record
// whose device time lies in `range` to `onRecord`, in file order (placeholder
// times included when the range covers them, as in the export).
ArchiveReadResult ReadArchive(FileSystem& fs, const ArchiveSource& source, DateRange range,
                              const std::function<void(const RecordFields&)>& onRecord);

// The records in range, collected.
struct ArchiveRecords {
  std::vector<RecordFields> records;
  ArchiveReadResult read;
};

ArchiveRecords ReadArchiveRecords(FileSystem& fs, const ArchiveSource& source, DateRange range);

}  // namespace k19
