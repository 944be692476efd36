// The language of k19export-cli's message lines and event texts.
#pragma once

#include <string>

#include "cli/cli_options.h"
#include "values/language.h"

namespace k19 {

// --language, else the window's choice kept in Export.ini ("[Language]") of
// settingsDir (Windows-1251, ends with '/'), else Russian. Not the locale's, as
// the window's is: a timer's lines read as they always did.
Language CliLanguage(const CliOptions& o, const std::string& settingsDir);

}  // namespace k19
