// Scanning the base directories into the device table: every plain
// sub-directory whose registry names a device type gives one entry per module.
#include "devices/device_base.h"
#include "devices/device_texts.h"

namespace k19 {
namespace {

constexpr char kFirstModule[] = "#0";
constexpr char kSecondModule[] = "#1";

std::string DeviceDirectory(const std::string& base, const std::string& name) {
  return base + (base.back() == '/' ? "" : "/") + name + "/";
}

// A name for the message list: '?' for each control character.
std::string Shown(std::string name) {
  for (char& c : name) {
    if (HasControlCharacter(std::string(1, c))) c = '?';
  }
  return name;
}

enum class Added { Yes, Skipped, TableFull };

class BaseScan {
 public:
  BaseScan(FileSystem& fs, BaseKind kind, ExportType typeExport, DeviceTable& table,
           CurrentDevice& dev, ScanResult& result, Language language)
      : fs_(fs),
        kind_(kind),
        typeExport_(typeExport),
        table_(table),
        dev_(dev),
        result_(result),
        language_(language) {}

  // Adds the modules of one device directory. Once the table is full, the
  // modules of the rest of the base are only counted as left out.
  void AddDevice(const std::string& dir) {
    ControlLoadBaza(fs_, dir, typeExport_, dev_, language_);
    if (dev_.TypeDevice == 0) return;  // not a device
    const int modules = dev_.AllModulesCounter == 2 ? 2 : 1;
    if (full_) {
      result_.leftOut += modules;
      return;
    }
    if (dir.size() >= kDeviceDirSize) {
      result_.messages.push_back(texts::DirTooLong(language_) + dir);
      result_.leftOut += modules;
      return;
    }
    if (AddModule(dir, kFirstModule) == Added::TableFull) {
      result_.leftOut += modules;
      return;
    }
    if (modules == 2 && AddModule(dir, kSecondModule) == Added::TableFull) ++result_.leftOut;
  }

 private:
  Added AddModule(const std::string& dir, const char* mark) {
    if (table_.DeviceCount >= kMaxDevices) {
      result_.messages.push_back(texts::TableFull(language_) + dir + mark +
                                 texts::AndTheRest(language_));
      full_ = true;
      return Added::TableFull;
    }
    dev_.ModuleMark = mark;
    if (typeExport_ == ExportType::SingleFile) LoadUserName(fs_, dir, dev_, language_);
    const std::string label =
        BuildLabel(kind_, dev_.SerialDevice, dev_.UserDateRead, mark, dev_.DeviceName);
    // Checked before anything is stored, so a refused module leaves no trace.
    if (label.size() >= kLabelSize) {
      result_.messages.push_back(texts::LabelTooLong(language_) + dir + mark);
      ++result_.leftOut;
      return Added::Skipped;
    }
    DeviceEntry& entry = table_.Devices[static_cast<size_t>(table_.DeviceCount)];
    entry.DeviceType = static_cast<int16_t>(static_cast<uint16_t>(dev_.TypeDevice & 0xFFFF));
    entry.Ticked = 0;
    SetField(entry.DeviceDir, dir);
    SetField(entry.ModuleMark, mark);
    SetField(entry.ListLabel, label);
    ++table_.DeviceCount;
    result_.addedLabels.push_back(label);
    return Added::Yes;
  }

  FileSystem& fs_;
  BaseKind kind_;
  ExportType typeExport_;
  DeviceTable& table_;
  CurrentDevice& dev_;
  ScanResult& result_;
  Language language_;
  bool full_ = false;
};

}  // namespace

ScanResult AddViewDev(FileSystem& fs, const std::string& baseDir, BaseKind kind,
                      ExportType typeExport, DeviceTable& table, CurrentDevice& dev,
                      Language language) {
  ScanResult result;
  if (baseDir.empty()) return result;  // would name the root directory
  for (const std::string& shown : fs.PassedOverNames(baseDir)) {
    result.messages.push_back(texts::NameNotShown(language) + DeviceDirectory(baseDir, shown));
  }
  const std::vector<DirEntry> entries = fs.ListDirectory(baseDir);
  BaseScan scan(fs, kind, typeExport, table, dev, result, language);
  // The first entry is the directory's own "."; only plain directories qualify.
  for (size_t i = 1; i < entries.size(); ++i) {
    if (entries[i].attributes != kAttrDirectory) continue;
    const std::string dir = DeviceDirectory(baseDir, entries[i].name);
    if (HasControlCharacter(dir)) {
      result.messages.push_back(texts::ControlInName(language) + Shown(dir));
      continue;
    }
    scan.AddDevice(dir);
  }
  return result;
}

ScanResult RebuildDeviceTable(FileSystem& fs, const std::string& netqvPath, ExportType typeExport,
                              DeviceTable& table, CurrentDevice& dev, Language language) {
  if (!fs.FileExists(netqvPath)) return {};
  const BaseDirectories dirs = ReadNetQV(fs, netqvPath);
  table.DeviceCount = 0;
  ScanResult result =
      AddViewDev(fs, dirs.PathBazaNet, BaseKind::Network, typeExport, table, dev, language);
  ScanResult logger =
      AddViewDev(fs, dirs.PathBazaLoger, BaseKind::Logger, typeExport, table, dev, language);
  result.addedLabels.insert(result.addedLabels.end(), logger.addedLabels.begin(),
                            logger.addedLabels.end());
  result.messages.insert(result.messages.end(), logger.messages.begin(), logger.messages.end());
  result.leftOut += logger.leftOut;
  return result;
}

}  // namespace k19
