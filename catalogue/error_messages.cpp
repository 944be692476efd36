// CommentErrorLog: the message of an error-archive record.
#include "catalogue/catalogue.h"
#include "catalogue/text_table.h"

namespace k19 {
namespace {

// Codes whose message does not depend on the language: the firmware never had
// translations for them, so even a setting without texts gets them.
constexpr bool IsLanguageFree(uint8_t code) { return code == 53 || code == 54; }

}  // namespace

std::string CommentErrorLog(uint8_t code, Language language) {
  static const MessageIndex index = BuildMessageIndex(ErrorMessageRows(), ErrorMessageFallback());
  if (IsLanguageFree(code)) return index[code][0];
  if (!IsLanguage(language)) return {};
  return index[code][LanguageIndex(language)];
}

}  // namespace k19
