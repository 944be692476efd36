<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_GB" sourcelanguage="ru_RU">
<context>
    <name>k19::ChartWindow</name>
    <message>
        <source>Расход за час, м³/ч</source>
        <translation>Consumption per hour, m³/h</translation>
    </message>
    <message>
        <source>Расход за сутки, м³</source>
        <translation>Consumption per day, m³</translation>
    </message>
    <message>
        <source>Давление, МПа</source>
        <translation>Pressure, MPa</translation>
    </message>
    <message>
        <source>Температура, °C</source>
        <translation>Temperature, °C</translation>
    </message>
    <message>
        <source>Показать восстановления и сообщения</source>
        <translation>Show recoveries and messages</translation>
    </message>
    <message>
        <source>График - </source>
        <translation>Chart - </translation>
    </message>
    <message>
        <source>Расход, м³/ч (столбцы: сутки / 24)</source>
        <translation>Consumption, m³/h (bars: day / 24)</translation>
    </message>
    <message>
        <source> - нет записей за выбранные даты</source>
        <translation> - no records for the chosen dates</translation>
    </message>
    <message>
        <source>Наведите указатель на график: значения за час под ним</source>
        <translation>Point at the chart: the values of the hour under the pointer</translation>
    </message>
    <message>
        <source>Весь диапазон</source>
        <translation>Whole range</translation>
    </message>
    <message>
        <source>Показать весь диапазон дат (увеличение - выделить мышью)</source>
        <translation>Show the whole date range (to zoom in, select with the mouse)</translation>
    </message>
    <message>
        <source>Сохранить PNG ...</source>
        <translation>Save PNG ...</translation>
    </message>
    <message>
        <source>Аварии</source>
        <translation>Alarms</translation>
    </message>
    <message>
        <source>Предупреждения</source>
        <translation>Warnings</translation>
    </message>
    <message>
        <source>Восстановления</source>
        <translation>Recoveries</translation>
    </message>
    <message>
        <source>Сообщения</source>
        <translation>Messages</translation>
    </message>
    <message>
        <source>м³</source>
        <translation>m³</translation>
    </message>
    <message>
        <source>%1   расход за час: %2   за сутки: %3   давление: %4   температура: %5</source>
        <translation>%1   consumption per hour: %2   per day: %3   pressure: %4   temperature: %5</translation>
    </message>
    <message>
        <source>МПа</source>
        <translation>MPa</translation>
    </message>
