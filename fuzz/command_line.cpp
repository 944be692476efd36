// Fuzz target: the command line of k19export-cli, parsed and then run against
// the device base in memory. The input is the arguments separated by NUL
// bytes. A good command line reads back the same from its options; a run ends
// with status 0, 1 or 2, says why when it refuses, and changes no file outside
// its export directory.
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "cli/cli_options.h"
#include "cli/cli_run.h"
#include "devices/device_base.h"
#include "devices/select_dat.h"
#include "fuzz/fuzz_check.h"
#include "fuzz/memory_base.h"
#include "fuzz/run_in_memory.h"
#include "platform/cp1251.h"

namespace {

using namespace k19;
using k19::fuzz::Shown;

class FixedClock : public Clock {
 public:
  LocalTime Now() override { return {2026, 7, 1, 12, 0, 0}; }
};

std::vector<std::string> Arguments(const uint8_t* data, size_t size) {
  std::vector<std::string> args;
  if (size == 0) return args;
  args.emplace_back();
  for (size_t i = 0; i < size; ++i) {
    if (data[i] == 0) {
      args.emplace_back();
    } else {
      args.back() += static_cast<char>(data[i]);
    }
  }
  return args;
}

// The options written back as a command line, each value joined to its
// option so that one starting with '-' stays a value ("--out=" alone says
// that a value is missing, so an empty one follows its option).
std::vector<std::string> Written(const CliOptions& o) {
  std::vector<std::string> args;
  auto value = [&](const char* name, const std::optional<std::string>& v) {
    if (!v) return;
    if (v->empty()) {
      args.insert(args.end(), {name, ""});
    } else {
      args.push_back(std::string(name) + "=" + *v);
    }
  };
  value("--netqv", o.netqv);
  value("--settings-dir", o.settingsDir);
  value("--out", o.out);
  value("--archives", o.archives);
  value("--from", o.from);
  value("--to", o.to);
  if (o.language) args.push_back(std::string("--language=") + LanguageName(*o.language));
  if (o.singleFile) args.push_back("--single-file");
  if (o.log) args.push_back("--log");
  if (o.quiet) args.push_back("--quiet");
  if (o.check) args.insert(args.end(), {"--check", "--check-format=" + o.checkFormat});
  if (o.saveSettings) args.push_back("--save-settings");
  value("--devices", o.devices);
  return args;
}

bool Same(const CliOptions& a, const CliOptions& b) {
  return a.netqv == b.netqv && a.settingsDir == b.settingsDir && a.out == b.out &&
         a.archives == b.archives && a.singleFile == b.singleFile && a.from == b.from &&
         a.to == b.to && a.log == b.log && a.language == b.language && a.quiet == b.quiet &&
         a.help == b.help && a.version == b.version && a.check == b.check &&
         a.checkFormat == b.checkFormat && a.saveSettings == b.saveSettings &&
         a.devices == b.devices;
}

// The select.dat of the memory base with every device ticked.
const std::vector<uint8_t>& TickedSelectDat() {
  static const std::vector<uint8_t> image = [] {
    MemoryFileSystem fs;
    fuzz::AddMemoryBase(fs);
    auto table = std::make_unique<DeviceTable>();
    CurrentDevice device;
    RebuildDeviceTable(fs, fuzz::kNetQV, ExportType::FilePerArchive, *table, device,
                       kDefaultLanguage);
    for (int i = 0; i < table->DeviceCount; ++i) table->Devices[i].Ticked = 1;
    return SelectDatImage(*table);
  }();
  return image;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::vector<std::string> args = Arguments(data, size);
  const CliParse parse = ParseCommandLine(args);
  if (!parse.error.empty()) return 0;
  const CliOptions& o = parse.options;
  // Help and the version end the program before anything is read.
  if (o.help || o.version) return 0;
  K19_REQUIRE(!o.language || IsLanguage(*o.language),
              std::to_string(static_cast<int>(*o.language)));
  K19_REQUIRE(o.from.has_value() == o.to.has_value(), std::string("--from without --to"));
  const CliParse again = ParseCommandLine(Written(o));
  K19_REQUIRE(again.error.empty() && Same(again.options, o), "written back: " + again.error);
  // Export.ini is written through the native file layer: not in a fuzz run.
  if (o.saveSettings) return 0;

  MemoryFileSystem fs;
  fuzz::AddMemoryBase(fs);
  fs.AddFile(std::string(fuzz::kSettingsDir) + "select.dat", TickedSelectDat());
  CliOptions options = o;
  // Export.ini is read from the native settings directory; one that does not
  // exist gives the first-start values and keeps the target off the disk.
  if (!options.settingsDir) options.settingsDir = fuzz::kSettingsDir;
  const auto before = fs.Files();
  FixedClock clock;
  std::ostringstream out, err;
  const int status = RunCli(options, fs, clock, '.', out, err, false);
  K19_REQUIRE(status >= 0 && status <= 2, std::to_string(status));
  K19_REQUIRE((status == 2) == err.str().starts_with("k19export-cli: "), err.str());
  K19_REQUIRE(fs.OpenHandles() == 0, std::string("a file left open"));
  if (status == 2) {
    fuzz::RequireOnlyInside(before, fs, "/nothing written/");
  } else {
    const std::optional<std::string> exportDir = Utf8ToCp1251(options.out.value_or(""));
    K19_REQUIRE(exportDir.has_value(), "ran with export directory " + Shown(*options.out));
    fuzz::RequireOnlyInside(before, fs, *exportDir + "/");
  }
  return 0;
}
