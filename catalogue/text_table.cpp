// Conversion of the catalogue rows into their Windows-1251 run-time form.
#include "catalogue/text_table.h"

#include "platform/cp1251.h"

namespace k19 {

namespace {

template <class Row>
MessageIndex IndexOf(std::span<const Row> rows, const Texts& fallback) {
  MessageIndex index;
  const LanguageTexts prefixes = ToCp1251(fallback);
  // Every code first gets each language's converted prefix plus its decimal number, so code 13
  // becomes " unknown error Code = 13" in English. The rows then replace whole three-language
  // entries at their codes, and a later row for a duplicate code wins.
  for (size_t code = 0; code < 256; ++code) {
    for (size_t language = 0; language < prefixes.size(); ++language) {
      index[code][language] = prefixes[language] + std::to_string(code);
    }
  }
  for (const Row& row : rows) index[row.code] = ToCp1251(row.texts);
  return index;
}

}  // namespace

LanguageTexts ToCp1251(const Texts& texts) { return {W(texts.en), W(texts.ru), W(texts.uk)}; }

MessageIndex BuildMessageIndex(std::span<const TextRow> rows, const Texts& fallback) {
  return IndexOf(rows, fallback);
}

MessageIndex BuildMessageIndex(std::span<const ErrorRow> rows, const Texts& fallback) {
  return IndexOf(rows, fallback);
}

}  // namespace k19