</context>
<context>
    <name>k19::CheckTable</name>
    <message>
        <source>№ прибора</source>
        <translation>device no.</translation>
    </message>
    <message>
        <source>Заводской номер прибора (serial)</source>
        <translation>Serial number of the device (serial)</translation>
    </message>
    <message>
        <source>прибор</source>
        <translation>device</translation>
    </message>
    <message>
        <source>Имя прибора из его реестра</source>
        <translation>Name of the device from its registry</translation>
    </message>
    <message>
        <source>модуль</source>
        <translation>module</translation>
    </message>
    <message>
        <source>Модуль прибора (module)</source>
        <translation>Module of the device (module)</translation>
    </message>
    <message>
        <source>архив</source>
        <translation>archive</translation>
    </message>
    <message>
        <source>Архив (archive)</source>
        <translation>Archive (archive)</translation>
    </message>
    <message>
        <source>записей</source>
        <translation>records</translation>
    </message>
    <message>
        <source>Записей в выбранном диапазоне (records)</source>
        <translation>Records in the chosen range (records)</translation>
    </message>
    <message>
        <source>первая</source>
        <translation>first</translation>
    </message>
    <message>
        <source>Самое раннее время прибора, без пустых записей (first)</source>
        <translation>Earliest device time, empty records left out (first)</translation>
    </message>
    <message>
        <source>последняя</source>
        <translation>last</translation>
    </message>
    <message>
        <source>Самое позднее время прибора, без пустых записей (last)</source>
        <translation>Latest device time, empty records left out (last)</translation>
    </message>
    <message>
        <source>разрывов</source>
        <translation>gaps</translation>
    </message>
    <message>
        <source>Разрывов между соседними записями длиннее часа (суток) (gaps)</source>
        <translation>Gaps longer than an hour (a day) between neighbouring records (gaps)</translation>
    </message>
    <message>
        <source>пропущено ч/сут</source>
        <translation>missing h/days</translation>
    </message>
    <message>
        <source>Пропущено в разрывах: часов в часовом архиве, суток в суточном (missing)</source>
        <translation>Missing in the gaps: hours in the hour archive, days in the day archive (missing)</translation>
    </message>
    <message>
        <source>повторов</source>
        <translation>duplicates</translation>
    </message>
    <message>
        <source>Записей с уже встречавшимся временем (duplicates)</source>
        <translation>Records with a time already seen (duplicates)</translation>
    </message>
    <message>
        <source>время назад</source>
        <translation>time back</translation>
    </message>
    <message>
        <source>Записей, время которых раньше предыдущей: часы прибора шагнули назад (backwards)</source>
        <translation>Records with a time before the previous one: the device clock stepped back (backwards)</translation>
    </message>
    <message>
        <source>счётчик вниз</source>
        <translation>counter down</translation>
    </message>
    <message>
        <source>Записей, где нарастающий итог объёма меньше предыдущего (counter_down)</source>
        <translation>Records whose running volume total is below the previous one (counter_down)</translation>
    </message>
    <message>
        <source>без даты</source>
        <translation>no date</translation>
    </message>
    <message>
        <source>Пустых записей: время прибора не задано (placeholders)</source>
        <translation>Empty records: the device time is not set (placeholders)</translation>
    </message>
    <message>
        <source>обрыв в конце</source>
        <translation>cut off at end</translation>
    </message>
    <message>
        <source>1: файл кончается неполной записью (partial)</source>
        <translation>1: the file ends in an incomplete record (partial)</translation>
    </message>
    <message>
        <source>из будущего</source>
        <translation>from the future</translation>
    </message>
    <message>
        <source>Записей с временем позже часов компьютера плюс сутки (future)</source>
        <translation>Records with a time later than the computer clock plus a day (future)</translation>
    </message>
    <message>
        <source>суточный</source>
        <translation>day</translation>
    </message>
    <message>
        <source>часовой</source>
        <translation>hour</translation>
    </message>
    <message>
        <source>аварийный</source>
        <translation>error</translation>
    </message>
    <message>
        <source>коррекций</source>
        <translation>edit</translation>
    </message>
    <message>
        <source>разрыв</source>
        <translation>gap</translation>
    </message>
    <message>
        <source>повтор</source>
        <translation>duplicate</translation>
    </message>
    <message>
        <source>пустые записи</source>
        <translation>empty records</translation>
    </message>
    <message>
        <source>обрыв</source>
        <translation>cut off</translation>
    </message>
    <message>
        <source>Проверка данных</source>
        <translation>Data check</translation>
    </message>
    <message>
        <source>График здесь</source>
        <translation>Chart here</translation>
    </message>
    <message>
        <source>Копировать</source>
        <translation>Copy</translation>
    </message>
    <message>
        <source>Проверка данных: все даты</source>
        <translation>Data check: all dates</translation>
    </message>
    <message>
        <source>Проверка данных: %1 – %2</source>
        <translation>Data check: %1 – %2</translation>
    </message>
    <message>
        <source>проверено архивов: %1 из %2</source>
        <translation>archives checked: %1 of %2</translation>
    </message>
    <message>
        <source>… и ещё %1 (все: k19export-cli --check --check-details)</source>
        <translation>… and %1 more (all of them: k19export-cli --check --check-details)</translation>
    </message>
