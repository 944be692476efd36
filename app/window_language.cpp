// The window in the user's language: the translator of the chosen (or the
// locale's) language installed before the window's texts are made, and the
// settings panel's choice, kept in "Export.ini"'s own section. Russian is the
// source language: it needs no translator.
#include <QComboBox>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QTranslator>
#include <cstdlib>

#include "app/tform1.h"
#include "settings/export_settings.h"
#include "settings/language_settings.h"

namespace k19 {
namespace {

// The names the list offers, in its order; "" follows the locale.
constexpr const char* kChoices[] = {"", "ru", "uk", "en"};

// Beside the program in the build, under share/ once installed.
bool LoadTexts(QTranslator& translator, const QString& name) {
  const QString dir = QCoreApplication::applicationDirPath();
  for (const QString& place : {dir + QStringLiteral("/translations"),
                               dir + QStringLiteral("/../share/k19export/translations")}) {
    if (translator.load(QStringLiteral("k19export_") + name, place)) return true;
  }
  return false;
}

}  // namespace

Language TForm1::InstallWindowLanguage() {
  static QTranslator* installed = nullptr;
  if (installed != nullptr) {
    QCoreApplication::removeTranslator(installed);
    delete installed;
    installed = nullptr;
  }
  const LanguageSettings chosen = ReadLanguageSettings(ExportIniPath(ProgramDirectory()));
  const Language language = ChosenLanguage(chosen, std::getenv("LC_ALL"),
                                           std::getenv("LC_MESSAGES"), std::getenv("LANG"));
  if (language == Language::Russian) return language;
  auto* translator = new QTranslator;
  if (LoadTexts(*translator, QString::fromLatin1(LanguageName(language)))) {
    QCoreApplication::installTranslator(translator);
    installed = translator;
  } else {
    delete translator;
  }
  return language;
}

void TForm1::BuildLanguageControls(QHBoxLayout* row) {
  WindowLanguage = new QComboBox(PanelSetting);
  WindowLanguage->setObjectName("WindowLanguage");
  // Each language by its own name, so that an operator finds theirs in any.
  WindowLanguage->addItems({tr("Язык системы"), QStringLiteral("Русский"),
                            QStringLiteral("Українська"), QStringLiteral("English")});
  WindowLanguage->setToolTip(tr("Язык окна и текстов событий (со следующего запуска)"));
  const std::string stored = ReadLanguageSettings(ExportIniPath(ProgramDirectory())).Language;
  for (int i = 0; i < WindowLanguage->count(); ++i) {
    if (stored == kChoices[i]) WindowLanguage->setCurrentIndex(i);
  }
  row->addWidget(WindowLanguage);
}

void TForm1::SaveLanguageSettings() {
  const int index = WindowLanguage->currentIndex();
  const bool known = index >= 0 && index < static_cast<int>(std::size(kChoices));
  WriteLanguageSettings(ExportIniPath(ProgramDirectory()),
                        LanguageSettings{known ? kChoices[index] : ""});
}

}  // namespace k19
