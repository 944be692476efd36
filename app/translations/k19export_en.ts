<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_GB" sourcelanguage="ru_RU">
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
</context>
</TS>
