// The sinks' message texts, written here as readable text and converted to
// Windows-1251 once.
#include "store/sink_texts.h"

#include <array>

#include "platform/cp1251.h"
#include "store/text_in_three_languages.h"

namespace k19::texts {

namespace {
// Indexes each entry's three texts in header order: 0 English, 1 Russian, 2 Ukrainian. It starts
// at 1, so Russian texts are used until SetMessageLanguage is called.
int language = 1;  // Russian, the described texts
}  // namespace

// Any value outside 0 to 2, such as -1 or 5, falls back to 1, so MessageLanguageIndex always
// yields an index valid for a three-element array.
void SetMessageLanguage(int l) { language = l >= 0 && l < 3 ? l : 1; }
size_t MessageLanguageIndex() { return static_cast<size_t>(language); }

std::string Label30(const std::string& utf8) {
  std::string label = W(utf8);
  // Label30 only pads and never shortens. The length is counted on W's result, not on the UTF-8
  // input: a result of 26 bytes gains 4 blanks, and one of 34 stays 34.
  if (label.size() < 30) label.append(30 - label.size(), ' ');
  return label;
}


// Each entry gives its texts in the order Russian, Ukrainian, English, which is not the index
// order, so a new entry must keep this argument order. The leading and trailing blanks belong to
// the message.
K19_TEXT(WriteError, " ошибка записи файла  ", " помилка запису файлу  ", " file write error  ")
K19_TEXT(RenameError, " ошибка переименования файла  ", " помилка перейменування файлу  ",
         " file rename error  ")
K19_TEXT(NewRows, "  новых строк", "  нових рядків", "  new rows")
K19_TEXT(DatabaseError, " ошибка базы данных  ", " помилка бази даних  ", " database error  ")
K19_TEXT(SerialNotNumber, " серийный номер не число, прибор не загружен в базу данных - ",
         " серійний номер не число, прилад не завантажено до бази даних - ",
         " the serial number is not a number, the device is not loaded into the database - ")
K19_TEXT(SinceLastStopped, " файлы новых записей не создаются до следующего запуска",
         " файли нових записів не створюються до наступного запуску",
         " no files of new records are written until the next run")
K19_TEXT(NotDelivered, " файл не выгружен и удален - ", " файл не видано й видалено - ",
         " file not delivered and removed - ")
K19_TEXT(LeftoverRemoved, " удален незавершенный файл прерванного экспорта - ",
         " видалено незавершений файл перерваного експорту - ",
         " removed an unfinished file of an interrupted export - ")
K19_TEXT(SerialNotNumberNoFile, " серийный номер не число, файл новых записей не создан - ",
         " серійний номер не число, файл нових записів не створено - ",
         " the serial number is not a number, no file of new records is written - ")
K19_TEXT(ClaimedByAnotherRun, " записи, уже выгруженные другим запуском, пропущены: ",
         " записи, вже видані іншим запуском, пропущено: ",
         " records already delivered by another run, left out: ")
K19_TEXT(PendingNotJudged, " незавершенная выгрузка другого запуска не проверена - ",
         " незавершену видачу іншого запуску не перевірено - ",
         " an unfinished delivery of another run cannot be checked - ")

#undef K19_TEXT

const std::string& DatabaseLabel() {
  // All three labels are built on the first call and kept, so a later language change only picks
  // another. The Russian text skips Label30 because its literal already holds 30 characters.
  static const std::array<std::string, 3> text = {Label30(" >           to the database"),
                                                  W(" >           в базу данных    "),
                                                  Label30(" >           до бази даних")};
  return text[MessageLanguageIndex()];
}

}  // namespace k19::texts
