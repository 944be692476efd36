// Errors raised in handlers end in one error box instead of ending the program.
#include "app/application.h"

#include <QMessageBox>
#include <exception>
#include <string>

#include "app/qt_text.h"
#include "platform/cp1251.h"
#include "run/export_run.h"

namespace k19 {
namespace {

std::function<void(const QString&)>& ErrorBox() {
  static std::function<void(const QString&)> box;
  return box;
}

// Messages of the standard library are UTF-8 (or ASCII); the core's own
// messages are Windows-1251.
QString MessageText(const std::string& text) {
  if (Utf8ToCp1251(text)) return QString::fromStdString(text);
  return ToQ(text);
}

}  // namespace

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {}

bool Application::notify(QObject* receiver, QEvent* event) {
  try {
    return QApplication::notify(receiver, event);
  } catch (...) {
    ShowError(CurrentErrorMessage());
  }
  return false;
}

void Application::ShowError(const QString& message) {
  if (ErrorBox()) {
    ErrorBox()(message);
    return;
  }
  QMessageBox::critical(activeWindow(), applicationDisplayName(), message);
}

void Application::SetErrorBox(std::function<void(const QString&)> box) {
  ErrorBox() = std::move(box);
}

QString Application::CurrentErrorMessage() {
  try {
    throw;
  } catch (const DateFieldError& e) {
    return ToQ(e.message);
  } catch (const std::exception& e) {
    return MessageText(e.what());
  } catch (...) {
    return QString();
  }
}

}  // namespace k19
