<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="uk_UA" sourcelanguage="ru_RU">
<context>
    <name>k19::ChartWindow</name>
    <message>
        <source>Расход за час, м³/ч</source>
        <translation>Витрата за годину, м³/год</translation>
    </message>
    <message>
        <source>Расход за сутки, м³</source>
        <translation>Витрата за добу, м³</translation>
    </message>
    <message>
        <source>Давление, МПа</source>
        <translation>Тиск, МПа</translation>
    </message>
    <message>
        <source>Температура, °C</source>
        <translation>Температура, °C</translation>
    </message>
    <message>
        <source>Показать восстановления и сообщения</source>
        <translation>Показати відновлення та повідомлення</translation>
    </message>
    <message>
        <source>График - </source>
        <translation>Графік - </translation>
    </message>
    <message>
        <source>Расход, м³/ч (столбцы: сутки / 24)</source>
        <translation>Витрата, м³/год (стовпці: доба / 24)</translation>
    </message>
    <message>
        <source> - нет записей за выбранные даты</source>
        <translation> - немає записів за вибрані дати</translation>
    </message>
    <message>
        <source>Наведите указатель на график: значения за час под ним</source>
        <translation>Наведіть вказівник на графік: значення за годину під ним</translation>
    </message>
    <message>
        <source>Весь диапазон</source>
        <translation>Весь діапазон</translation>
    </message>
    <message>
        <source>Показать весь диапазон дат (увеличение - выделить мышью)</source>
        <translation>Показати весь діапазон дат (збільшення - виділити мишею)</translation>
    </message>
    <message>
        <source>Сохранить PNG ...</source>
        <translation>Зберегти PNG ...</translation>
    </message>
    <message>
        <source>Аварии</source>
        <translation>Аварії</translation>
    </message>
    <message>
        <source>Предупреждения</source>
        <translation>Попередження</translation>
    </message>
    <message>
        <source>Восстановления</source>
        <translation>Відновлення</translation>
    </message>
    <message>
        <source>Сообщения</source>
        <translation>Повідомлення</translation>
    </message>
    <message>
        <source>м³</source>
        <translation>м³</translation>
    </message>
    <message>
        <source>%1   расход за час: %2   за сутки: %3   давление: %4   температура: %5</source>
        <translation>%1   витрата за годину: %2   за добу: %3   тиск: %4   температура: %5</translation>
    </message>
    <message>
        <source>МПа</source>
        <translation>МПа</translation>
    </message>
