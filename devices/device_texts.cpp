// The device base's texts, written here as readable text and converted to
// Windows-1251 once.
#include "devices/device_texts.h"

#include "values/language_text.h"

namespace k19::texts {

// Each K19_TEXT line defines one text function of the header by its name, followed by its wording
// in English, Russian and Ukrainian, always in that order. The leading and trailing spaces matter
// because callers join the texts directly to paths and numbers: a full table gives TableFull +
// directory + module marker + AndTheRest, and a refused entry gives SelectDatEntry + number +
// BadModuleMark. The figures 256, 511 and 255 repeat kMaxDevices, kDeviceDirSize - 1 and
// kLabelSize - 1, so they must change with those constants. The macro is undefined after its last
// use.
K19_TEXT(TableFull, " the device list is full (256 entries) - not added ",
         " список устройств заполнен (256 записей) - не добавлены ",
         " список приладів заповнено (256 записів) - не додано ")
K19_TEXT(AndTheRest, " and the following", " и следующие", " і наступні")
K19_TEXT(DirTooLong, " the device path is longer than 511 characters - not added ",
         " путь к прибору длиннее 511 символов - не добавлен ",
         " шлях до приладу довший за 511 символів - не додано ")
K19_TEXT(LabelTooLong, " the list line is longer than 255 characters - not added ",
         " строка списка длиннее 255 символов - не добавлен ",
         " рядок списку довший за 255 символів - не додано ")
K19_TEXT(NameNotShown, " the name has no Windows-1251 form - passed over ",
         " имя не представимо в кодировке Windows-1251 - пропущено ",
         " назву не можна подати в кодуванні Windows-1251 - пропущено ")
K19_TEXT(ControlInName, " a control character in the name - passed over ",
         " управляющий символ в имени - пропущено ", " керуючий символ у назві - пропущено ")
K19_TEXT(SelectDatEntry, " select.dat entry no. ", " запись select.dat № ", " запис select.dat № ")
K19_TEXT(BadModuleMark, " refused - wrong module marker", " отклонена - неверный маркер модуля",
         " відхилено - невірний маркер модуля")
K19_TEXT(ControlInDeviceDir, " refused - a control character in the device path",
         " отклонена - управляющий символ в пути к прибору",
         " відхилено - керуючий символ у шляху до приладу")
K19_TEXT(NameIdMissing, " NameID identifier not set №", " не установлен идентификатор NameID №",
         " не встановлено ідентифікатор NameID №")

#undef K19_TEXT

}  // namespace k19::texts
