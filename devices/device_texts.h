// The device base's own message-list texts and the name of a module without a
// user identifier, Windows-1251, each in the language its caller passes.
#pragma once

#include <string>

#include "values/language.h"

namespace k19::texts {

// Scanning the bases: " список устройств заполнен (256 записей) - не добавлены ",
// then the first module left out and " и следующие".
const std::string& TableFull(Language language);
const std::string& AndTheRest(Language language);
// " путь к прибору длиннее 511 символов - не добавлен "
const std::string& DirTooLong(Language language);
// " строка списка длиннее 255 символов - не добавлен "
const std::string& LabelTooLong(Language language);
// " имя не представимо в кодировке Windows-1251 - пропущено "
const std::string& NameNotShown(Language language);
// " управляющий символ в имени - пропущено "
const std::string& ControlInName(Language language);

// A refused entry of select.dat: " запись select.dat № ", its number, the reason.
const std::string& SelectDatEntry(Language language);
const std::string& BadModuleMark(Language language);  // " отклонена - неверный маркер модуля"
// " отклонена - управляющий символ в пути к прибору"
const std::string& ControlInDeviceDir(Language language);

// A module without "NameID": " не установлен идентификатор NameID №", then
// the serial and the module marker.
const std::string& NameIdMissing(Language language);

}  // namespace k19::texts