</context>
<context>
    <name>k19::CheckTable</name>
    <message>
        <source>№ прибора</source>
        <translation>№ приладу</translation>
    </message>
    <message>
        <source>Заводской номер прибора (serial)</source>
        <translation>Заводський номер приладу (serial)</translation>
    </message>
    <message>
        <source>прибор</source>
        <translation>прилад</translation>
    </message>
    <message>
        <source>Имя прибора из его реестра</source>
        <translation>Назва приладу з його реєстру</translation>
    </message>
    <message>
        <source>модуль</source>
        <translation>модуль</translation>
    </message>
    <message>
        <source>Модуль прибора (module)</source>
        <translation>Модуль приладу (module)</translation>
    </message>
    <message>
        <source>архив</source>
        <translation>архів</translation>
    </message>
    <message>
        <source>Архив (archive)</source>
        <translation>Архів (archive)</translation>
    </message>
    <message>
        <source>записей</source>
        <translation>записів</translation>
    </message>
    <message>
        <source>Записей в выбранном диапазоне (records)</source>
        <translation>Записів у вибраному діапазоні (records)</translation>
    </message>
    <message>
        <source>первая</source>
        <translation>перший</translation>
    </message>
    <message>
        <source>Самое раннее время прибора, без пустых записей (first)</source>
        <translation>Найраніший час приладу, без порожніх записів (first)</translation>
    </message>
    <message>
        <source>последняя</source>
        <translation>останній</translation>
    </message>
    <message>
        <source>Самое позднее время прибора, без пустых записей (last)</source>
        <translation>Найпізніший час приладу, без порожніх записів (last)</translation>
    </message>
    <message>
        <source>разрывов</source>
        <translation>розривів</translation>
    </message>
    <message>
        <source>Разрывов между соседними записями длиннее часа (суток) (gaps)</source>
        <translation>Розривів між сусідніми записами, довших за годину (добу) (gaps)</translation>
    </message>
    <message>
        <source>пропущено ч/сут</source>
        <translation>пропущено год/діб</translation>
    </message>
    <message>
        <source>Пропущено в разрывах: часов в часовом архиве, суток в суточном (missing)</source>
        <translation>Пропущено в розривах: годин у годинному архіві, діб у добовому (missing)</translation>
    </message>
    <message>
        <source>повторов</source>
        <translation>повторів</translation>
    </message>
    <message>
        <source>Записей с уже встречавшимся временем (duplicates)</source>
        <translation>Записів із часом, що вже траплявся (duplicates)</translation>
    </message>
    <message>
        <source>время назад</source>
        <translation>час назад</translation>
    </message>
    <message>
        <source>Записей, время которых раньше предыдущей: часы прибора шагнули назад (backwards)</source>
        <translation>Записів, час яких раніший за попередній: годинник приладу ступив назад (backwards)</translation>
    </message>
    <message>
        <source>счётчик вниз</source>
        <translation>лічильник вниз</translation>
    </message>
    <message>
        <source>Записей, где нарастающий итог объёма меньше предыдущего (counter_down)</source>
        <translation>Записів, де наростаючий підсумок об’єму менший за попередній (counter_down)</translation>
    </message>
    <message>
        <source>без даты</source>
        <translation>без дати</translation>
    </message>
    <message>
        <source>Пустых записей: время прибора не задано (placeholders)</source>
        <translation>Порожніх записів: час приладу не задано (placeholders)</translation>
    </message>
    <message>
        <source>обрыв в конце</source>
        <translation>обрив у кінці</translation>
    </message>
    <message>
        <source>1: файл кончается неполной записью (partial)</source>
        <translation>1: файл закінчується неповним записом (partial)</translation>
    </message>
    <message>
        <source>из будущего</source>
        <translation>з майбутнього</translation>
    </message>
    <message>
        <source>Записей с временем позже часов компьютера плюс сутки (future)</source>
        <translation>Записів із часом, пізнішим за годинник комп’ютера плюс доба (future)</translation>
    </message>
    <message>
        <source>суточный</source>
        <translation>добовий</translation>
    </message>
    <message>
        <source>часовой</source>
        <translation>годинний</translation>
    </message>
    <message>
        <source>аварийный</source>
        <translation>аварійний</translation>
    </message>
    <message>
        <source>коррекций</source>
        <translation>корекцій</translation>
    </message>
    <message>
        <source>разрыв</source>
        <translation>розрив</translation>
    </message>
    <message>
        <source>повтор</source>
        <translation>повтор</translation>
    </message>
    <message>
        <source>пустые записи</source>
        <translation>порожні записи</translation>
    </message>
    <message>
        <source>обрыв</source>
        <translation>обрив</translation>
    </message>
    <message>
        <source>Проверка данных</source>
        <translation>Перевірка даних</translation>
    </message>
    <message>
        <source>График здесь</source>
        <translation>Графік тут</translation>
    </message>
    <message>
        <source>Копировать</source>
        <translation>Копіювати</translation>
    </message>
    <message>
        <source>Проверка данных: все даты</source>
        <translation>Перевірка даних: усі дати</translation>
    </message>
    <message>
        <source>Проверка данных: %1 – %2</source>
        <translation>Перевірка даних: %1 – %2</translation>
    </message>
    <message>
        <source>проверено архивов: %1 из %2</source>
        <translation>перевірено архівів: %1 з %2</translation>
    </message>
    <message>
        <source>… и ещё %1 (все: k19export-cli --check --check-details)</source>
        <translation>… і ще %1 (усі: k19export-cli --check --check-details)</translation>
    </message>
