// A message text kept in English, Russian and Ukrainian (the catalogue's
// order of languages), converted to Windows-1251 once and chosen by the
// message language; the Russian ones are the described texts. Used by the
// catalogues of texts (run/run_texts.cpp, store/sink_texts.cpp) only.
#pragma once

#include <array>
#include <string>

#include "platform/cp1251.h"
#include "store/sink_texts.h"

#define K19_TEXT(name, ru, uk, en)                                        \
  const std::string& name() {                                             \
    static const std::array<std::string, 3> text = {W(en), W(ru), W(uk)}; \
    return text[MessageLanguageIndex()];                                  \
  }
