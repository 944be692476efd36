// A text kept in English, Russian and Ukrainian (the languages' order),
// converted to Windows-1251 once and chosen by the language its caller
// passes; the Russian ones are the described texts. The message texts of the
// devices, the sinks and the run are defined with K19_TEXT.
#pragma once

#include <array>
#include <string>

#include "platform/cp1251.h"
#include "values/language.h"

namespace k19 {

// The three variants of one text, indexed by LanguageIndex.
using LanguageTexts = std::array<std::string, 3>;

inline const std::string& TextIn(const LanguageTexts& texts, Language language) {
  return texts[LanguageIndex(language)];
}

}  // namespace k19

// Defines `const std::string& name(Language)`.
#define K19_TEXT(name, en, ru, uk)                                                       \
  const std::string& name(::k19::Language language) {                                    \
    static const ::k19::LanguageTexts text = {::k19::W(en), ::k19::W(ru), ::k19::W(uk)}; \
    return ::k19::TextIn(text, language);                                                \
  }
