// Helpers of the window tests: a private settings directory and home per test,
// the window's controls by object name, file dialogs answered without a modal.
#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "app/tform1.h"

namespace k19::test {

// One temporary directory with "settings/" (K19EXPORT_HOME) and "home/" (HOME).
class Sandbox {
 public:
  Sandbox() {
    QDir(dir_.path()).mkpath(QStringLiteral("settings"));
    QDir(dir_.path()).mkpath(QStringLiteral("home"));
    qputenv("K19EXPORT_HOME", Settings().toUtf8());
    qputenv("HOME", Path(QStringLiteral("home")).toUtf8());
  }
  // Paths inside the sandbox; directories end without '/'.
  QString Path(const QString& relative) const { return dir_.path() + QLatin1Char('/') + relative; }
  QString Settings() const { return Path(QStringLiteral("settings/")); }
  QString Home() const { return Path(QStringLiteral("home")); }

  QByteArray Read(const QString& relative) const {
    QFile file(Path(relative));
    if (!file.open(QIODevice::ReadOnly)) return {};
    return file.readAll();
  }
  void Write(const QString& relative, const QByteArray& bytes) const {
    QFile file(Path(relative));
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
  }
  void MakeDir(const QString& relative) const { QDir(dir_.path()).mkpath(relative); }

 private:
  QTemporaryDir dir_;
};

// Answers the window's file dialogs in order; an empty answer is a cancel.
struct DialogAnswers {
  QList<FileDialogRequest> asked;
  QStringList answers;
  FileDialogHook Hook() {
    return [this](const FileDialogRequest& request) {
      asked.append(request);
      return answers.isEmpty() ? QString() : answers.takeFirst();
    };
  }
};

template <class T>
T* Find(QObject* form, const char* name) {
  T* found = form->findChild<T*>(QString::fromLatin1(name));
  if (!found) qFatal("no control %s", name);
  return found;
}

// A window created and shown, as at program start.
inline std::unique_ptr<TForm1> StartWindow(DialogAnswers& dialogs) {
  auto form = std::make_unique<TForm1>();
  form->SetFileDialog(dialogs.Hook());
  form->show();
  return form;
}

}  // namespace k19::test
