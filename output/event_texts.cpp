// The event texts from the catalogue, unpadded, so that a query can match a
// message's first word.
#include "output/event_texts.h"

#include <string_view>

#include "catalogue/catalogue.h"
#include "platform/cp1251.h"

namespace k19 {
namespace {

std::string Unpadded(const std::string& cp1251) {
  const size_t start = cp1251.find_first_not_of(' ');
  if (start == std::string::npos) return "";
  const size_t end = cp1251.find_last_not_of(' ');
  return Cp1251ToUtf8(std::string_view(cp1251).substr(start, end + 1 - start));
}

}  // namespace

EventTexts EventTextsOf(const RecordFields& r, Language language, char separator) {
  if (KindInfo(r.kind).archive == ArchiveOf::Error) {
    return {Unpadded(CommentErrorLog(r.code, language)),
            Unpadded(DATAErrorLog(r.code, r.newWord, language, separator)), ""};
  }
  return {Unpadded(CommentEditLog(r.code, language)),
          Unpadded(DATAEditLog(r.code, r.newWord, language, separator)),
          Unpadded(DATAEditLog(r.code, r.oldWord, language, separator))};
}

}  // namespace k19
