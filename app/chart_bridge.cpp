// The main window's way to the chart: the selected list entry, the dates of
// the export bar, a chart window of its own.
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>

#include "app/chart_window.h"
#include "app/check_table.h"
#include "app/qt_text.h"
#include "app/tform1.h"
#include "chart/chart_series.h"
#include "run/date_range.h"
#include "run/export_run.h"

namespace k19 {

void TForm1::ConnectCheckToChart() {
  // A row of the data check opens its device's chart at the row's first gap.
  connect(checkTable_, &CheckTable::rowActivated, this,
          [this](int entry, int, const QString&, int, qint64 firstGapAfter) {
            if (firstGapAfter < 0) {
              OpenChart(entry);
            } else {
              OpenChart(entry, static_cast<uint32_t>(firstGapAfter));
            }
          });
}

void TForm1::ShowChartClick() {
  const int row = CheckListBox1->currentRow();
  if (row < 0 || row >= table_.DeviceCount) {
    AddTimedMessage(FromQ(tr(" для графика выберите прибор в списке")).value_or(std::string()));
    return;
  }
  OpenChart(row);
}

void TForm1::OpenChart(int entry, std::optional<uint32_t> at) {
  if (entry < 0 || entry >= table_.DeviceCount || entry >= kMaxDevices) return;
  // The export bar's range, read and refused as a run reads it.
  const DateRangeRead read = ReadDateRangeFields(SelectDate->isChecked(), DateText(StartDate),
                                                 DateText(EndDate), language_);
  if (read.badField) throw DateFieldError{read.refusal};
  if (!read.refusal.empty()) {
    AddTimedMessage(" " + read.refusal);
    return;
  }
  const DateRange range = read.range;
  const DeviceEntry& device = table_.Devices[static_cast<size_t>(entry)];
  const ChartSeries series = BuildChartSeries(fs_, device, range, language_);
  auto* window = new ChartWindow(ToQ(FieldText(device.ListLabel)), series, this);
  // A window of its own that the operator can keep beside the main one.
  window->setWindowFlag(Qt::Window);
  window->setAttribute(Qt::WA_DeleteOnClose);
  if (at) window->ShowAround(*at);
  window->show();
}

}  // namespace k19