</context>
<context>
    <name>k19::TForm1</name>
    <message>
        <source>Файл лога экпорта (log_export.log)</source>
        <translation>Export log file (log_export.log)</translation>
    </message>
    <message>
        <source>Файл конфигурирования  NetK19 ([Nn][Ee][Tt][Qq][Vv].[Ii][Nn][Ii])</source>
        <translation>NetK19 configuration file ([Nn][Ee][Tt][Qq][Vv].[Ii][Nn][Ii])</translation>
    </message>
    <message>
        <source>загружать в базу данных</source>
        <translation>load into a database</translation>
    </message>
    <message>
        <source>archive.db или postgresql://…</source>
        <translation>archive.db or postgresql://…</translation>
    </message>
    <message>
        <source>Выбрать файл базы данных SQLite</source>
        <translation>Choose an SQLite database file</translation>
    </message>
    <message>
        <source>База данных SQLite (*.db *.sqlite *.sqlite3)</source>
        <translation>SQLite database (*.db *.sqlite *.sqlite3)</translation>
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
        <translation>Format of the export files</translation>
    </message>
    <message>
        <source>Выполнить экспорт</source>
        <translation>Run the export</translation>
    </message>
    <message>
        <source>Остановить экспорт</source>
        <translation>Stop the export</translation>
    </message>
    <message>
        <source>по</source>
        <translation>to</translation>
    </message>
    <message>
        <source>все даты</source>
        <translation>all dates</translation>
    </message>
    <message>
        <source>Выбранный диапазон</source>
        <translation>Chosen range</translation>
    </message>
    <message>
        <source>Настройки</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>График</source>
        <translation>Chart</translation>
    </message>
    <message>
        <source>График выбранного в списке прибора за выбранные даты</source>
        <translation>Chart of the device selected in the list over the chosen dates</translation>
    </message>
    <message>
        <source>Экспорт суточного архива</source>
        <translation>Export the day archive</translation>
    </message>
    <message>
        <source>Экспорт часового архива</source>
        <translation>Export the hour archive</translation>
    </message>
    <message>
        <source>Экспорт архива коррекций</source>
        <translation>Export the edit archive</translation>
    </message>
    <message>
        <source>Экспорт аварийного архива</source>
        <translation>Export the error archive</translation>
    </message>
    <message>
        <source>Выбрать каталог баз</source>
        <translation>Choose the bases</translation>
    </message>
    <message>
        <source>Экспорт в каталог ...</source>
        <translation>Export to directory ...</translation>
    </message>
    <message>
        <source>Comma Separated Values, разделитеть  (;).  ( все файлы  )</source>
        <translation>Comma Separated Values, separator  (;).  ( all files  )</translation>
    </message>
    <message>
        <source>Один файл с ипользованием доп. идентификатора  ( суточный )</source>
        <translation>One file with an extra identifier  ( day )</translation>
    </message>
    <message>
        <source>по завершению звуковой сигнал</source>
        <translation>a sound when done</translation>
    </message>
    <message>
        <source>вести лог експорта</source>
        <translation>keep an export log</translation>
    </message>
    <message>
        <source>Отметить все устройства</source>
        <translation>Tick every device</translation>
    </message>
    <message>
        <source>Снять все отметки</source>
        <translation>Untick every device</translation>
    </message>
    <message>
        <source>Завершить </source>
        <translation>Done </translation>
    </message>
    <message>
        <source>Язык системы</source>
        <translation>System language</translation>
    </message>
    <message>
        <source>Язык окна и текстов событий (со следующего запуска)</source>
        <translation>Language of the window and of the event texts (from the next start)</translation>
    </message>
    <message>
        <source> для графика выберите прибор в списке</source>
        <translation> for a chart, select a device in the list</translation>
    </message>
    <message>
        <source>Проверка данных</source>
        <translation>Data check</translation>
    </message>
    <message>
        <source>Пропуски, повторы, шаги времени назад и спады счётчика в архивах отмеченных приборов</source>
        <translation>Gaps, duplicates, clock steps back and counter drops in the archives of the ticked devices</translation>
    </message>
    <message>
        <source> проверка данных завершена: архивов %1, с замечаниями %2</source>
        <translation> data check finished: archives %1, with remarks %2</translation>
    </message>
    <message>
        <source> путь содержит символы вне кодировки Windows-1251</source>
        <translation> the path holds characters outside the Windows-1251 encoding</translation>
    </message>
    <message>
        <source> путь содержит перевод строки, Export.ini не сохранит его</source>
        <translation> the path holds a line break, which Export.ini cannot keep</translation>
    </message>
    <message>
        <source> путь к базе  </source>
        <translation> base path  </translation>
    </message>
    <message>
        <source>ошибок: %1</source>
        <translation>errors: %1</translation>
    </message>
    <message>
        <source>Загрузка в базу данных не удалась:
%1

Файлы CSV записаны.</source>
        <translation>Loading into the database failed:
%1

The CSV files are written.</translation>
    </message>
    <message>
        <source>Прервать экспорт и закрыть программу?</source>
        <translation>Stop the export and close the program?</translation>
    </message>
    <message>
        <source>устройство %1 из %2</source>
        <translation>device %1 of %2</translation>
    </message>
    <message>
        <source>c</source>
        <translation>from</translation>
    </message>
</context>
</TS>
