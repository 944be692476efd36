// Program entry of the export window.
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <clocale>

#include "app/application.h"
#include "app/tform1.h"

int main(int argc, char** argv) {
  // Numbers are written with the user's decimal separator (LC_NUMERIC).
  std::setlocale(LC_ALL, "");
  k19::Application app(argc, argv);
  // The toolkit's own dialogs (file choice, error box) in the user's language.
  QTranslator toolkitTexts;
  if (toolkitTexts.load(QLocale(), QStringLiteral("qtbase"), QStringLiteral("_"),
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    app.installTranslator(&toolkitTexts);
  }
  try {
    k19::TForm1 form;
    form.AttachRun();
    form.show();
    return app.exec();
  } catch (...) {
    k19::Application::ShowError(k19::Application::CurrentErrorMessage());
  }
  return 1;
}
