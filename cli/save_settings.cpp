// Export.ini and select.dat written from the command line.
#include "cli/save_settings.h"

#include <filesystem>
#include <memory>

#include "cli/cli_language.h"
#include "cli/device_choice.h"
#include "devices/device_base.h"
#include "devices/select_dat.h"
#include "platform/cp1251.h"
#include "platform/ini_file.h"
#include "settings/database_settings.h"
#include "settings/language_settings.h"
#include "settings/output_settings.h"
#include "store/store_target.h"

namespace k19 {
namespace {

// A timer starts in another directory: a relative path is kept made absolute.
std::string Absolute(const std::string& utf8) {
  std::error_code ignored;
  const std::filesystem::path path = std::filesystem::absolute(utf8, ignored);
  return path.empty() ? utf8 : path.string();
}

// An SQLite file named by a relative path, made absolute; a server stays as given.
std::string AbsoluteTarget(const std::string& target) {
  if (KindOfTarget(target) != StoreKind::Sqlite) return target;
  const std::string scheme = "sqlite:";
  if (target.rfind(scheme, 0) == 0) return scheme + Absolute(target.substr(scheme.size()));
  return Absolute(target);
}

// The device table of the bases, ticked as --devices says; a reason when refused.
std::string ChooseDevices(const CliOptions& o, FileSystem& fs, const ExportSettings& s,
                          Language language, DeviceTable& table, std::ostream& err) {
  std::vector<DeviceName> names;
  if (o.devices) {
    auto parsed = ParseDeviceNames(*o.devices);
    if (!parsed) return "--devices takes SERIAL#0 or SERIAL#1, comma-separated";
    names = *parsed;
  }
  auto netqv = Utf8ToCp1251(Absolute(*o.netqv));
  if (!netqv || !fs.FileExists(*netqv)) return "no such file: " + *o.netqv;
  CurrentDevice device;
  ScanResult scan =
      RebuildDeviceTable(fs, *netqv, ExportTypeOf(s.TypeExport), table, device, language);
  for (const std::string& message : scan.messages) err << Cp1251ToUtf8(message) << '\n';
  const std::vector<DeviceName> unmatched = TickNamedDevices(fs, table, names);
  if (unmatched.empty()) return "";
  return "no device " + std::to_string(unmatched.front().serial) + unmatched.front().module +
         " in the bases of " + *o.netqv;
}

// The option whose text Export.ini would keep with a CR, LF or NUL, which
// would read back as other keys and sections; "" when there is none.
std::string UnkeptOption(const CliOptions& o, const ExportSettings& applied,
                         const std::optional<std::string>& target) {
  std::optional<std::string> base;
  if (o.netqv) {
    if (auto netqv = Utf8ToCp1251(Absolute(*o.netqv)))
      base = netqv->substr(0, netqv->rfind('/') + 1);
  }
  const std::pair<const char*, std::optional<std::string>> kept[] = {
      {"--out", o.out ? std::optional(applied.EXPORT_DIR) : std::nullopt},
      {"--netqv", base},
      {"--from", o.from ? std::optional(applied.StartDate) : std::nullopt},
      {"--to", o.to ? std::optional(applied.EndDate) : std::nullopt},
      {"--db", target},
  };
  for (const auto& [option, text] : kept) {
    if (text && !IniFile::Writable(*text)) return option;
  }
  return "";
}

int Ticked(const DeviceTable& table) {
  int ticked = 0;
  for (int i = 0; i < table.DeviceCount; ++i) ticked += table.Entry(i).Ticked != 0;
  return ticked;
}

}  // namespace

int SaveSettings(const CliOptions& o, FileSystem& fs, const std::string& settingsDir,
                 ExportSettings applied, std::ostream& out, std::ostream& err) {
  auto fail = [&](const std::string& reason) {
    err << "k19export-cli: " << reason << '\n';
    return 2;
  };
  std::optional<std::string> target;
  if (o.db) {
    if (KindOfTarget(*o.db) == StoreKind::None) return fail(OpenStore(*o.db).fault);
    target = Utf8ToCp1251(AbsoluteTarget(*o.db));
    if (!target) return fail("the database target has no Windows-1251 form");
  }
  if (o.out) {
    auto dir = Utf8ToCp1251(Absolute(*o.out));
    if (!dir) return fail("the export directory has no Windows-1251 name");
    applied.EXPORT_DIR = *dir + (dir->back() == '/' ? "" : "/");
  }
  // Refused before the bases are read or anything is written, so that the
  // refusal is one line and Export.ini stays as it was.
  if (std::string option = UnkeptOption(o, applied, target); !option.empty())
    return fail(option + " holds a line break or NUL, which Export.ini cannot keep");
  auto table = std::make_unique<DeviceTable>();
  if (o.netqv) {
    const Language language = CliLanguage(o, settingsDir);
    if (std::string reason = ChooseDevices(o, fs, applied, language, *table, err); !reason.empty())
      return fail(reason);
    const std::string netqv = *Utf8ToCp1251(Absolute(*o.netqv));
    applied.DIR_BASE = netqv.substr(0, netqv.rfind('/') + 1);
  } else if (o.devices) {
    return fail("--devices goes with --netqv");
  }

  std::error_code ignored;
  std::filesystem::create_directories(NativePath(settingsDir), ignored);
  const std::string iniPath = ExportIniPath(settingsDir);
  const std::string selectDat = settingsDir + "select.dat";
  WriteExportSettings(iniPath, applied);
  if (target) WriteDatabaseSettings(iniPath, {true, *target});
  // The window's own section: the window and later runs speak it.
  if (o.language) WriteLanguageSettings(iniPath, {LanguageName(*o.language)});
  if (o.format || o.separator) {
    OutputSettings output = ReadOutputSettings(iniPath);
    if (o.format) output = OutputSettings{*o.format, ','};
    if (o.separator) output.Separator = *o.separator;
    WriteOutputSettings(iniPath, output);
  }
  if (o.netqv) SaveSelectDat(fs, selectDat, *table);
  if (!fs.FileExists(iniPath) || (o.netqv && !fs.FileExists(selectDat)))
    return fail("could not write the settings in " + Cp1251ToUtf8(settingsDir));
  if (!o.quiet) {
    out << "k19export-cli: settings saved in " << Cp1251ToUtf8(settingsDir);
    if (o.netqv)
      out << " (" << Ticked(*table) << " of " << table->DeviceCount << " devices ticked)";
    out << '\n';
  }
  return 0;
}

std::optional<std::string> StoredDatabase(const std::string& settingsDir) {
  const DatabaseSettings s = ReadDatabaseSettings(ExportIniPath(settingsDir));
  if (!s.LoadDatabase) return std::nullopt;
  return DatabaseTargetOrDefault(Cp1251ToUtf8(s.DatabaseTarget), settingsDir);
}

}  // namespace k19
