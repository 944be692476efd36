// The error-log messages: English, Russian and Ukrainian text of each known code
// (UTF-8 here, Windows-1251 at run time), the prefixes of unknown codes, and
// the class of each event as its three texts name it.
#include "catalogue/text_table.h"

namespace k19 {
namespace {

// The class follows the words of the texts: "Авария"/"Mistake"/"Ошибка" an
// alarm, "Внимание"/"Attention" a warning, a value back within its limit or a
// part working again a restore; restarts, a new battery and a sensor function
// set are information.
constexpr EventClass kAlarm = EventClass::Alarm;
// Given to the two events whose texts say "Attention"/"Внимание"/"Увага": code 12, flow below
// Qmin, and code 14, low battery voltage. ErrorEventClass copies the class of each row into its
// code-indexed table, so a change here reaches every caller that classes events.
constexpr EventClass kWarning = EventClass::Warning;
// Given to every code from 101 upward except the sensor-function codes 153 and 154. Most of them
// are a first-range code plus 100, where a value is back within its limit or a part works again:
// 101 follows 1, 115 follows 15, 152 follows 52 and 157 follows 57.
constexpr EventClass kRestore = EventClass::Restore;
// Given to the restarts (0 hot, 50 cold), the new battery (51), the sensor function settings (153,
// 154) and codes 53 and 54. The rows of 53 and 54 hold one text in all three columns, because
// CommentErrorLog reads column 0 for them whatever the language, even a language that fails
// IsLanguage.
constexpr EventClass kInformation = EventClass::Information;

// Every blank and every letter belongs to the text, Latin and Cyrillic
// look-alike letters mixed in one word included: keep them byte for byte.
// clang-format off
constexpr ErrorRow kRows[] = {
    {0, kInformation, " Hot Restart", " Горячая перезагрузка ", " Горяча перезагрузка "},
    {1, kAlarm, " Mistake : sensor of pressure,", " Авария :  датчика давления,", " Аварія : датчика тиску,"},
    {2, kAlarm, " Mistake : sensor of temperature,", " Авария :  датчика температуры,", " Аварія : датчика температури,"},
    {3, kAlarm, " [ P < P min ] Mistake : Pressure less Pmin,", " [ P < P min ] Авария : Давление меньше Pmin,", " [ P < P min ] Аварія : Тиск менш Pmin,"},
    {4, kAlarm, " [ P < P min ] Mistake : Pressure Pmin method of calculation less", " [ P < P min ] Авария : Давление меньше Pmin метода расчета", " [ P < P min ] Аварія : Тиск менш Pmin методу розрахунку "},
    {5, kAlarm, " [ T < T min ] Mistake : Temperature less Tmin,", " [ T < T min ] Авария : Температура меньше Tmin,", " [ T < T min ] Аварія : Температура менш Tmin,"},
    {6, kAlarm, " [ T < T min ] Mistake : Temperature Tmin method of calculation less", " [ T < T min ] Авария : Температура меньше Tmin метода расчета", " [ T < T min ] Аварія : Температура менш Tmin методу розрахунку"},
    {7, kAlarm, " [ P > P max ] Mistake : Pressure more Pmax,", " [ P > P max ] Авария : Давление больше Pmax,", " [ P > P max ] Аварія : Тиск бiльше Pmax,"},
    {8, kAlarm, " [ P > P max ] Mistake : Pressure more Pmax,", " [ P > P max ] Авария : Давление больше Pmax,", " [ P > P max ] Аварія : Тиск бiльше Pmax,"},
    {9, kAlarm, " [ T > T max ] Mistake : Temperature more Tmax,", " [ T > T max ] Авария : Температура больше Tmax,", " [ T > T max ] Аварія : Температура бiльше Tmax,"},
    {10, kAlarm, " [ T > T max ] Mistake : Temperature more Tmax method of calculation", " [ T > T max ] Авария : Температура больше Tmax метода расчета", " [ T > T max ] Аварія : Температура бiльше Tmax методу розрахунку"},
    {11, kAlarm, " [ Q > Q max ] Mistake : Worker a consuption more Qmax", " [ Q > Q max ] Авария : Рабочий расход больше Qmax", " [ Q > Q max ] Аварія : Робочий видаток бiльше Qmax"},
    {12, kWarning, " [ Q < Q min ] Attention : Worker a consuption less Qmin", " [ Q < Q min ] Внимание : Рабочий расход меньше Qmin", " [ Q < Q min ] Увага: Робочий видаток менш Qmin"},
    {14, kWarning, " Attention : Low power battary", " Внимание :  Низкое напряжение батареи", " Увага: Низька напруга"},
    {15, kAlarm, " [ P < P min ] Mistake : Pressure less Pmin. ", " [ P < P min ] Авария : Давление меньше Pmin. ", " [ P < P min ] Аварія : Тиск менш  Pmin. "},
    {16, kAlarm, " [ P > P max ] Mistake : Pressure more Pmax. ", " [ P > P max ] Авария : Давление больше Pmax. ", " [ P > P max ] Аварія : Тиск бiльше Pmax. "},
    {17, kAlarm, " [ T < T min ] Mistake : Temperature less Tmin. ", " [ T < T min ] Авария : Температура меньше Tmin. ", " [ T < T min ] Аварія : Температура менш Tmin. "},
    {18, kAlarm, " [ T > T max ] Mistake : Temperature more Tmax. ", " [ T > T max ] Авария : Температура больше Tmax. ", " [ T > T max ] Аварія : Температура бiльше Tmax. "},
    {50, kInformation, " Cold ( System )Restart", " Холодная ( Системная ) перезагрузка ", " Холодна ( Системна ) перезагрузка "},
    {51, kInformation, " New battary is installed", " Новая батарея установлена ", " Новий єлемент живлення встановленний "},
    {52, kAlarm, " Calc K - error ", " Ошибка расчета К сжимаемости ", " Помилка розрахунку К стискуватості "},
    {53, kInformation, "code 53 ", "code 53 ", "code 53 "},
    {54, kInformation, "code 54 ", "code 54 ", "code 54 "},
    {55, kAlarm, " Calc Hmax - error ", " Ошибка! Hmax вне диапазона ", " Помилка! Hmax за дыапазоном"},
    {56, kAlarm, " Counter in Error mode   ", " Ошибка! счетчик работает в аварийном режиме", " Помилка! Лічільник в аварійному режимі"},
    {57, kAlarm, " [ P > Sensor P max ] Mistake : Pressure more Sensor Pmax. ", " [ P > Sensor P max ] Авария : Давление больше Sensor Pmax. ", " [ P > Sensor P max ] Аварія : Тиск бiльше Sensor Pmax. "},
    {101, kRestore, " Repair Functioning  the sensor of pressure.", " Востановлена работа датчика давления.", " Востановлена робота датчика тиску."},
    {102, kRestore, " Repair Functioning  the sensor of pressure.", " Востановлена работа датчика температуры.", " Востановлена робота датчика температури."},
    {103, kRestore, " [ P > P min ] Pressure more Pmin.", " [ P > P min ] Давление больше Pmin.", " [ P > P min ] Тиск бiльше Pmin."},
    {104, kRestore, " [ P > P min ] Pressure more Pmin method of calculation.", " [ P > P min ] Давление больше Pmin метода расчета.", " [ P > P min ] Тиск бiльше Pmin метода розрахунку."},
    {105, kRestore, " [ T > T min ] Temperature more Tmin.", " [ T > T min ] Температура больше Tmin.", " [ T > T min ] Температура бiльше Tmin."},
    {106, kRestore, " [ T > T min ] Temperature more Tmin method of calculation.", " [ T > T min ] Температура больше Tmin метода расчета.", " [ T > T min ] Температура бiльше Tmin методу розрахунку."},
    {107, kRestore, " [ P < P max ] Pressure less Pmax.", " [ P < P max ] Давление меньше Pmax.", " [ P < P max ] Тиск менш Pmax."},
    {108, kRestore, " [ P < P max ] Pressure Pmax method of calculation less.", " [ P < P max ] Давление меньше Pmax метода расчета.", " [ P < P max ] Тиск менш Pmax методу розрахунку."},
    {109, kRestore, " [ T < T max ] Temperature less Tmax.", " [ T < T max ] Температура меньше Tmax.", " [ T < T max ] Температура менш Tmax."},
    {110, kRestore, " [ T < T max ] Temperature Tmax method of calculation less.", " [ T < T max ] Температура меньше Tmax метода расчета.", " [ T < T max ] Температура менш Tmax методу розрахунку."},
    {111, kRestore, " [ Q < Q max ] Worker a consuption less Qmax.", " [ Q < Q max ] Рабочий расход меньше Qmax.", " [ Q < Q max ] Робочий видаток менш Qmax."},
    {112, kRestore, " [ Q > Q min ] Worker a consuption more Qmin.", " [ Q > Q min ] Рабочий расход больше Qmin.", " [ Q > Q min ] Робочий видаток бiльше Qmin."},
    {115, kRestore, " [ P > P min ] Pressure more  Pmin.", " [ P > P min ] Давление больше Pmin.", " [ P > P min ] Тиск бiльше Pmin."},
    {116, kRestore, " [ P < P max ] Pressure less Pmax.", " [ P < P max ] Давление меньше Pmax.", " [ P < P max ] Тиск менш Pmax."},
    {117, kRestore, " [ T > T min ] Temperature more Tmin.", " [ T > T min ] Температура больше Tmin.", " [ T > T min ] Температура бiльше Tmin."},
    {118, kRestore, " [ T < T max ] Temperature less  Tmax.", " [ T < T max ] Температура меньше Tmax.", " [ T < T max ] Температура менш  Tmax."},
    {152, kRestore, " K - norm  ", " расчет К сжимаемости восстановлен ", " розрахунок К стискуватості відновленний "},
    {153, kInformation, " It Is Installed func P sensor", " Установлена функция датчика давления ", " Встановлений датчик тиску "},
    {154, kInformation, " It Is Installed func T sensor", " Установлена функция термометра ", " Встановлений датчик термометра "},
    {155, kRestore, " Hmax - Ok in range ", " Hmax в диапазоне м. расчета  ", " Hmax в діапазоні м. розрахунку"},
    {156, kRestore, " Counter in OK mode   ", " Cчетчик вышел из аварийного режима", " Лічільник вийшов з аварійного режима"},
    {157, kRestore, " [ P < Sensor Pmax ] Pressure less Pmax.", " [ P < Sensor Pmax ] Давление меньше Pmax.", " [ P < Sensor Pmax ] Тиск менш Pmax."},
};

// These are only prefixes. BuildMessageIndex converts each one to Windows-1251 and appends the
// decimal code for every code without a row, so code 13 reads " unknown error Code = 13" in
// English; codes 19 to 49, 58 to 100, 119 to 151 and 158 to 255 read the same way. The blanks
// around "=" are part of the output. The three entries must stay in the en, ru, uk order that
// ToCp1251 uses to fill the language columns.
constexpr Texts kFallback = {" unknown error Code = ", " Неизвестная авария Код = ", " Невідома аварія Код = "};
// An unknown code reads as "unknown error" / "Неизвестная авария": an alarm.
constexpr EventClass kFallbackClass = EventClass::Alarm;
// clang-format on

}  // namespace

// The span covers the whole static array, so it stays valid for the life of the program. Row order
// does not matter to readers: BuildMessageIndex and ErrorEventClass both store each row at its own
// code, and if two rows shared a code the later one would win in both. Each code must fit uint8_t,
// so no row can go past 255.
std::span<const ErrorRow> ErrorMessageRows() { return kRows; }
// Returns the unconverted UTF-8 prefixes. CommentErrorLog builds its message index from these and
// the rows in a function-local static, so the conversion to Windows-1251 runs once, on its first
// call, and not once per message.
const Texts& ErrorMessageFallback() { return kFallback; }
// ErrorEventClass fills all 256 slots with this before the rows overwrite theirs. Every code
// without a row, such as 13 or 200, therefore classes as an alarm, which matches the "unknown
// error" wording of the fallback prefix.
EventClass ErrorFallbackClass() { return kFallbackClass; }

}  // namespace k19
