// The main window's way to the chart: the selected list entry, the dates of
// the export bar, a chart window of its own.
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>

#include "app/chart_window.h"
#include "app/qt_text.h"
#include "app/tform1.h"
#include "check/chart_series.h"
#include "platform/cp1251.h"
#include "run/date_input.h"
#include "run/export_run.h"
#include "run/run_texts.h"

namespace k19 {
namespace {

// The export bar's range, read as a run reads it: a field that is not a date
// is reported the same way.
DateRange ChartRange(bool selectDate, const std::string& start, const std::string& end) {
  if (!selectDate) return {};
  for (const std::string* field : {&start, &end}) {
    if (!ConvertInPutDate(field->substr(0, 11))) {
      throw DateFieldError{texts::BadDateField() + "\"" + *field + "\""};
    }
  }
  return {*ConvertInPutDate(start.substr(0, 11)), *ConvertInPutDate(end.substr(0, 11))};
}

}  // namespace

void TForm1::ShowChartClick() {
  const int row = CheckListBox1->currentRow();
  if (row < 0 || row >= table_.DeviceCount) {
    static const std::string kChooseDevice = W(" для графика выберите прибор в списке");
    AddTimedMessage(kChooseDevice);
    return;
  }
  OpenChart(row);
}

void TForm1::OpenChart(int entry, std::optional<uint32_t> at) {
  if (entry < 0 || entry >= table_.DeviceCount || entry >= kMaxDevices) return;
  const DateRange range =
      ChartRange(SelectDate->isChecked(), DateText(StartDate), DateText(EndDate));
  const DeviceEntry& device = table_.Devices[entry];
  const ChartSeries series = BuildChartSeries(fs_, device, range);
  auto* window = new ChartWindow(ToQ(FieldText(device.ListLabel)), series, this);
  // A window of its own that the operator can keep beside the main one.
  window->setWindowFlag(Qt::Window);
  window->setAttribute(Qt::WA_DeleteOnClose);
  if (at) window->ShowAround(*at);
  window->show();
}

}  // namespace k19
