// The run's own texts: message-list lines and control-log lines, Windows-1251.
#pragma once

#include <string>

#include "archive/archive_kinds.h"
#include "store/sink_texts.h"

namespace k19::texts {

const std::string& ExportDirMissing();  // " каталог для экпорта не найден - "
const std::string& DashLine();          // " -------------------"
const std::string& CreateNewPath();     // " создайте новый путь"
const std::string& ExportDirBusy();  // " каталог для экспорта занят другим экспортом - "
// " файл блокировки каталога для экспорта недоступен - ", then the lock file's path
const std::string& LockFileUnusable();
// Why a file could not be opened: `error` an errno value, 0 for "no regular file".
std::string FileFault(int error);
const std::string& BaseNotConnected();  // " база NetK19 не подлючена, перейдите к настройкам  "
const std::string& RangeFrom();   // " экспорт в диапазоне дат с "
const std::string& RangeTo();     // " по "
const std::string& RangeError();  // " ошибка  "
const std::string& LogToFile();  // " запись сообщений о экспорте в файл  "
const std::string& ExportDevice();    // " Экспорт -  "
const std::string& OpenError();       // " ошибка открытия файла  "
const std::string& ReadError();       // " ошибка чтения файла  "
const std::string& Written();
const std::string& Loaded();          // "  загружено " (records sent to the database, no CSV)         // "  записано "
const std::string& ConnectedTo();     // " подключен к "
const std::string& ExportDone();      // " экспорт завершен"
const std::string& BadDateField();    // the report of a date field that is not a date
const std::string& DeviceNotFound();  // " прибор не найден в базе - "

// The 30-character end-of-archive label and the 34-character control-log prefix.
const std::string& ArchiveLabel(ArchiveOf archive);
const std::string& ArchiveLogPrefix(ArchiveOf archive);

}  // namespace k19::texts
