// The edit-log messages: English, Russian and Ukrainian text of each known code
// (UTF-8 here, Windows-1251 at run time), and the prefixes of unknown codes.
#include "catalogue/text_table.h"

namespace k19 {
namespace {

// Every blank and every letter belongs to the text, Latin and Cyrillic
// look-alike letters mixed in one word included: keep them byte for byte.
// clang-format off
constexpr TextRow kRows[] = {
    {2, " It Is Installed KT ", " Установлен  KT ", " Встановлений KT"},
    {3, " It Is Installed KP ", " Установлен  KP ", " Встановлений KP"},
    {4, " It Is Installed KTP ", " Установлен  KTP ", " Встановлений KTP"},
    {5, " System clear ( FAB )   ", " Заводская очистка данных ", " Фабричне чищення данних"},
    {10, " It Is Installed K1 ", " Установлен  K1 ", " Встановлений K1"},
    {11, " It Is Installed K2 ", " Установлен  K2 ", " Встановлений K2"},
    {12, " It Is Installed A ", " Установлен  A ", " Встановлений A"},
    {13, " It Is Installed B ", " Установлен  B ", " Встановлений B"},
    {14, " It Is Installed C ", " Установлен  C ", " Встановлений C"},
    {15, " It Is Installed factor convert., pulse / m3 ", " Установлен  Коэффициент преобр., имп./м3", " Встановлений коефіцієнт перетворення, iмп./м3"},
    {16, " It Is Installed Type of contact ", " Установлен  Тип контакта", " Встановлений Тип контакту"},
    {17, " It Is Installed Qmin, m3/h ", " Установлен  Qmin, м3/ч ", " Встановлений Qmin, м3/г "},
    {18, " It Is Installed Qmax, m3/h ", " Установлен  Qmax, м3/ч ", " Встановлений Qmax, м3/г "},
    {19, " It Is Installed Pmin, MPа ", " Установлен  Pmin, МПа ", " Встановлений Pmin, МПа "},
    {20, " It Is Installed Pmax, MPа ", " Установлен  Pmax, МПа ", " Встановлений Pmax, МПа "},
    {21, " It Is Installed Tmin, `С ", " Установлен  Tmin, `С ", " Встановлений Tmin, `С "},
    {22, " It Is Installed Tmax, `С ", " Установлен  Tmax, `С ", " Встановлений Tmax, `С "},
    {23, " It Is Installed Cycle of measurement, sec. ", " Установлен  Цикл измерения, сек. ", " Встановлений цикл вимiрювання, сек. "},
    {24, " Method of calculation is Installed ", " Установлен  Метод расчета ", " Встановлений метод розрахунку "},
    {25, " Contract hour is Installed ", "  Установлен  Контрактный час ", " Встановлена Контрактна година "},
    {26, " It Is Installed Vw, m3", " Установлен Vw, м3 ", " Встановлений Vw, м3"},
    {27, " It Is Installed by Xa, %", " Установлен  Xa, % ", " Встановлений Xa, %"},
    {28, " It Is Installed by Xy, %", " Установлен  Xy, % ", " Встановлений Xy, %"},
    {29, " It Is Installed by Ro, kg/m3", " Установлен  Ro, кг/м3 ", " Встановлений Ro, кг/м3"},
    {33, " It Is Installed by Pa, MPa", " Установлен Pa, МПа ", " Встановлений Pa, МПа"},
    {34, " It Is Installed by Ta, `C", " Установлен Ta, `C ", " Встановлений Ta, `C"},
    {35, " Password of Operator is Installed", " Установлен пароль Оператора", " Встановлений пароль Оператора"},
    {36, " Password of Admin. is Installed", " Установлен пароль Администратора", " Встановлений пароль Адмiнiстратора"},
    {37, " It Is Installed interval of user archive, mines.", " Установлен интервал пользовательского архива, мин.", " Встановлений Iнтеравал пользоваткльского архiву, мiн."},
    {38, " Date preliminary input composition of gas is Installed", " Установлена дата предварительного ввода состава газа", " Встановлена дата вiдложенного вводу складу газа"},
    {39, " It Is Installed by Xa (preliminary entering), %", " Установлен Xa (предварительный ввод), %", " Встановлений Xa (вiдложене  введення), %"},
    {40, " It Is Installed by Xy (preliminary entering), %", " Установлен Xy (предварительный ввод), %", " Встановлений Xy (вiдложене  введення), %"},
    {41, " It Is Installed density (remitted entering), kg/m3", " Установлена плотность (отложенный ввод), кг/м3", " Встановлена щільність (вiдложене  введення), кг/м3"},
    {42, " Date of transition is Installed for year term", " Установлена дата перехода на летний период", " Встановленій час на лiтнiй перiод"},
    {43, " Date of transition is Installed for winter period", " Установлена дата перехода на зимний период", " Встановлений час переходу на зимовий перiод"},
    {44, " It Is Installed Vc, m3", " Установлен Vc, м3 ", " Встановлений Vc, м3"},
    {45, " It Is Installed Vsum (Vw + V(Qmin)), m3", " Установлен Vsum (Vw + V(Qmin)), м3 ", " Встановлений Vsum (Vw + V(Qmin)), м3"},
    {48, " System Configure", " Системная конфигурация", " Системна конфігурація"},
    {49, " goto on summer period + 1 hour", " переход на летний период период + 1 час", " перехід на літній період + 1 год."},
    {50, " goto on winter period +1 hour", " переход на зимний период -1 час", " перехід на зимовий період -1 год."},
    {51, " Edit time ", " Коррекция времени ", " Корекція часу "},
    {52, " Set time lock", " Установлена блокировка временем", " Встановлений час роботи"},
    {53, " goto on summer period + 1 hour", " переход на летний период период + 1 час", " перехід на літній період + 1 год."},
    {54, " goto on winter period +1 hour", " переход на зимний период -1 час", " перехід на зимовий період -1 год."},
    {55, " It Is Installed DN", " Установлен DN ", " Встановлений DN"},
    {59, " It Is AGA8-92DC Composition Gaz Zc", " Установлен состав газа  AGA8-92DC Zc", " Встановлен склад газу AGA8-92DC Zc"},
    {61, " It Is Installed type. module", " Установлен тип модуля  ", " Встановлений тип модуля"},
    {62, " It Is Installed count. module", " Установлен количесво модулей  ", " Встановлений кількість модулей"},
    {63, " It Is Installed Qmin in log", " Установлено событие Qmin в архиве ", " Встановлено Qmin в архіві "},
    {64, " It Is Installed func P sensor", " Установлена функция датчика давления ", " Встановлений датчик тиску "},
    {65, " It Is Installed Time OUT flowcounter, sec", " Установлено время ожидания импульса, сек.", " Встановлено час чекання імпульсу від лічільника, сек."},
    {71, " It Is Installed speed Network protocol bps", " Установлена скорость обмена сети  ", " Встановлено швидкість обміну мережі "},
    {72, " It Is Installed time whith error, sec ", " Установлено время простоя при ошибке, сек.", " Встановлений час реакції на помилку, сек."},
    {73, " Time Out  contact counter of gaz ", " Установлена защита от дребезга контакта, Гц", " Встановлен захист контакту Гц"},
    {78, " It Is Installed C imp, m3/pulse ", " Установлен  C imp, м3/имп.", " Встановлений C imp, м3/iмп."},
    {79, " Controller K19 - erased, CRC ", " Контроллер K19 очищен для записи ПО, CRC", " Контроллер K19 стертий для запису ПЗ, CRC "},
    {80, " Set Correction time ,ms ", " Установлена точная подстройка времени ,мс ", " Встановлена точна корр. часу ,мс"},
    {81, " Set battery", " Установлена батарея ", " Встановлений  елемент живлення"},
    {82, " calc math - stoped", " математика расчета К остановлена", " математика розрахунку К зупинена"},
    {83, " CRC math ", " CRC математики расчета К ", " CRC математика розрахунку К  "},
    {84, " It Is Installed Pmax Sensor, MPа ", " Установлен  Pmax Sensor, МПа ", " Встановлений Pmax Sensor, МПа "},
    {252, "              new Config  A[-]U[-]K[-]PTLi[-]PaTa[-]TLi[-]PLi[-]45L[-]LP[-]D[-]E2Hz[-]", "           новая конфиг.  A[-]U[-]K[-]PTLi[-]PaTa[-]TLi[-]PLi[-]45L[-]LP[-]D[-]E2Hz[-]", "           нова  конфіг.  A[-]U[-]K[-]PTLi[-]PaTa[-]TLi[-]PLi[-]45L[-]LP[-]D[-]E2Hz[-]"},
    {253, "              Old Config  A[-]U[-]K[-]PTLi[-]PaTa[-]TLi[-]PLi[-]45L[-]LP[-]D[-]E2Hz[-]", "           пред. конфиг.  A[-]U[-]K[-]PTLi[-]PaTa[-]TLi[-]PLi[-]45L[-]LP[-]D[-]E2Hz[-]", "      попередня. конфіг.  A[-]U[-]K[-]PTLi[-]PaTa[-]TLi[-]PLi[-]45L[-]LP[-]D[-]E2Hz[-]"},
    {254, " Shutdown system", " Выполнен переход в режим замены батареи", " Виконаний  перехід в режим зміни батареї"},
};

// The per-language prefix for a code with no row in kRows, in the same column order as the rows
// (English, Russian, Ukrainian). CommentEditLog passes it with the rows to BuildMessageIndex once,
// so any change here only takes effect in a new process. Each text ends with "= " and no number of
// its own.
constexpr Texts kFallback = {" unknown message Code = ", " Неизвестное сообщение Код = ", " Невідоме повідомлення Код = "};
// clang-format on

}  // namespace

// Returns a view over the static table, so the span stays valid for the whole program. Rows are in
// ascending code order with one row per code. Codes 49 and 53 share the same three texts, as do 50
// and 54, so a message alone does not tell those codes apart.
std::span<const TextRow> EditMessageRows() { return kRows; }
// Returns a reference to the constexpr prefix above, which also lives for the whole program.
// CommentEditLog reads it only while building its static index on the first call.
const Texts& EditMessageFallback() { return kFallback; }

}  // namespace k19
