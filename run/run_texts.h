// The run's own texts: message-list lines and control-log lines, Windows-1251,
// each in the language its caller passes (the run's settings carry it).
#pragma once

#include <string>

#include "archive/archive_kinds.h"
#include "output/sink_texts.h"
#include "values/language.h"

namespace k19::texts {

const std::string& ExportDirMissing(Language language);  // " каталог для экпорта не найден - "
const std::string& DashLine(Language language);          // " -------------------"
const std::string& CreateNewPath(Language language);     // " создайте новый путь"
// " каталог для экспорта занят другим экспортом - "
const std::string& ExportDirBusy(Language language);
// " файл блокировки каталога для экспорта недоступен - ", then the lock file's path
const std::string& LockFileUnusable(Language language);
// Why a file could not be opened: `error` an errno value, 0 for "no regular file".
std::string FileFault(int error, Language language);
// " база NetK19 не подлючена, перейдите к настройкам  "
const std::string& BaseNotConnected(Language language);
const std::string& RangeFrom(Language language);     // " экспорт в диапазоне дат с "
const std::string& RangeTo(Language language);       // " по "
const std::string& RangeError(Language language);    // " ошибка  "
const std::string& LogToFile(Language language);     // " запись сообщений о экспорте в файл  "
const std::string& ExportDevice(Language language);  // " Экспорт -  "
const std::string& OpenError(Language language);     // " ошибка открытия файла  "
const std::string& ReadError(Language language);     // " ошибка чтения файла  "
const std::string& Written(Language language);       // "  записано "
// "  загружено " (records sent to the database, no CSV)
const std::string& Loaded(Language language);
const std::string& ConnectedTo(Language language);     // " подключен к "
const std::string& ExportDone(Language language);      // " экспорт завершен"
const std::string& BadDateField(Language language);    // a date field that is not a date
const std::string& DeviceNotFound(Language language);  // " прибор не найден в базе - "

// The 30-character end-of-archive label, and the 34-character control-log
// prefix, English in every language: the control log is for programs.
const std::string& ArchiveLabel(ArchiveOf archive, Language language);
const std::string& ArchiveLogPrefix(ArchiveOf archive);

}  // namespace k19::texts
