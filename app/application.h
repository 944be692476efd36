// The application object: the one place where an error escaping a handler is
// caught and shown, after which the event loop goes on.
#pragma once

#include <QApplication>
#include <functional>

namespace k19 {

class Application : public QApplication {
  Q_OBJECT

 public:
  Application(int& argc, char** argv);

  bool notify(QObject* receiver, QEvent* event) override;

  // Shows message in the error box (QMessageBox::critical by default).
  static void ShowError(const QString& message);
  // Replaces the error box; tests record the message instead of a modal box.
  static void SetErrorBox(std::function<void(const QString&)> box);
  // The message of the exception being handled ("" for an unknown one); call
  // only inside a catch block.
  static QString CurrentErrorMessage();
};

}  // namespace k19
