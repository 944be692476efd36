// The settings panel's file format: the described files or an open format,
// kept in "Export.ini"'s own section.
#include <QComboBox>
#include <QHBoxLayout>

#include "app/tform1.h"
#include "settings/export_settings.h"
#include "settings/output_settings.h"
#include "store/line_format.h"

namespace k19 {
namespace {

// The choices in the order of the list; the first is the default.
constexpr OutputFormat kChoices[] = {OutputFormat::Cp1251, OutputFormat::Utf8, OutputFormat::Jsonl};

}  // namespace

void TForm1::BuildOutputControls(QHBoxLayout* row) {
  OutputFormatBox = new QComboBox(PanelSetting);
  OutputFormatBox->setObjectName("OutputFormat");
  OutputFormatBox->addItems({tr("CSV (Windows-1251)"), tr("CSV (UTF-8)"), tr("JSON Lines")});
  OutputFormatBox->setToolTip(tr("Формат файлов экспорта"));
  row->addWidget(OutputFormatBox);
}

void TForm1::RestoreOutputSettings() {
  const OutputSettings s = ReadOutputSettings(ExportIniPath(ProgramDirectory()));
  fieldSeparator_ = s.Separator;
  const OutputFormat format = FormatNamed(s.Format).value_or(OutputFormat::Cp1251);
  for (int i = 0; i < OutputFormatBox->count(); ++i) {
    if (kChoices[i] == format) OutputFormatBox->setCurrentIndex(i);
  }
}

void TForm1::SaveOutputSettings() {
  OutputSettings s;
  s.Format = FormatName(FormatForRun());
  s.Separator = fieldSeparator_;
  WriteOutputSettings(ExportIniPath(ProgramDirectory()), s);
}

OutputFormat TForm1::FormatForRun() const {
  const int index = OutputFormatBox->currentIndex();
  return index > 0 && index < static_cast<int>(std::size(kChoices)) ? kChoices[index]
                                                                    : OutputFormat::Cp1251;
}

}  // namespace k19
