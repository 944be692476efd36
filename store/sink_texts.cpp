// The sinks' message texts, written here as readable text and converted to
// Windows-1251 once.
#include "store/sink_texts.h"

#include "platform/cp1251.h"

namespace k19::texts {

#define K19_TEXT(name, literal)                 \
  const std::string& name() {                   \
    static const std::string text = W(literal); \
    return text;                                \
  }

K19_TEXT(WriteError, " ошибка записи файла  ")
K19_TEXT(RenameError, " ошибка переименования файла  ")
K19_TEXT(DatabaseLabel, " >           в базу данных    ")
K19_TEXT(NewRows, "  новых строк")
K19_TEXT(DatabaseError, " ошибка базы данных  ")
K19_TEXT(SerialNotNumber, " серийный номер не число, прибор не загружен в базу данных - ")
K19_TEXT(SinceLastStopped, " файлы новых записей не создаются до следующего запуска")
K19_TEXT(NotDelivered, " файл не выгружен и удален - ")
K19_TEXT(LeftoverRemoved, " удален незавершенный файл прерванного экспорта - ")

#undef K19_TEXT

}  // namespace k19::texts
