// The sinks' own message-list texts, Windows-1251.
#pragma once

#include <cstddef>
#include <string>

namespace k19::texts {

// The language of the message-list texts, run's and sinks' alike: 0 English,
// 1 Russian (the described texts, the default), 2 Ukrainian.
void SetMessageLanguage(int language);
size_t MessageLanguageIndex();
// A label of the count lines: the text padded with blanks to 30 characters.
std::string Label30(const std::string& utf8);

const std::string& WriteError();     // " ошибка записи файла  "
const std::string& RenameError();    // " ошибка переименования файла  "
const std::string& DatabaseLabel();  // " >           в базу данных    " (30 characters)
const std::string& NewRows();        // "  новых строк"
const std::string& DatabaseError();  // " ошибка базы данных  "
// A device whose "SerialDevice" is not a number: " серийный номер не число - "
const std::string& SerialNotNumber();
// --since-last without its database: " файлы новых записей не создаются до следующего запуска"
const std::string& SinceLastStopped();
// A file of --since-last that was not delivered: " файл не выгружен и удален - "
const std::string& NotDelivered();
// A ".tmp" of an interrupted --since-last run: " удален незавершенный файл прерванного экспорта - "
const std::string& LeftoverRemoved();
// --since-last and a device whose serial is not a number:
// " серийный номер не число, файл новых записей не создан - "
const std::string& SerialNotNumberNoFile();
// Records of an archive that another run delivered first:
// " записи, уже выгруженные другим запуском, пропущены: "
const std::string& ClaimedByAnotherRun();
// A pending file of a gone run that this run cannot look for (another
// computer's, or in a directory it cannot see):
// " незавершенная выгрузка другого запуска не проверена - "
const std::string& PendingNotJudged();

}  // namespace k19::texts
