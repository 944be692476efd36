// The settings panel's database load: a check box, the target (an SQLite file
// chosen with a dialog, or a PostgreSQL connection typed in) and its section
// of "Export.ini".
#include <QCheckBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

#include "app/qt_text.h"
#include "app/tform1.h"
#include "platform/cp1251.h"
#include "platform/ini_file.h"
#include "settings/database_settings.h"
#include "settings/export_settings.h"

namespace k19 {

void TForm1::BuildDatabaseControls(QHBoxLayout* row) {
  LoadDatabase = new QCheckBox(tr("загружать в базу данных"), PanelSetting);
  LoadDatabase->setObjectName("LoadDatabase");
  DatabaseTarget = new QLineEdit(PanelSetting);
  DatabaseTarget->setObjectName("DatabaseTarget");
  DatabaseTarget->setPlaceholderText(tr("archive.db или postgresql://…"));
  ChooseDatabase = new QPushButton(QStringLiteral("..."), PanelSetting);
  ChooseDatabase->setObjectName("ChooseDatabase");
  ChooseDatabase->setToolTip(tr("Выбрать файл базы данных SQLite"));
  ChooseDatabase->setFixedWidth(25);
  row->addWidget(LoadDatabase);
  row->addWidget(DatabaseTarget, 1);
  row->addWidget(ChooseDatabase);
  connect(ChooseDatabase, &QPushButton::clicked, this, [this] { ChooseDatabaseClick(); });
  // However narrow the field, the whole target is a pointer's rest away.
  connect(DatabaseTarget, &QLineEdit::textChanged, DatabaseTarget,
          [this](const QString& text) { DatabaseTarget->setToolTip(text); });
}

void TForm1::ChooseDatabaseClick() {
  const QString current = DatabaseTarget->text();
  const QString directory = current.isEmpty() ? ToQ(exportDir_) : QFileInfo(current).absolutePath();
  const QString chosen =
      AskFile({FileDialogRequest::Kind::Save, directory, QStringLiteral("archive.db"),
               tr("База данных SQLite (*.db *.sqlite *.sqlite3)"), QStringLiteral("db")});
  if (chosen.isEmpty()) return;
  DatabaseTarget->setText(chosen);
  LoadDatabase->setChecked(true);
}

void TForm1::RestoreDatabaseSettings() {
  const DatabaseSettings s = ReadDatabaseSettings(ExportIniPath(ProgramDirectory()));
  LoadDatabase->setChecked(s.LoadDatabase);
  DatabaseTarget->setText(ToQ(s.DatabaseTarget));
}

void TForm1::SaveDatabaseSettings() {
  const DatabaseSettings stored = ReadDatabaseSettings(ExportIniPath(ProgramDirectory()));
  DatabaseSettings s;
  s.LoadDatabase = LoadDatabase->isChecked();
  // A target the file cannot spell, or whose line break would split its line,
  // keeps the one stored before.
  const std::optional<std::string> target = FromQ(DatabaseTarget->text());
  s.DatabaseTarget = target && IniFile::Writable(*target) ? *target : stored.DatabaseTarget;
  WriteDatabaseSettings(ExportIniPath(ProgramDirectory()), s);
}

// A ticked box without a target loads "archive.db" beside "Export.ini", as the
// command line's --since-last does.
std::string TForm1::DatabaseForRun() const {
  if (!LoadDatabase->isChecked()) return "";
  return DatabaseTargetOrDefault(DatabaseTarget->text().toStdString(), ProgramDirectory());
}

}  // namespace k19
