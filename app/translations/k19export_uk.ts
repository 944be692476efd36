<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="uk_UA" sourcelanguage="ru_RU">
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
</context>
</TS>
