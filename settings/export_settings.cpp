// "Export.ini": one section of the operator's settings, kept as a table of keys
// so that reading, writing and the key order come from one place.
#include "settings/export_settings.h"

#include <array>
#include <string_view>

#include "platform/ini_file.h"

namespace k19 {
namespace {

const std::string kSection = "MainFormExport_v.0.01";

enum class Kind { Integer, Text, Boolean };

// Exactly one of the three member pointers is set, the one matching kind; ReadKey and WriteKey
// dereference only that one.
struct Key {
  const char* name;
  Kind kind;
  int32_t ExportSettings::*integer = nullptr;
  std::string ExportSettings::*text = nullptr;
  bool ExportSettings::*boolean = nullptr;
};

constexpr Key Int(const char* name, int32_t ExportSettings::*m) {
  return {name, Kind::Integer, m, nullptr, nullptr};
}
constexpr Key Txt(const char* name, std::string ExportSettings::*m) {
  return {name, Kind::Text, nullptr, m, nullptr};
}
constexpr Key Bool(const char* name, bool ExportSettings::*m) {
  return {name, Kind::Boolean, nullptr, nullptr, m};
}

// The order in which the close writes them.
constexpr std::array kKeys = {
    Int("Left", &ExportSettings::Left),
    Int("Top", &ExportSettings::Top),
    Txt("DIR_BASE", &ExportSettings::DIR_BASE),
    Txt("EXPORT_DIR", &ExportSettings::EXPORT_DIR),
    Bool("DayExport", &ExportSettings::DayExport),
    Bool("HoureExport", &ExportSettings::HoureExport),
    Bool("EditExport", &ExportSettings::EditExport),
    Bool("ErrorExport", &ExportSettings::ErrorExport),
    Bool("Sound", &ExportSettings::Sound),
    Int("TypeExport", &ExportSettings::TypeExport),
    Bool("LogSave", &ExportSettings::LogSave),
    Bool("SelectDate", &ExportSettings::SelectDate),
    Txt("StartDate", &ExportSettings::StartDate),
    Txt("EndDate", &ExportSettings::EndDate),
};

// Holds twelve of the fourteen keys, leaving out StartDate and EndDate, with EXPORT_DIR moved to
// the end. Every name here must also be in kKeys, because KeyNamed has no failure result.
constexpr std::array<std::string_view, 12> kFirstStartOrder = {
    "Left",        "Top",   "DIR_BASE",   "DayExport", "HoureExport", "EditExport",
    "ErrorExport", "Sound", "TypeExport", "LogSave",   "SelectDate",  "EXPORT_DIR"};

const Key& KeyNamed(std::string_view name) {
  for (const Key& key : kKeys) {
    if (name == key.name) return key;
  }
  // Reached only by a name missing from kKeys, and then it would silently act on Left.
  return kKeys.front();  // not reached: every name above is in kKeys
}

void ReadKey(const IniFile& ini, const Key& key, ExportSettings& s) {
  // The fallback for a missing key comes from a fresh ExportSettings, not from FirstStartSettings.
  // An absent HoureExport therefore reads as true, and an absent TypeExport as 0.
  const ExportSettings defaults;
  switch (key.kind) {
    case Kind::Integer:
      s.*key.integer = ini.ReadInteger(kSection, key.name, defaults.*key.integer);
      break;
    case Kind::Text:
      s.*key.text = ini.ReadString(kSection, key.name, defaults.*key.text);
      break;
    case Kind::Boolean:
      s.*key.boolean = ini.ReadBool(kSection, key.name, defaults.*key.boolean);
      break;
  }
}

void WriteKey(IniFile& ini, const Key& key, const ExportSettings& s) {
  switch (key.kind) {
    case Kind::Integer:
      ini.WriteInteger(kSection, key.name, s.*key.integer);
      break;
    case Kind::Text:
      ini.WriteString(kSection, key.name, s.*key.text);
      break;
    case Kind::Boolean:
      ini.WriteBool(kSection, key.name, s.*key.boolean);
      break;
  }
}

// Compares member pointers, so it holds for exactly the two Text keys bound to StartDate and
// EndDate, whatever their names in the file.
bool IsDateText(const Key& key) {
  return key.text == &ExportSettings::StartDate || key.text == &ExportSettings::EndDate;
}

}  // namespace

std::string ExportIniPath(const std::string& programDirectory) {
  // There is no separator of its own: "/opt/k19/" gives "/opt/k19/Export.ini".
  return programDirectory + "Export.ini";
}

ExportSettings FirstStartSettings(const std::string& homeDirectory) {
  ExportSettings s;
  // homeDirectory must end with '/'. For example, "/home/op/" gives a base directory of
  // "/home/op/" and an export directory of "/home/op/LOG_TEST/".
  s.DIR_BASE = homeDirectory;
  s.EXPORT_DIR = homeDirectory + "LOG_TEST/";
  // Of the four archives only DayExport keeps its default true. Left, Top, Sound, TypeExport and
  // the rest keep the struct defaults.
  s.HoureExport = false;
  s.EditExport = false;
  s.ErrorExport = false;
  return s;
}

ExportSettings ReadExportSettings(const std::string& iniPath) {
  const IniFile ini(iniPath);
  ExportSettings s;
  for (const Key& key : kKeys) {
    // The first pass reads every key but the two dates, so SelectDate is known before the second
    // pass decides whether to read them.
    if (!IsDateText(key)) ReadKey(ini, key, s);
  }
  // With SelectDate off, StartDate and EndDate stay empty, whatever the file holds for them.
  if (s.SelectDate) {
    for (const Key& key : kKeys) {
      if (IsDateText(key)) ReadKey(ini, key, s);
    }
  }
  return s;
}

void WriteFirstStartSettings(const std::string& iniPath, const ExportSettings& s) {
  IniFile ini(iniPath);
  // The keys are looked up by name in the first-start order, so the file lists them in that order,
  // not in the order of kKeys.
  for (std::string_view name : kFirstStartOrder) WriteKey(ini, KeyNamed(name), s);
}

void WriteExportSettings(const std::string& iniPath, const ExportSettings& s) {
  IniFile ini(iniPath);
  // Here the order of kKeys is used, and the two dates are written even when SelectDate is off.
  for (const Key& key : kKeys) WriteKey(ini, key, s);
}

}  // namespace k19
