// The database section of "Export.ini": written beside the operator's section,
// and not at all by a window that never loaded a database.
#include "settings/database_settings.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "platform/scratch_dir.h"

namespace k19 {
namespace {

using k19::testing::ReadWhole;

class DatabaseSettingsFile : public ::testing::Test {
 protected:
  void SetUp() override {
    path = scratch.path() + "Export.ini";
    std::ofstream(path, std::ios::binary) << "[MainFormExport_v.0.01]\r\nLeft=50\r\n";
  }
  testing::ScratchDir scratch;
  std::string path;
};

TEST_F(DatabaseSettingsFile, DefaultsLeaveTheFileAsItWas) {
  const std::string before = ReadWhole(path);
  WriteDatabaseSettings(path, DatabaseSettings{});
  EXPECT_EQ(ReadWhole(path), before);
  const DatabaseSettings s = ReadDatabaseSettings(path);
  EXPECT_FALSE(s.LoadDatabase);
  EXPECT_EQ(s.DatabaseTarget, "");
}

TEST_F(DatabaseSettingsFile, ASectionOfItsOwnRoundTripsAndIsClearedWhenUnticked) {
  WriteDatabaseSettings(path, DatabaseSettings{true, "/srv/k19/archive.db"});
  const std::string text = ReadWhole(path);
  // The operator's section first and unchanged, then the new one.
  EXPECT_EQ(text.rfind("[MainFormExport_v.0.01]\nLeft=50\n", 0), 0u) << text;
  EXPECT_NE(text.find("[Database]\nLoadDatabase=1\nDatabaseTarget=/srv/k19/archive.db\n"),
            std::string::npos)
      << text;
  DatabaseSettings s = ReadDatabaseSettings(path);
  EXPECT_TRUE(s.LoadDatabase);
  EXPECT_EQ(s.DatabaseTarget, "/srv/k19/archive.db");

  WriteDatabaseSettings(path, DatabaseSettings{false, ""});
  s = ReadDatabaseSettings(path);
  EXPECT_FALSE(s.LoadDatabase);
  EXPECT_EQ(s.DatabaseTarget, "");
}

// The window and the command line take an empty target alike: archive.db
// beside Export.ini, the directory's Windows-1251 name as UTF-8.
TEST(DatabaseTargetOrDefault, AnEmptyTargetIsArchiveDbInTheSettingsDirectory) {
  const struct {
    const char* target;
    const char* expected;
  } cases[] = {
      {"", "/home/op/\xd0\x9a" "19/archive.db"},
      {" \t\r\n", "/home/op/\xd0\x9a" "19/archive.db"},
      {"  /srv/k19/one.db\t", "/srv/k19/one.db"},
      {"postgresql://host/k19", "postgresql://host/k19"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.target);
    EXPECT_EQ(DatabaseTargetOrDefault(c.target, "/home/op/\xca" "19/"), c.expected);
  }
}

}  // namespace
}  // namespace k19
