// The sinks' own message-list texts, Windows-1251, each in the language its
// caller passes: the run's, as the sink's report gives it.
#pragma once

#include <string>

#include "values/language.h"

namespace k19::texts {

// A label of the count lines: the text padded with blanks to 30 characters.
std::string Label30(const std::string& utf8);

const std::string& WriteError(Language language);  // " ошибка записи файла  "
const std::string& RenameError(Language language);  // " ошибка переименования файла  "
const std::string& DatabaseLabel(Language language);  // " >           в базу данных    " (30)
const std::string& NewRows(Language language);        // "  новых строк"
const std::string& DatabaseError(Language language);  // " ошибка базы данных  "
// A device whose "SerialDevice" is not a number: " серийный номер не число - "
const std::string& SerialNotNumber(Language language);
// --since-last without its database: " файлы новых записей не создаются до следующего запуска"
const std::string& SinceLastStopped(Language language);
// A file of --since-last that was not delivered: " файл не выгружен и удален - "
const std::string& NotDelivered(Language language);
// A ".tmp" of an interrupted --since-last run: " удален незавершенный файл прерванного экспорта - "
const std::string& LeftoverRemoved(Language language);
// --since-last and a device whose serial is not a number:
// " серийный номер не число, файл новых записей не создан - "
const std::string& SerialNotNumberNoFile(Language language);
// Records of an archive that another run delivered first:
// " записи, уже выгруженные другим запуском, пропущены: "
const std::string& ClaimedByAnotherRun(Language language);
// A pending file of a gone run that this run cannot look for (another
// computer's, or in a directory it cannot see):
// " незавершенная выгрузка другого запуска не проверена - "
const std::string& PendingNotJudged(Language language);

}  // namespace k19::texts
