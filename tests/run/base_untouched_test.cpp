// The exporter reads the device base and never writes it.
#include <gtest/gtest.h>

#include "base_snapshot.h"
#include "demo/demo_base.h"
#include "devices/device_base.h"
#include "run_fixture.h"

namespace k19::testing {
namespace {

// RunTest is used as it stands; the suite only gets its own name.
class BaseUntouched : public RunTest {};

TEST_F(BaseUntouched, EveryFileKeepsItsBytesAndModificationTime) {
  DemoBaseOptions options;
  options.days = 3;
  DemoBase demo = WriteDemoBase(base, options);
  ASSERT_TRUE(demo.ok);
  // The snapshot is taken once, after the demo base is written and before either export runs, so
  // any difference at the end comes from the exports.
  const auto before = Snapshot(base);
  // More than twenty entries makes sure the comparison covers a real base and not a nearly empty
  // directory.
  ASSERT_GT(before.size(), 20u);

  // Both export types run over the same base; type 0 also turns on the hour, error and edit
  // archives, so every archive kind is read at least once.
  for (int type : {0, 1}) {
    settings.TypeExport = ExportTypeOf(type);
    settings.LogSave = true;
    settings.HoureExport = type == 0;
    settings.ErrorExport = settings.EditExport = type == 0;
    table = std::make_unique<DeviceTable>();
    RebuildDeviceTable(*fs, demo.netqv, ExportTypeOf(type), *table, device, Language::Russian);
    for (int i = 0; i < table->DeviceCount; ++i) table->Devices[i].Ticked = 1;
    Export();
    EXPECT_TRUE(run->AllArchivesWhole());
  }
  // One comparison after both runs.
  ExpectUnchanged(before, Snapshot(base));
}

}  // namespace
}  // namespace k19::testing
