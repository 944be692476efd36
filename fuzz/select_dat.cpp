// Fuzz target: "select.dat" read at start-up, written back at the close, and
// exported over with a file layer in memory. Bytes after the image choose the
// run's settings.
#include "devices/select_dat.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "fuzz/fuzz_check.h"
#include "fuzz/memory_base.h"
#include "fuzz/run_in_memory.h"

namespace k19::fuzz {
namespace {

constexpr char kSelectDat[] = "/settings/select.dat";
constexpr char kWritten[] = "/settings/written.dat";
constexpr size_t kDirAt = 264;  // offsets inside one entry
constexpr size_t kMarkAt = 776;

// The image is usable when it is whole and its count lies in 0..256.
bool Usable(const uint8_t* data, size_t size) {
  if (size < kSelectDatSize) return false;
  const auto count = static_cast<int32_t>(data[0] | data[1] << 8 | data[2] << 16 |
                                          static_cast<uint32_t>(data[3]) << 24);
  return count >= 0 && count <= kMaxDevices;
}

// An entry that can be right: module marker "#0" or "#1", no control character
// in its device directory. Any other is refused when the file is read, and the
// entries after it keep their order.
bool Acceptable(const uint8_t* entry) {
  const std::string mark(reinterpret_cast<const char*>(entry + kMarkAt),
                         strnlen(reinterpret_cast<const char*>(entry + kMarkAt), kModuleMarkSize));
  if (mark != "#0" && mark != "#1") return false;
  for (size_t i = 0; i < kDeviceDirSize && entry[kDirAt + i] != 0; ++i) {
    if (entry[kDirAt + i] < 0x20 || entry[kDirAt + i] == 0x7F) return false;
  }
  return true;
}

std::vector<uint8_t> FileBytes(const MemoryFileSystem& fs, const std::string& path) {
  auto file = fs.Files().find(path);
  K19_REQUIRE(file != fs.Files().end(), "no file " + path);
  return file->second;
}

// Settings from the bytes after the image; none: every archive, all dates.
RunSettings SettingsFrom(const uint8_t* tail, size_t size) {
  RunSettings s;
  s.exportDir = kExportDir;
  s.DayExport = s.HoureExport = s.ErrorExport = s.EditExport = true;
  if (size < 2) return s;
  s.TypeExport = ExportTypeOf(tail[0] & 1);
  s.separator = tail[0] & 2 ? ',' : '.';
  s.DayExport = tail[0] & 4;
  s.HoureExport = tail[0] & 8;
  s.ErrorExport = tail[0] & 16;
  s.EditExport = tail[0] & 32;
  s.LogSave = tail[0] & 64;
  s.language = static_cast<Language>(tail[1] % 3);
  if ((tail[0] & 128) && size >= 24) {
    s.SelectDate = true;
    s.StartDate.assign(reinterpret_cast<const char*>(tail + 2), 11);
    s.EndDate.assign(reinterpret_cast<const char*>(tail + 13), 11);
  }
  return s;
}

// Every finished file in the export directory: a header line, then record
// lines that end with " ; ", each line closed by CR LF.
void RequireWholeCsvFiles(const MemoryFileSystem& fs) {
  for (const auto& [path, bytes] : fs.Files()) {
    if (!Inside(path, kExportDir) || !path.ends_with(".csv")) continue;
    const std::string text(bytes.begin(), bytes.end());
    K19_REQUIRE(text.ends_with("\r\n"), "unclosed last line in " + path);
    size_t start = 0;
    for (size_t lineNo = 0; start < text.size(); ++lineNo) {
      const size_t end = text.find("\r\n", start);
      const std::string line = text.substr(start, end - start);
      K19_REQUIRE(line.find_first_of(std::string("\r\n\0", 3)) == std::string::npos,
                  "CR, LF or NUL in " + path + ": " + Shown(line));
      if (lineNo == 0) {
        K19_REQUIRE(line.starts_with("v4x 001; ") || line.starts_with("v3x 001; ") ||
                        line.starts_with("Number "),
                    "header of " + path + ": " + Shown(line));
      } else {
        K19_REQUIRE(line.ends_with(" ; "), "record line of " + path + ": " + Shown(line));
      }
      start = end + 2;
    }
  }
}

}  // namespace
}  // namespace k19::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace k19;
  using namespace k19::fuzz;
  MemoryFileSystem fs;
  AddMemoryBase(fs);
  fs.AddFile(kSelectDat, std::vector<uint8_t>(data, data + size));

  auto table = std::make_unique<DeviceTable>();
  const bool loaded = LoadSelectDat(fs, kSelectDat, *table);
  K19_REQUIRE(loaded == Usable(data, size), "loaded " + std::to_string(loaded));

  // Written back, a usable image keeps its acceptable entries in use byte for
  // byte and in order; a refused image is written as an empty table.
  SaveSelectDat(fs, kWritten, *table);
  const std::vector<uint8_t> written = FileBytes(fs, kWritten);
  if (!loaded) {
    K19_REQUIRE(written == std::vector<uint8_t>(kSelectDatSize, 0), std::string("not empty"));
  } else {
    const uint32_t count = data[0] | data[1] << 8 | data[2] << 16 | data[3] << 24;
    auto entry = [&](size_t i) { return data + 4 + kEntryImageSize * i; };
    size_t acceptable = 0;
    for (size_t i = 0; i < count; ++i) acceptable += Acceptable(entry(i));
    K19_REQUIRE(static_cast<size_t>(table->DeviceCount) == acceptable,
                std::to_string(table->DeviceCount) + " entries in use, " +
                    std::to_string(acceptable) + " of them can be right");
    size_t kept = 0;
    for (size_t i = 0; i < count; ++i) {
      if (!Acceptable(entry(i))) continue;
      K19_REQUIRE(std::equal(entry(i), entry(i) + kEntryImageSize,
                             written.begin() + 4 + static_cast<long>(kEntryImageSize * kept)),
                  "entry " + std::to_string(i) + " written as another");
      ++kept;
    }
    if (kept == count) {
      K19_REQUIRE(std::equal(written.begin(), written.end(), data),
                  std::string("the written image differs"));
    }
  }
  // Over the old file, whatever followed the image stays.
  SaveSelectDat(fs, kSelectDat, *table);
  const std::vector<uint8_t> rewritten = FileBytes(fs, kSelectDat);
  K19_REQUIRE(rewritten.size() == std::max(size, kSelectDatSize) &&
                  std::equal(written.begin(), written.end(), rewritten.begin()) &&
                  std::equal(data + std::min(size, kSelectDatSize), data + size,
                             rewritten.begin() + static_cast<long>(kSelectDatSize)),
              std::string("the rewritten file differs"));

  const size_t tailSize = size > kSelectDatSize ? size - kSelectDatSize : 0;
  const uint8_t* tail = tailSize > 0 ? data + kSelectDatSize : nullptr;
  const RunSettings settings = SettingsFrom(tail, tailSize);
  CurrentDevice device;
  RefreshReadDates(fs, settings.TypeExport, *table, device, settings.language);
  const auto before = fs.Files();
  const bool oneStep = tailSize > 1 && tail[1] & 0x80;
  RunInMemory(
      fs, *table, settings,
      oneStep ? std::chrono::steady_clock::duration::zero() : std::chrono::milliseconds(10));
  RequireOnlyInside(before, fs, kExportDir);
  RequireWholeCsvFiles(fs);
  return 0;
}
