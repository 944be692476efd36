// Catalogue rows as they stand in the source (UTF-8 literals, one row per code)
// and their run-time form: Windows-1251 texts indexed by code, converted once.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "catalogue/catalogue.h"
#include "values/language_text.h"

namespace k19 {

struct Texts {
  const char* en;
  const char* ru;
  const char* uk;
};

struct TextRow {
  uint8_t code;
  Texts texts;
};

// An error-log row: its code, the class of the event and its texts.
struct ErrorRow {
  uint8_t code;
  EventClass eventClass;
  Texts texts;
};

// A value text chosen by whether the value's low byte is zero.
struct ChoiceRow {
  uint8_t code;
  bool nonzero;
  Texts texts;
};

// The three variants of one text in Windows-1251, indexed by language.
LanguageTexts ToCp1251(const Texts& texts);

// The complete message of every code in every language: the row's text, or for
// a code without a row the fallback prefix followed by the code in decimal.
using MessageIndex = std::array<LanguageTexts, 256>;
MessageIndex BuildMessageIndex(std::span<const TextRow> rows, const Texts& fallback);
MessageIndex BuildMessageIndex(std::span<const ErrorRow> rows, const Texts& fallback);

// The tables themselves, one source file each.
std::span<const TextRow> EditMessageRows();
const Texts& EditMessageFallback();
std::span<const ErrorRow> ErrorMessageRows();
const Texts& ErrorMessageFallback();
EventClass ErrorFallbackClass();
std::span<const ChoiceRow> EditChoiceRows();

}  // namespace k19
