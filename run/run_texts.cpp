// The run's message catalogue, written here as readable text and converted to
// Windows-1251 once.
#include "run/run_texts.h"

#include <array>

#include "platform/cp1251.h"

namespace k19::texts {

#define K19_TEXT(name, literal)                 \
  const std::string& name() {                   \
    static const std::string text = W(literal); \
    return text;                                \
  }

K19_TEXT(ExportDirMissing, " каталог для экпорта не найден - ")
K19_TEXT(DashLine, " -------------------")
K19_TEXT(CreateNewPath, " создайте новый путь")
K19_TEXT(ExportDirBusy, " каталог для экспорта занят другим экспортом - ")
K19_TEXT(BaseNotConnected, " база NetK19 не подлючена, перейдите к настройкам  ")
K19_TEXT(RangeFrom, " экспорт в диапазоне дат с ")
K19_TEXT(RangeTo, " по ")
K19_TEXT(RangeError, " ошибка  ")
K19_TEXT(LogToFile, " запись сообщений о экспорте в файл  ")
K19_TEXT(ExportDevice, " Экспорт -  ")
K19_TEXT(OpenError, " ошибка открытия файла  ")
K19_TEXT(ReadError, " ошибка чтения файла  ")
K19_TEXT(Written, "  записано ")
K19_TEXT(Loaded, "  загружено ")
K19_TEXT(ConnectedTo, " подключен к ")
K19_TEXT(ExportDone, " экспорт завершен")
K19_TEXT(BadDateField, " Неверная дата в поле диапазона (ожидается ДД.ММ.ГГ:ЧЧ): ")
K19_TEXT(DeviceNotFound, " прибор не найден в базе - ")

#undef K19_TEXT

const std::string& ArchiveLabel(ArchiveOf archive) {
  static const std::array<std::string, 4> labels = {
      W(" >           суточный архив   "), W(" >           часовой архив    "),
      W(" >           архив аварий     "), W(" >           архив редакций   ")};
  return labels[static_cast<size_t>(archive)];
}

const std::string& ArchiveLogPrefix(ArchiveOf archive) {
  static const std::array<std::string, 4> prefixes = {
      " info:  >           day log       ", " info:  >           houre log     ",
      " info:  >           error log     ", " info:  >           edit log      "};
  return prefixes[static_cast<size_t>(archive)];
}

}  // namespace k19::texts
