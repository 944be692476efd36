// A row of a value-text case table and its check, shared by the edit and the
// error value tests.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <span>
#include <string>

#include "platform/cp1251.h"
#include "values/language.h"

namespace k19 {

struct ValueCase {
  int code;
  uint32_t word;
  int language;
  char separator;
  const char* expected;  // UTF-8; the catalogue answers in Windows-1251
};

using ValueText = std::string (*)(uint8_t code, uint32_t word, Language language, char separator);

inline void ExpectTexts(ValueText text, std::span<const ValueCase> cases) {
  for (const ValueCase& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << "code " << c.code << ", word 0x" << std::hex << c.word << std::dec
                 << ", language " << c.language << ", separator '" << c.separator << "'");
    EXPECT_EQ(Cp1251ToUtf8(text(static_cast<uint8_t>(c.code), c.word,
                                static_cast<Language>(c.language), c.separator)),
              c.expected);
  }
}

}  // namespace k19
