// The run's message catalogue, written here as readable text and converted to
// Windows-1251 once.
#include "run/run_texts.h"

#include <array>
#include <cctype>
#include <cerrno>
#include <cstring>

#include "platform/cp1251.h"
#include "values/language_text.h"

namespace k19::texts {

// Each K19_TEXT entry gives a name and then its English, Russian and Ukrainian texts, in that
// order; the header declares each name as a function that takes a Language and returns a const
// std::string&.
K19_TEXT(ExportDirMissing, " export directory not found - ", " каталог для экпорта не найден - ",
         " каталог для експорту не знайдено - ")
K19_TEXT(DashLine, " -------------------", " -------------------", " -------------------")
K19_TEXT(CreateNewPath, " create a new path", " создайте новый путь", " створіть новий шлях")
K19_TEXT(ExportDirBusy, " export directory is busy with another export - ",
         " каталог для экспорта занят другим экспортом - ",
         " каталог для експорту зайнятий іншим експортом - ")
K19_TEXT(LockFileUnusable, " lock file of the export directory cannot be used - ",
         " файл блокировки каталога для экспорта недоступен - ",
         " файл блокування каталогу для експорту недоступний - ")
K19_TEXT(BaseNotConnected, " NetK19 base not connected, go to the settings  ",
         " база NetK19 не подлючена, перейдите к настройкам  ",
         " база NetK19 не підключена, перейдіть до налаштувань  ")
K19_TEXT(RangeFrom, " export in the date range from ", " экспорт в диапазоне дат с ",
         " експорт у діапазоні дат з ")
K19_TEXT(RangeTo, " to ", " по ", " по ")
K19_TEXT(RangeError, " error  ", " ошибка  ", " помилка  ")
K19_TEXT(LogToFile, " export messages written to the file  ",
         " запись сообщений о экспорте в файл  ", " запис повідомлень про експорт у файл  ")
K19_TEXT(ExportDevice, " Export -  ", " Экспорт -  ", " Експорт -  ")
K19_TEXT(OpenError, " file open error  ", " ошибка открытия файла  ", " помилка відкриття файлу  ")
K19_TEXT(ReadError, " file read error  ", " ошибка чтения файла  ", " помилка читання файлу  ")
K19_TEXT(Written, "  written  ", "  записано ", "  записано ")
K19_TEXT(Loaded, "  loaded  ", "  загружено ", "  завантажено ")
K19_TEXT(ConnectedTo, " connected to ", " подключен к ", " підключено до ")
K19_TEXT(ExportDone, " export finished", " экспорт завершен", " експорт завершено")
K19_TEXT(BadDateField, " Wrong date in a range field (expected DD.MM.YY:HH): ",
         " Неверная дата в поле диапазона (ожидается ДД.ММ.ГГ:ЧЧ): ",
         " Невірна дата в полі діапазону (очікується ДД.ММ.РР:ГГ): ")
K19_TEXT(DeviceNotFound, " device not found in the base - ", " прибор не найден в базе - ",
         " прилад не знайдено в базі - ")

namespace {
// The reasons of FileFault.
K19_TEXT(NotARegularFile, "not a regular file", "не обычный файл", "не звичайний файл")
K19_TEXT(PermissionDenied, "permission denied", "нет доступа", "немає доступу")
K19_TEXT(ReadOnlyFileSystem, "read-only file system", "файловая система только для чтения",
         "файлова система лише для читання")
K19_TEXT(NoSpaceLeft, "no space left on device", "нет места на диске", "немає місця на диску")
}  // namespace

#undef K19_TEXT

// Maps the common errno values to the catalogue's own reasons in the caller's language: 0 is the
// not-a-regular-file case, EACCES and EPERM share one text, and ENOSPC and EDQUOT share another.
std::string FileFault(int error, Language language) {
  switch (error) {
    case 0:
      return NotARegularFile(language);
    case EACCES:
    case EPERM:
      return PermissionDenied(language);
    case EROFS:
      return ReadOnlyFileSystem(language);
    case ENOSPC:
    case EDQUOT:
      return NoSpaceLeft(language);
  }
  // The rarer ones in the C library's English words, which are ASCII whatever
  // the locale (strerror would follow LC_MESSAGES into UTF-8).
  const char* description = strerrordesc_np(error);
  // strerrordesc_np returns null for a number it does not know, so an unknown code such as 9999
  // becomes "error 9999".
  std::string text = description ? description : "error " + std::to_string(error);
  // Only the first character is lowered, so "No such file or directory" reads "no such file or
  // directory", in line with the catalogue's lower-case reasons; digits and the fallback text are
  // unaffected.
  if (!text.empty()) text[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(text[0])));
  return text;
}

// The table is built on the first call and lives for the rest of the program, so the returned
// reference stays valid. The Russian row is padded by hand and only converted with W, while the
// English and Ukrainian rows go through Label30.
const std::string& ArchiveLabel(ArchiveOf archive, Language language) {
  // 30 characters in every language, as the count columns after them need.
  static const std::array<std::array<std::string, 4>, 3> labels = {
      std::array<std::string, 4>{
          Label30(" >           day archive"), Label30(" >           hour archive"),
          Label30(" >           error archive"), Label30(" >           edit archive")},
      std::array<std::string, 4>{
          W(" >           суточный архив   "), W(" >           часовой архив    "),
          W(" >           архив аварий     "), W(" >           архив редакций   ")},
      std::array<std::string, 4>{
          Label30(" >           добовий архів"), Label30(" >           годинний архів"),
          Label30(" >           архів аварій"), Label30(" >           архів редагувань")}};
  // The row comes from LanguageIndex and the column is the ArchiveOf value used as an index. Each
  // row must therefore list day, hour, error and edit in the order of that enum.
  return labels[LanguageIndex(language)][static_cast<size_t>(archive)];
}

// The control log is for programs: its prefixes stay English.
const std::string& ArchiveLogPrefix(ArchiveOf archive) {
  // One English row serves every language, and there is no conversion, since the texts are plain
  // ASCII; the column is the ArchiveOf value, as in ArchiveLabel.
  static const std::array<std::string, 4> prefixes = {
      " info:  >           day log       ", " info:  >           houre log     ",
      " info:  >           error log     ", " info:  >           edit log      "};
  return prefixes[static_cast<size_t>(archive)];
}

}  // namespace k19::texts
