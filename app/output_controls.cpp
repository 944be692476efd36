// The settings panel's file format: the described files or an open format,
// kept in "Export.ini"'s own section.
#include <QComboBox>
#include <QHBoxLayout>

#include "app/tform1.h"
#include "settings/export_settings.h"
#include "settings/output_settings.h"
#include "output/line_format.h"

namespace k19 {

// The list holds the formats in the store's order, the default first.
void TForm1::BuildOutputControls(QHBoxLayout* row) {
  OutputFormatBox = new QComboBox(PanelSetting);
  OutputFormatBox->setObjectName("OutputFormat");
  for (OutputFormat format : OutputFormats()) OutputFormatBox->addItem(FormatLabel(format));
  OutputFormatBox->setToolTip(tr("Формат файлов экспорта"));
  row->addWidget(OutputFormatBox);
}

void TForm1::RestoreOutputSettings() {
  const OutputSettings s = ReadOutputSettings(ExportIniPath(ProgramDirectory()));
  fieldSeparator_ = s.Separator;
  const OutputFormat format = FormatNamed(s.Format).value_or(OutputFormat::Cp1251);
  const std::vector<OutputFormat> formats = OutputFormats();
  for (size_t i = 0; i < formats.size(); ++i) {
    if (formats[i] == format) OutputFormatBox->setCurrentIndex(static_cast<int>(i));
  }
}

void TForm1::SaveOutputSettings() {
  OutputSettings s;
  s.Format = FormatName(FormatForRun());
  s.Separator = fieldSeparator_;
  WriteOutputSettings(ExportIniPath(ProgramDirectory()), s);
}

OutputFormat TForm1::FormatForRun() const {
  const std::vector<OutputFormat> formats = OutputFormats();
  const int index = OutputFormatBox->currentIndex();
  return index > 0 && index < static_cast<int>(formats.size()) ? formats[static_cast<size_t>(index)]
                                                                : formats.front();
}

// The list's text of a format.
QString TForm1::FormatLabel(OutputFormat format) {
  switch (format) {
    case OutputFormat::Utf8:
      return tr("CSV (UTF-8)");
    case OutputFormat::Jsonl:
      return tr("JSON Lines");
    case OutputFormat::Cp1251:
      break;
  }
  return tr("CSV (Windows-1251)");
}

}  // namespace k19
