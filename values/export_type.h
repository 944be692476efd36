// The two export types: one CSV file per device and archive, or one combined
// file whose rows name their device.
#pragma once

namespace k19 {

enum class ExportType { FilePerArchive = 0, SingleFile = 1 };

// The type of an item index of the export-type list as Export.ini stores it:
// 1 is the single file, any other value one file per archive.
constexpr ExportType ExportTypeOf(int index) {
  return index == 1 ? ExportType::SingleFile : ExportType::FilePerArchive;
}
// The item index of a type, as the list shows it and Export.ini stores it.
constexpr int ExportTypeIndex(ExportType type) { return static_cast<int>(type); }

}  // namespace k19
