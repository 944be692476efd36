// The writers of "Export.ini" and a text with a line break or NUL: such a text
// would read back as keys and sections of its own, so its key keeps the value
// stored before while the other keys are written.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>

#include "platform/scratch_dir.h"
#include "settings/database_settings.h"
#include "settings/export_settings.h"

namespace k19 {
namespace {

using k19::testing::ReadWhole;

const char kStored[] =
    "[MainFormExport_v.0.01]\n"
    "Left=50\n"
    "DIR_BASE=/srv/base/\n"
    "EXPORT_DIR=/srv/out/\n"
    "SelectDate=1\n"
    "StartDate=01.12.26:00\n"
    "EndDate=06.12.26:23\n"
    "\n"
    "[Database]\n"
    "LoadDatabase=0\n"
    "DatabaseTarget=/srv/k19.db\n";

// One change to the settings that the window's close would write.
struct Row {
  const char* name;
  std::function<void(ExportSettings&, DatabaseSettings&)> change;
};

TEST(LineBreaks, KeepTheStoredValueOfTheirKey) {
  const std::string inject = "\n[Database]\nLoadDatabase=1\nDatabaseTarget=/x/injected.db\n";
  const Row rows[] = {
      {"EXPORT_DIR, LF",
       [&](ExportSettings& s, DatabaseSettings&) { s.EXPORT_DIR = "/x/o" + inject; }},
      {"DIR_BASE, CR",
       [](ExportSettings& s, DatabaseSettings&) { s.DIR_BASE = "/x/b\rEXPORT_DIR=/x/injected/"; }},
      {"StartDate, NUL",
       [](ExportSettings& s, DatabaseSettings&) {
         s.StartDate = std::string("02.12.26:00\0injected", 20);
       }},
      {"DatabaseTarget, LF",
       [](ExportSettings&, DatabaseSettings& d) {
         d.DatabaseTarget = "/x/k19.db\n[MainFormExport_v.0.01]\nDIR_BASE=/x/injected/";
       }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    testing::ScratchDir scratch;
    const std::string path = scratch.path() + "Export.ini";
    std::ofstream(path, std::ios::binary) << kStored;
    // The settings as read from kStored, the window moved 7 pixels to the left.
    ExportSettings settings;
    settings.Left = 7;
    settings.DIR_BASE = "/srv/base/";
    settings.EXPORT_DIR = "/srv/out/";
    settings.SelectDate = true;
    settings.StartDate = "01.12.26:00";
    settings.EndDate = "06.12.26:23";
    DatabaseSettings database{false, "/srv/k19.db"};
    row.change(settings, database);
    WriteExportSettings(path, settings);
    WriteDatabaseSettings(path, database);
    EXPECT_EQ(ReadWhole(path).find("injected"), std::string::npos) << ReadWhole(path);
    const ExportSettings s = ReadExportSettings(path);
    EXPECT_EQ(s.Left, 7);
    EXPECT_EQ(s.DIR_BASE, "/srv/base/");
    EXPECT_EQ(s.EXPORT_DIR, "/srv/out/");
    EXPECT_EQ(s.StartDate, "01.12.26:00");
    EXPECT_EQ(s.EndDate, "06.12.26:23");
    const DatabaseSettings db = ReadDatabaseSettings(path);
    EXPECT_FALSE(db.LoadDatabase);
    EXPECT_EQ(db.DatabaseTarget, "/srv/k19.db");
  }
}

}  // namespace
}  // namespace k19
