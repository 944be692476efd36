// Fuzz target: "Export.ini" as the window reads it at its start and writes it
// at its close: whatever the file held, the settings written come back as they
// were read.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "fuzz/fuzz_check.h"
#include "settings/export_settings.h"

namespace {

using k19::ExportSettings;
using k19::fuzz::Shown;

// The settings are read from a real file (the window's own file layer); each
// fuzzing process has a directory of its own, removed at exit, in memory where
// it can be (a disk flushes every rewritten file at its close). The name is
// never destroyed, so that the exit handler still finds it.
const std::string& ScratchDirectory() {
  static const std::string* dir = [] {
    std::string pattern = std::filesystem::is_directory("/dev/shm") ? "/dev/shm" : "/tmp";
    pattern += "/k19fuzz-export-ini-XXXXXX";
    if (mkdtemp(pattern.data()) == nullptr) std::abort();
    const std::string name = pattern;
    auto* made = new std::string(std::string(name) + "/");
    std::atexit([] { std::filesystem::remove_all(ScratchDirectory()); });
    return made;
  }();
  return *dir;
}

std::string Described(const ExportSettings& s) {
  return "Left " + std::to_string(s.Left) + " Top " + std::to_string(s.Top) + " DIR_BASE " +
         Shown(s.DIR_BASE) + " EXPORT_DIR " + Shown(s.EXPORT_DIR) + " flags " +
         std::to_string(s.DayExport) + std::to_string(s.HoureExport) +
         std::to_string(s.EditExport) + std::to_string(s.ErrorExport) + std::to_string(s.Sound) +
         std::to_string(s.LogSave) + std::to_string(s.SelectDate) + " TypeExport " +
         std::to_string(s.TypeExport) + " dates " + Shown(s.StartDate) + Shown(s.EndDate);
}

// Texts that reading would trim or unquote are written quoted, so every text
// comes back exactly.
bool SameText(const std::string& read, const std::string& again) { return read == again; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string first = ScratchDirectory() + "Export.ini";
  const std::string second = ScratchDirectory() + "written/Export.ini";
  std::filesystem::create_directories(ScratchDirectory() + "written");
  std::ofstream(first, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  std::filesystem::remove(second);

  const ExportSettings read = k19::ReadExportSettings(first);
  k19::WriteExportSettings(second, read);
  const ExportSettings again = k19::ReadExportSettings(second);
  const std::string both = "read    " + Described(read) + "\nwritten " + Described(again);
  K19_REQUIRE(
      read.Left == again.Left && read.Top == again.Top && read.TypeExport == again.TypeExport,
      both);
  K19_REQUIRE(read.DayExport == again.DayExport && read.HoureExport == again.HoureExport &&
                  read.EditExport == again.EditExport && read.ErrorExport == again.ErrorExport &&
                  read.Sound == again.Sound && read.LogSave == again.LogSave &&
                  read.SelectDate == again.SelectDate,
              both);
  K19_REQUIRE(
      SameText(read.DIR_BASE, again.DIR_BASE) && SameText(read.EXPORT_DIR, again.EXPORT_DIR) &&
          SameText(read.StartDate, again.StartDate) && SameText(read.EndDate, again.EndDate),
      both);
  return 0;
}
