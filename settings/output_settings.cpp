// "Export.ini", section "Output".
#include "settings/output_settings.h"

#include "platform/ini_file.h"

namespace k19 {
namespace {

const std::string kSection = "Output";

}  // namespace

OutputSettings ReadOutputSettings(const std::string& iniPath) {
  const IniFile ini(iniPath);
  OutputSettings s;
  // An absent key leaves the struct's default format in place, and any text stored under Format is
  // taken as it stands.
  s.Format = ini.ReadString(kSection, "Format", s.Format);
  const std::string separator = ini.ReadString(kSection, "Separator", ",");
  // Only the exact text ";" selects a semicolon; a missing, empty or any other value gives ','.
  s.Separator = separator == ";" ? ';' : ',';
  return s;
}

void WriteOutputSettings(const std::string& iniPath, const OutputSettings& s) {
  IniFile ini(iniPath);
  // An empty Format value counts the same as an absent section.
  const bool present = !ini.ReadString(kSection, "Format", "").empty();
  const OutputSettings defaults;
  if (!present && s.Format == defaults.Format && s.Separator == defaults.Separator) return;
  ini.WriteString(kSection, "Format", s.Format);
  ini.WriteString(kSection, "Separator", std::string(1, s.Separator));
}

}  // namespace k19