</context>
<context>
    <name>k19::TForm1</name>
    <message>
        <source>Файл лога экпорта (log_export.log)</source>
        <translation>Файл логу експорту (log_export.log)</translation>
    </message>
    <message>
        <source>Файл конфигурирования  NetK19 ([Nn][Ee][Tt][Qq][Vv].[Ii][Nn][Ii])</source>
        <translation>Файл конфігурації  NetK19 ([Nn][Ee][Tt][Qq][Vv].[Ii][Nn][Ii])</translation>
    </message>
    <message>
        <source>загружать в базу данных</source>
        <translation>завантажувати в базу даних</translation>
    </message>
    <message>
        <source>archive.db или postgresql://…</source>
        <translation>archive.db або postgresql://…</translation>
    </message>
    <message>
        <source>Выбрать файл базы данных SQLite</source>
        <translation>Вибрати файл бази даних SQLite</translation>
    </message>
    <message>
        <source>База данных SQLite (*.db *.sqlite *.sqlite3)</source>
        <translation>База даних SQLite (*.db *.sqlite *.sqlite3)</translation>
    </message>
    <message>
        <source>CSV (Windows-1251)</source>
        <translation>CSV (Windows-1251)</translation>
    </message>
    <message>
        <source>CSV (UTF-8)</source>
        <translation>CSV (UTF-8)</translation>
    </message>
    <message>
        <source>JSON Lines</source>
        <translation>JSON Lines</translation>
    </message>
    <message>
        <source>Формат файлов экспорта</source>
        <translation>Формат файлів експорту</translation>
    </message>
    <message>
        <source>Выполнить экспорт</source>
        <translation>Виконати експорт</translation>
    </message>
    <message>
        <source>Остановить экспорт</source>
        <translation>Зупинити експорт</translation>
    </message>
    <message>
        <source>по</source>
        <translation>по</translation>
    </message>
    <message>
        <source>все даты</source>
        <translation>усі дати</translation>
    </message>
    <message>
        <source>Выбранный диапазон</source>
        <translation>Вибраний діапазон</translation>
    </message>
    <message>
        <source>Настройки</source>
        <translation>Налаштування</translation>
    </message>
    <message>
        <source>График</source>
        <translation>Графік</translation>
    </message>
    <message>
        <source>График выбранного в списке прибора за выбранные даты</source>
        <translation>Графік вибраного в списку приладу за вибрані дати</translation>
    </message>
    <message>
        <source>Экспорт суточного архива</source>
        <translation>Експорт добового архіву</translation>
    </message>
    <message>
        <source>Экспорт часового архива</source>
        <translation>Експорт годинного архіву</translation>
    </message>
    <message>
        <source>Экспорт архива коррекций</source>
        <translation>Експорт архіву корекцій</translation>
    </message>
    <message>
        <source>Экспорт аварийного архива</source>
        <translation>Експорт аварійного архіву</translation>
    </message>
    <message>
        <source>Выбрать каталог баз</source>
        <translation>Вибрати каталог баз</translation>
    </message>
    <message>
        <source>Экспорт в каталог ...</source>
        <translation>Експорт у каталог ...</translation>
    </message>
    <message>
        <source>Comma Separated Values, разделитеть  (;).  ( все файлы  )</source>
        <translation>Comma Separated Values, роздільник  (;).  ( усі файли  )</translation>
    </message>
    <message>
        <source>Один файл с ипользованием доп. идентификатора  ( суточный )</source>
        <translation>Один файл з додатковим ідентифікатором  ( добовий )</translation>
    </message>
    <message>
        <source>по завершению звуковой сигнал</source>
        <translation>звуковий сигнал після завершення</translation>
    </message>
    <message>
        <source>вести лог експорта</source>
        <translation>вести лог експорту</translation>
    </message>
    <message>
        <source>Отметить все устройства</source>
        <translation>Позначити всі пристрої</translation>
    </message>
    <message>
        <source>Снять все отметки</source>
        <translation>Зняти всі позначки</translation>
    </message>
    <message>
        <source>Завершить </source>
        <translation>Завершити </translation>
    </message>
    <message>
        <source>Язык системы</source>
        <translation>Мова системи</translation>
    </message>
    <message>
        <source>Язык окна и текстов событий (со следующего запуска)</source>
        <translation>Мова вікна та текстів подій (з наступного запуску)</translation>
    </message>
    <message>
        <source> для графика выберите прибор в списке</source>
        <translation> для графіка виберіть прилад у списку</translation>
    </message>
    <message>
        <source>Проверка данных</source>
        <translation>Перевірка даних</translation>
    </message>
    <message>
        <source>Пропуски, повторы, шаги времени назад и спады счётчика в архивах отмеченных приборов</source>
        <translation>Пропуски, повтори, кроки часу назад і спади лічильника в архівах позначених приладів</translation>
    </message>
    <message>
        <source> проверка данных завершена: архивов %1, с замечаниями %2</source>
        <translation> перевірку даних завершено: архівів %1, із зауваженнями %2</translation>
    </message>
    <message>
        <source> путь содержит символы вне кодировки Windows-1251</source>
        <translation> шлях містить символи поза кодуванням Windows-1251</translation>
    </message>
    <message>
        <source> путь содержит перевод строки, Export.ini не сохранит его</source>
        <translation> шлях містить переведення рядка, Export.ini не збереже його</translation>
    </message>
    <message>
        <source> путь к базе  </source>
        <translation> шлях до бази  </translation>
    </message>
    <message>
        <source>ошибок: %1</source>
        <translation>помилок: %1</translation>
    </message>
    <message>
        <source>Загрузка в базу данных не удалась:
%1

Файлы CSV записаны.</source>
        <translation>Завантаження в базу даних не вдалося:
%1

Файли CSV записано.</translation>
    </message>
    <message>
        <source>Прервать экспорт и закрыть программу?</source>
        <translation>Перервати експорт і закрити програму?</translation>
    </message>
    <message>
        <source>устройство %1 из %2</source>
        <translation>пристрій %1 з %2</translation>
    </message>
    <message>
        <source>c</source>
        <translation>з</translation>
    </message>
</context>
</TS>
