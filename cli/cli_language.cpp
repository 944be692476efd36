// The command line's language, read from Export.ini as the window keeps it.
#include "cli/cli_language.h"

#include "settings/export_settings.h"
#include "settings/language_settings.h"

namespace k19 {

Language CliLanguage(const CliOptions& o, const std::string& settingsDir) {
  if (o.language) return *o.language;
  const LanguageSettings stored = ReadLanguageSettings(ExportIniPath(settingsDir));
  return StoredLanguage(stored).value_or(kDefaultLanguage);
}

}  // namespace k19
