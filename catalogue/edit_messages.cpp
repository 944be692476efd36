// CommentEditLog: the message of an edit-archive record.
#include "catalogue/catalogue.h"
#include "catalogue/text_table.h"

namespace k19 {

std::string CommentEditLog(uint8_t code, int language) {
  static const MessageIndex index = BuildMessageIndex(EditMessageRows(), EditMessageFallback());
  if (!IsTextLanguage(language)) return {};
  return index[code][static_cast<size_t>(language)];
}

}  // namespace k19
