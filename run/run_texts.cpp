// The run's message catalogue, written here as readable text and converted to
// Windows-1251 once.
#include "run/run_texts.h"

#include <array>
#include <cctype>
#include <cerrno>
#include <cstring>

#include "platform/cp1251.h"
#include "store/text_in_three_languages.h"

namespace k19::texts {


K19_TEXT(ExportDirMissing, " каталог для экпорта не найден - ", " каталог для експорту не знайдено - ",
         " export directory not found - ")
K19_TEXT(DashLine, " -------------------", " -------------------", " -------------------")
K19_TEXT(CreateNewPath, " создайте новый путь", " створіть новий шлях", " create a new path")
K19_TEXT(ExportDirBusy, " каталог для экспорта занят другим экспортом - ",
         " каталог для експорту зайнятий іншим експортом - ",
         " export directory is busy with another export - ")
K19_TEXT(LockFileUnusable, " файл блокировки каталога для экспорта недоступен - ",
         " файл блокування каталогу для експорту недоступний - ",
         " lock file of the export directory cannot be used - ")
K19_TEXT(BaseNotConnected, " база NetK19 не подлючена, перейдите к настройкам  ",
         " база NetK19 не підключена, перейдіть до налаштувань  ",
         " NetK19 base not connected, go to the settings  ")
K19_TEXT(RangeFrom, " экспорт в диапазоне дат с ", " експорт у діапазоні дат з ",
         " export in the date range from ")
K19_TEXT(RangeTo, " по ", " по ", " to ")
K19_TEXT(RangeError, " ошибка  ", " помилка  ", " error  ")
K19_TEXT(LogToFile, " запись сообщений о экспорте в файл  ", " запис повідомлень про експорт у файл  ",
         " export messages written to the file  ")
K19_TEXT(ExportDevice, " Экспорт -  ", " Експорт -  ", " Export -  ")
K19_TEXT(OpenError, " ошибка открытия файла  ", " помилка відкриття файлу  ", " file open error  ")
K19_TEXT(ReadError, " ошибка чтения файла  ", " помилка читання файлу  ", " file read error  ")
K19_TEXT(Written, "  записано ", "  записано ", "  written  ")
K19_TEXT(Loaded, "  загружено ", "  завантажено ", "  loaded  ")
K19_TEXT(ConnectedTo, " подключен к ", " підключено до ", " connected to ")
K19_TEXT(ExportDone, " экспорт завершен", " експорт завершено", " export finished")
K19_TEXT(BadDateField, " Неверная дата в поле диапазона (ожидается ДД.ММ.ГГ:ЧЧ): ",
         " Невірна дата в полі діапазону (очікується ДД.ММ.РР:ГГ): ",
         " Wrong date in a range field (expected DD.MM.YY:HH): ")
K19_TEXT(DeviceNotFound, " прибор не найден в базе - ", " прилад не знайдено в базі - ",
         " device not found in the base - ")

namespace {
// The reasons of FileFault.
K19_TEXT(NotARegularFile, "не обычный файл", "не звичайний файл", "not a regular file")
K19_TEXT(PermissionDenied, "нет доступа", "немає доступу", "permission denied")
K19_TEXT(ReadOnlyFileSystem, "файловая система только для чтения",
         "файлова система лише для читання", "read-only file system")
K19_TEXT(NoSpaceLeft, "нет места на диске", "немає місця на диску", "no space left on device")
}  // namespace

#undef K19_TEXT

std::string FileFault(int error) {
  switch (error) {
    case 0:
      return NotARegularFile();
    case EACCES:
    case EPERM:
      return PermissionDenied();
    case EROFS:
      return ReadOnlyFileSystem();
    case ENOSPC:
    case EDQUOT:
      return NoSpaceLeft();
  }
  // The rarer ones in the C library's English words, which are ASCII whatever
  // the locale (strerror would follow LC_MESSAGES into UTF-8).
  const char* description = strerrordesc_np(error);
  std::string text = description ? description : "error " + std::to_string(error);
  if (!text.empty()) text[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(text[0])));
  return text;
}

const std::string& ArchiveLabel(ArchiveOf archive) {
  // 30 characters in every language, as the count columns after them need.
  static const std::array<std::array<std::string, 4>, 3> labels = {
      std::array<std::string, 4>{Label30(" >           day archive"), Label30(" >           hour archive"),
                                 Label30(" >           error archive"),
                                 Label30(" >           edit archive")},
      std::array<std::string, 4>{W(" >           суточный архив   "), W(" >           часовой архив    "),
                                 W(" >           архив аварий     "), W(" >           архив редакций   ")},
      std::array<std::string, 4>{Label30(" >           добовий архів"), Label30(" >           годинний архів"),
                                 Label30(" >           архів аварій"),
                                 Label30(" >           архів редагувань")}};
  return labels[MessageLanguageIndex()][static_cast<size_t>(archive)];
}

// The control log is for programs: its prefixes stay English.
const std::string& ArchiveLogPrefix(ArchiveOf archive) {
  static const std::array<std::string, 4> prefixes = {
      " info:  >           day log       ", " info:  >           houre log     ",
      " info:  >           error log     ", " info:  >           edit log      "};
  return prefixes[static_cast<size_t>(archive)];
}

}  // namespace k19::texts
