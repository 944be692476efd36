// The one table of the languages' names.
#include "values/language.h"

namespace k19 {
namespace {

struct LanguageRow {
  Language language;
  const char* name;
};
// Each language and each name appears once, so the two lookups are inverses.
constexpr LanguageRow kLanguages[] = {
    {Language::English, "en"}, {Language::Russian, "ru"}, {Language::Ukrainian, "uk"}};

}  // namespace

// The comparison is byte for byte, with no folding of case.
std::optional<Language> LanguageNamed(std::string_view name) {
  for (const LanguageRow& row : kLanguages) {
    if (name == row.name) return row.language;
  }
  return std::nullopt;
}

const char* LanguageName(Language language) {
  for (const LanguageRow& row : kLanguages) {
    if (language == row.language) return row.name;
  }
  // A value cast from outside the enum matches no row.
  return "";
}

}  // namespace k19
