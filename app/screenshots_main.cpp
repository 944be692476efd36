// k19screenshots NETQV OUTDIR: drives the program's own window over a device
// base as an operator would (choose the base, tick all, export, check the
// data, open the chart) and saves main.png, check.png, chart.png and chart_cursor.png in OUTDIR.
// scripts/screenshots.sh runs it on the demo base with the offscreen platform;
// it follows the window's language, so that LC_ALL=uk_UA.UTF-8 shows the windows in Ukrainian.
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QDir>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QStatusBar>
#include <QTableWidget>
#include <QTimer>
#include <QValueAxis>
#include <clocale>
#include <cstdio>

#include "app/application.h"
#include "app/chart_window.h"
#include "app/check_table.h"
#include "app/qt_text.h"
#include "app/tform1.h"
#include "run/run_texts.h"

namespace {

template <class T>
T* Find(QObject* parent, const char* name) {
  return parent->findChild<T*>(QString::fromLatin1(name));
}

// Runs the event loop until `done` holds or `ms` pass.
bool WaitFor(const std::function<bool()>& done, int ms) {
  QElapsedTimer clock;
  clock.start();
  while (!done() && clock.elapsed() < ms) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  }
  return done();
}

bool Save(QWidget* widget, const QString& path) {
  QCoreApplication::processEvents();
  const bool ok = widget->grab().save(path, "PNG");
  std::printf("%s %s\n", ok ? "wrote" : "could not write", qPrintable(path));
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  std::setlocale(LC_ALL, "");
  k19::Application app(argc, argv);
  if (argc != 3) {
    std::fprintf(stderr, "usage: k19screenshots NETQV OUTDIR\n");
    return 2;
  }
  const QString netqv = QString::fromLocal8Bit(argv[1]);
  const QDir out(QString::fromLocal8Bit(argv[2]));
  k19::Application::SetErrorBox(
      [](const QString& message) { std::fprintf(stderr, "error box: %s\n", qPrintable(message)); });

  k19::TForm1 form;
  form.SetFileDialog([&](const k19::FileDialogRequest&) { return netqv; });
  form.AttachRun();
  form.show();
  Find<QPushButton>(&form, "Setting")->click();
  Find<QPushButton>(&form, "OpenBase")->click();
  Find<QPushButton>(&form, "SpeedButton1")->click();
  Find<QCheckBox>(&form, "HoureExport")->setChecked(true);
  Find<QPushButton>(&form, "CloseSetting")->click();
  Find<QPushButton>(&form, "StartExport")->click();
  auto* status = Find<QStatusBar>(&form, "StatusBar");
  // The run's last status, in whichever language the window chose.
  const auto done = [&] {
    for (k19::Language language :
         {k19::Language::English, k19::Language::Russian, k19::Language::Ukrainian}) {
      if (status->currentMessage() == k19::ToQ(k19::texts::ExportDone(language))) return true;
    }
    return false;
  };
  if (!WaitFor(done, 120000)) {
    std::fprintf(stderr, "the export did not end\n");
    return 1;
  }
  Find<QListWidget>(&form, "CheckListBox1")->setCurrentRow(0);
  bool ok = Save(&form, out.filePath(QStringLiteral("main.png")));

  Find<QPushButton>(&form, "CheckData")->click();
  k19::CheckTable* check = form.DataCheck();
  if (!WaitFor([&] { return !check->Running(); }, 120000)) {
    std::fprintf(stderr, "the data check did not end\n");
    return 1;
  }
  check->resize(1100, 460);
  ok = Save(check, out.filePath(QStringLiteral("check.png"))) && ok;
  // The findings of the archive with the cut: the gap and the hours around it.
  auto* rows = Find<QTableWidget>(check, "CheckRows");
  for (int r = 0; r < rows->rowCount(); ++r) {
    if (rows->item(r, 0)->text() == QStringLiteral("1200") &&
        rows->item(r, 2)->text() == QStringLiteral("#0") &&
        rows->item(r, 3)->text() == k19::CheckTable::tr("часовой")) {
      rows->setCurrentCell(r, 0);
      rows->selectRow(r);
    }
  }
  Find<QListWidget>(check, "CheckDetails")->setCurrentRow(0);
  ok = Save(check, out.filePath(QStringLiteral("check_details.png"))) && ok;
  check->close();

  // Ten days of the first device: the daily rhythm stays readable.
  Find<QLineEdit>(&form, "StartDate")->setText(QStringLiteral("01/07/26:00"));
  Find<QLineEdit>(&form, "EndDate")->setText(QStringLiteral("10/07/26:23"));
  form.OpenChart(0);
  k19::ChartWindow* chart = nullptr;
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (auto* c = qobject_cast<k19::ChartWindow*>(w)) chart = c;
  }
  if (!chart) {
    std::fprintf(stderr, "no chart window\n");
    return 1;
  }
  chart->resize(1100, 640);
  ok = Save(chart, out.filePath(QStringLiteral("chart.png"))) && ok;

  // Two days around the cut of 05.07.26, the pointer at 07:00: the cursor
  // line and the readout of that hour.
  constexpr uint32_t kJuly5 = 836524800;  // 05.07.26 00:00 in device seconds
  chart->ShowAround(kJuly5 + 12 * 3600);
  QApplication::processEvents();
  {
    auto* view = chart->findChild<QChartView*>(QStringLiteral("ChartView"));
    QChart* c = chart->Chart();
    auto* time = qobject_cast<QValueAxis*>(c->axes(Qt::Horizontal).constFirst());
    const QRectF plot = c->plotArea();
    const qreal x = plot.left() + (k19::ChartWindow::AxisMs(kJuly5 + 7 * 3600) - time->min()) /
                                      (time->max() - time->min()) * plot.width();
    const QPoint at = view->mapFromScene(c->mapToScene(QPointF(x, plot.center().y())));
    QMouseEvent move(QEvent::MouseMove, QPointF(at), QPointF(view->viewport()->mapToGlobal(at)),
                     Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(view->viewport(), &move);
  }
  ok = Save(chart, out.filePath(QStringLiteral("chart_cursor.png"))) && ok;
  chart->close();
  form.close();
  return ok ? 0 : 1;
}
