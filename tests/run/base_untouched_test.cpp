// The exporter reads the device base and never writes it.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <map>

#include "demo/demo_base.h"
#include "devices/device_base.h"
#include "run_fixture.h"

namespace k19::testing {
namespace {

struct FileState {
  std::string bytes;
  timespec modified;
};

std::map<std::string, FileState> Snapshot(const std::string& dir) {
  std::map<std::string, FileState> files;
  for (const auto& e : std::filesystem::recursive_directory_iterator(dir)) {
    struct stat st {};
    if (stat(e.path().c_str(), &st) != 0) ADD_FAILURE() << e.path();
    files[e.path().string()] = {e.is_regular_file() ? ReadFile(e.path().string()) : "", st.st_mtim};
  }
  return files;
}

class BaseUntouched : public RunTest {};

TEST_F(BaseUntouched, EveryFileKeepsItsBytesAndModificationTime) {
  DemoBaseOptions options;
  options.days = 3;
  DemoBase demo = WriteDemoBase(base, options);
  ASSERT_TRUE(demo.ok);
  const auto before = Snapshot(base);
  ASSERT_GT(before.size(), 20u);

  for (int type : {0, 1}) {
    settings.TypeExport = type;
    settings.LogSave = true;
    settings.HoureExport = type == 0;
    settings.ErrorExport = settings.EditExport = type == 0;
    table = std::make_unique<DeviceTable>();
    RebuildDeviceTable(*fs, demo.netqv, type, *table, device);
    for (int i = 0; i < table->DeviceCount; ++i) table->Devices[i].Ticked = 1;
    Export();
    EXPECT_TRUE(run->AllArchivesWhole());
  }
  const auto after = Snapshot(base);
  ASSERT_EQ(after.size(), before.size());
  for (const auto& [path, state] : before) {
    const FileState& now = after.at(path);
    EXPECT_EQ(now.bytes, state.bytes) << path;
    EXPECT_EQ(now.modified.tv_sec, state.modified.tv_sec) << path;
    EXPECT_EQ(now.modified.tv_nsec, state.modified.tv_nsec) << path;
  }
}

}  // namespace
}  // namespace k19::testing
