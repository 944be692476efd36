// The sinks' message texts, written here as readable text and converted to
// Windows-1251 once.
#include "output/sink_texts.h"

#include "platform/cp1251.h"
#include "values/language_text.h"

namespace k19::texts {

// Pads with spaces after W, so the 30 is counted in the bytes W returns; a label already 30 bytes
// or longer is left as it is, not cut.
std::string Label30(const std::string& utf8) {
  std::string label = W(utf8);
  if (label.size() < 30) label.append(30 - label.size(), ' ');
  return label;
}

// Each entry names a text and gives it in English, Russian and Ukrainian; the leading and trailing
// spaces are kept as part of each text.
K19_TEXT(WriteError, " file write error  ", " ошибка записи файла  ", " помилка запису файлу  ")
K19_TEXT(RenameError, " file rename error  ", " ошибка переименования файла  ",
         " помилка перейменування файлу  ")
K19_TEXT(NewRows, "  new rows", "  новых строк", "  нових рядків")
K19_TEXT(DatabaseError, " database error  ", " ошибка базы данных  ", " помилка бази даних  ")
K19_TEXT(SerialNotNumber,
         " the serial number is not a number, the device is not loaded into the database - ",
         " серийный номер не число, прибор не загружен в базу данных - ",
         " серійний номер не число, прилад не завантажено до бази даних - ")
K19_TEXT(SinceLastStopped, " no files of new records are written until the next run",
         " файлы новых записей не создаются до следующего запуска",
         " файли нових записів не створюються до наступного запуску")
K19_TEXT(NotDelivered, " file not delivered and removed - ", " файл не выгружен и удален - ",
         " файл не видано й видалено - ")
K19_TEXT(LeftoverRemoved, " removed an unfinished file of an interrupted export - ",
         " удален незавершенный файл прерванного экспорта - ",
         " видалено незавершений файл перерваного експорту - ")
K19_TEXT(SerialNotNumberNoFile,
         " the serial number is not a number, no file of new records is written - ",
         " серийный номер не число, файл новых записей не создан - ",
         " серійний номер не число, файл нових записів не створено - ")
K19_TEXT(ClaimedByAnotherRun, " records already delivered by another run, left out: ",
         " записи, уже выгруженные другим запуском, пропущены: ",
         " записи, вже видані іншим запуском, пропущено: ")
K19_TEXT(PendingNotJudged, " an unfinished delivery of another run cannot be checked - ",
         " незавершенная выгрузка другого запуска не проверена - ",
         " незавершену видачу іншого запуску не перевірено - ")

#undef K19_TEXT

const std::string& DatabaseLabel(Language language) {
  // Built once; the Russian text is passed to W with its padding written out instead of going
  // through Label30, and TextIn picks the entry for the language.
  static const LanguageTexts text = {Label30(" >           to the database"),
                                     W(" >           в базу данных    "),
                                     Label30(" >           до бази даних")};
  return TextIn(text, language);
}

}  // namespace k19::texts
