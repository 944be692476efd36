// Program entry of the export window.
#include <clocale>

#include "app/application.h"
#include "app/tform1.h"

int main(int argc, char** argv) {
  // Numbers are written with the user's decimal separator (LC_NUMERIC).
  std::setlocale(LC_ALL, "");
  k19::Application app(argc, argv);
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
