// The error box: what a handler throws is shown once and the event loop goes on.
#include "app/application.h"

#include <QPushButton>
#include <QTimer>
#include <QtTest>
#include <stdexcept>

#include "platform/cp1251.h"
#include "run/export_run.h"

using namespace k19;

class ApplicationTest : public QObject {
  Q_OBJECT

 private slots:
  // Runs before each test function, so each test starts with no recorded messages and the error
  // box only records what it would show.
  void init() {
    shown_.clear();
    Application::SetErrorBox([this](const QString& message) { shown_ << message; });
  }

  // `kind` picks what the click handler throws: 0 a standard exception, 1 a date field error, 2 an
  // int.
  void errorOfAClickIsShownAndTheLoopGoesOn_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("message");
    QTest::newRow("standard") << 0 << "'12 3' is not a valid integer value";
    QTest::newRow("date field, Windows-1251") << 1 << "неверная дата";
    // A thrown value that is no known exception still shows exactly one box, with an empty text.
    QTest::newRow("anything else") << 2 << "";
  }

  void errorOfAClickIsShownAndTheLoopGoesOn() {
    QFETCH(int, kind);
    QFETCH(QString, message);
    QPushButton button;
    QObject::connect(&button, &QPushButton::clicked, [&] {
      if (kind == 0) throw std::runtime_error(message.toStdString());
      // The message goes in as Windows-1251, and the box must show it back as the same Unicode
      // text.
      if (kind == 1) throw DateFieldError{W(message.toStdString())};
      throw 42;
    });
    button.show();
    QTest::mouseClick(&button, Qt::LeftButton);
    QCOMPARE(shown_, QStringList{message});

    // The loop still delivers events: a timer posted after the error fires.
    bool fired = false;
    QTimer::singleShot(0, [&] { fired = true; });
    QTRY_VERIFY(fired);
    // Still one entry: the single thrown error was not shown again.
    QCOMPARE(shown_.size(), 1);
  }

  void errorOfATimerIsShown() {
    QTimer timer;
    timer.setSingleShot(true);
    QObject::connect(&timer, &QTimer::timeout, [] { throw std::runtime_error("step failed"); });
    timer.start(1);
    QTRY_COMPARE(shown_, QStringList{QStringLiteral("step failed")});
  }

 private:
  QStringList shown_;
};

int main(int argc, char** argv) {
  // The program's Application rather than a plain one, so exceptions thrown in handlers reach the
  // error box under test.
  Application app(argc, argv);
  ApplicationTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "application_test.moc"
