// The error-log messages: English, Russian and Ukrainian text of each known code
// (UTF-8 here, Windows-1251 at run time), and the prefixes of unknown codes.
#include "catalogue/text_table.h"

namespace k19 {
namespace {

// Every blank and every letter belongs to the text, Latin and Cyrillic
// look-alike letters mixed in one word included: keep them byte for byte.
// clang-format off
constexpr TextRow kRows[] = {
    {0, " Hot Restart", " Горячая перезагрузка ", " Горяча перезагрузка "},
    {1, " Mistake : sensor of pressure,", " Авария :  датчика давления,", " Аварія : датчика тиску,"},
    {2, " Mistake : sensor of temperature,", " Авария :  датчика температуры,", " Аварія : датчика температури,"},
    {3, " [ P < P min ] Mistake : Pressure less Pmin,", " [ P < P min ] Авария : Давление меньше Pmin,", " [ P < P min ] Аварія : Тиск менш Pmin,"},
    {4, " [ P < P min ] Mistake : Pressure Pmin method of calculation less", " [ P < P min ] Авария : Давление меньше Pmin метода расчета", " [ P < P min ] Аварія : Тиск менш Pmin методу розрахунку "},
    {5, " [ T < T min ] Mistake : Temperature less Tmin,", " [ T < T min ] Авария : Температура меньше Tmin,", " [ T < T min ] Аварія : Температура менш Tmin,"},
    {6, " [ T < T min ] Mistake : Temperature Tmin method of calculation less", " [ T < T min ] Авария : Температура меньше Tmin метода расчета", " [ T < T min ] Аварія : Температура менш Tmin методу розрахунку"},
    {7, " [ P > P max ] Mistake : Pressure more Pmax,", " [ P > P max ] Авария : Давление больше Pmax,", " [ P > P max ] Аварія : Тиск бiльше Pmax,"},
    {8, " [ P > P max ] Mistake : Pressure more Pmax,", " [ P > P max ] Авария : Давление больше Pmax,", " [ P > P max ] Аварія : Тиск бiльше Pmax,"},
    {9, " [ T > T max ] Mistake : Temperature more Tmax,", " [ T > T max ] Авария : Температура больше Tmax,", " [ T > T max ] Аварія : Температура бiльше Tmax,"},
    {10, " [ T > T max ] Mistake : Temperature more Tmax method of calculation", " [ T > T max ] Авария : Температура больше Tmax метода расчета", " [ T > T max ] Аварія : Температура бiльше Tmax методу розрахунку"},
    {11, " [ Q > Q max ] Mistake : Worker a consuption more Qmax", " [ Q > Q max ] Авария : Рабочий расход больше Qmax", " [ Q > Q max ] Аварія : Робочий видаток бiльше Qmax"},
    {12, " [ Q < Q min ] Attention : Worker a consuption less Qmin", " [ Q < Q min ] Внимание : Рабочий расход меньше Qmin", " [ Q < Q min ] Увага: Робочий видаток менш Qmin"},
    {14, " Attention : Low power battary", " Внимание :  Низкое напряжение батареи", " Увага: Низька напруга"},
    {15, " [ P < P min ] Mistake : Pressure less Pmin. ", " [ P < P min ] Авария : Давление меньше Pmin. ", " [ P < P min ] Аварія : Тиск менш  Pmin. "},
    {16, " [ P > P max ] Mistake : Pressure more Pmax. ", " [ P > P max ] Авария : Давление больше Pmax. ", " [ P > P max ] Аварія : Тиск бiльше Pmax. "},
    {17, " [ T < T min ] Mistake : Temperature less Tmin. ", " [ T < T min ] Авария : Температура меньше Tmin. ", " [ T < T min ] Аварія : Температура менш Tmin. "},
    {18, " [ T > T max ] Mistake : Temperature more Tmax. ", " [ T > T max ] Авария : Температура больше Tmax. ", " [ T > T max ] Аварія : Температура бiльше Tmax. "},
    {50, " Cold ( System )Restart", " Холодная ( Системная ) перезагрузка ", " Холодна ( Системна ) перезагрузка "},
    {51, " New battary is installed", " Новая батарея установлена ", " Новий єлемент живлення встановленний "},
    {52, " Calc K - error ", " Ошибка расчета К сжимаемости ", " Помилка розрахунку К стискуватості "},
    {53, "code 53 ", "code 53 ", "code 53 "},
    {54, "code 54 ", "code 54 ", "code 54 "},
    {55, " Calc Hmax - error ", " Ошибка! Hmax вне диапазона ", " Помилка! Hmax за дыапазоном"},
    {56, " Counter in Error mode   ", " Ошибка! счетчик работает в аварийном режиме", " Помилка! Лічільник в аварійному режимі"},
    {57, " [ P > Sensor P max ] Mistake : Pressure more Sensor Pmax. ", " [ P > Sensor P max ] Авария : Давление больше Sensor Pmax. ", " [ P > Sensor P max ] Аварія : Тиск бiльше Sensor Pmax. "},
    {101, " Repair Functioning  the sensor of pressure.", " Востановлена работа датчика давления.", " Востановлена робота датчика тиску."},
    {102, " Repair Functioning  the sensor of pressure.", " Востановлена работа датчика температуры.", " Востановлена робота датчика температури."},
    {103, " [ P > P min ] Pressure more Pmin.", " [ P > P min ] Давление больше Pmin.", " [ P > P min ] Тиск бiльше Pmin."},
    {104, " [ P > P min ] Pressure more Pmin method of calculation.", " [ P > P min ] Давление больше Pmin метода расчета.", " [ P > P min ] Тиск бiльше Pmin метода розрахунку."},
    {105, " [ T > T min ] Temperature more Tmin.", " [ T > T min ] Температура больше Tmin.", " [ T > T min ] Температура бiльше Tmin."},
    {106, " [ T > T min ] Temperature more Tmin method of calculation.", " [ T > T min ] Температура больше Tmin метода расчета.", " [ T > T min ] Температура бiльше Tmin методу розрахунку."},
    {107, " [ P < P max ] Pressure less Pmax.", " [ P < P max ] Давление меньше Pmax.", " [ P < P max ] Тиск менш Pmax."},
    {108, " [ P < P max ] Pressure Pmax method of calculation less.", " [ P < P max ] Давление меньше Pmax метода расчета.", " [ P < P max ] Тиск менш Pmax методу розрахунку."},
    {109, " [ T < T max ] Temperature less Tmax.", " [ T < T max ] Температура меньше Tmax.", " [ T < T max ] Температура менш Tmax."},
    {110, " [ T < T max ] Temperature Tmax method of calculation less.", " [ T < T max ] Температура меньше Tmax метода расчета.", " [ T < T max ] Температура менш Tmax методу розрахунку."},
    {111, " [ Q < Q max ] Worker a consuption less Qmax.", " [ Q < Q max ] Рабочий расход меньше Qmax.", " [ Q < Q max ] Робочий видаток менш Qmax."},
    {112, " [ Q > Q min ] Worker a consuption more Qmin.", " [ Q > Q min ] Рабочий расход больше Qmin.", " [ Q > Q min ] Робочий видаток бiльше Qmin."},
    {115, " [ P > P min ] Pressure more  Pmin.", " [ P > P min ] Давление больше Pmin.", " [ P > P min ] Тиск бiльше Pmin."},
    {116, " [ P < P max ] Pressure less Pmax.", " [ P < P max ] Давление меньше Pmax.", " [ P < P max ] Тиск менш Pmax."},
    {117, " [ T > T min ] Temperature more Tmin.", " [ T > T min ] Температура больше Tmin.", " [ T > T min ] Температура бiльше Tmin."},
    {118, " [ T < T max ] Temperature less  Tmax.", " [ T < T max ] Температура меньше Tmax.", " [ T < T max ] Температура менш  Tmax."},
    {152, " K - norm  ", " расчет К сжимаемости восстановлен ", " розрахунок К стискуватості відновленний "},
    {153, " It Is Installed func P sensor", " Установлена функция датчика давления ", " Встановлений датчик тиску "},
    {154, " It Is Installed func T sensor", " Установлена функция термометра ", " Встановлений датчик термометра "},
    {155, " Hmax - Ok in range ", " Hmax в диапазоне м. расчета  ", " Hmax в діапазоні м. розрахунку"},
    {156, " Counter in OK mode   ", " Cчетчик вышел из аварийного режима", " Лічільник вийшов з аварійного режима"},
    {157, " [ P < Sensor Pmax ] Pressure less Pmax.", " [ P < Sensor Pmax ] Давление меньше Pmax.", " [ P < Sensor Pmax ] Тиск менш Pmax."},
};

constexpr Texts kFallback = {" unknown error Code = ", " Неизвестная авария Код = ", " Невідома аварія Код = "};
// clang-format on

}  // namespace

std::span<const TextRow> ErrorMessageRows() { return kRows; }
const Texts& ErrorMessageFallback() { return kFallback; }

}  // namespace k19
