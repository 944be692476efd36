// CommentEditLog: the message of an edit-archive record.
#include "catalogue/catalogue.h"
#include "catalogue/text_table.h"

namespace k19 {

std::string CommentEditLog(uint8_t code, Language language) {
  static const MessageIndex index = BuildMessageIndex(EditMessageRows(), EditMessageFallback());
  if (!IsLanguage(language)) return {};
  return index[code][LanguageIndex(language)];
}

}  // namespace k19
