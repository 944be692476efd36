// The open formats' columns and values, taken from the decoded record as the
// database loader takes them.
#include "output/open_record.h"

#include <array>
#include <charconv>
#include <cmath>

#include "platform/cp1251.h"
#include "output/device_time_text.h"
#include "output/event_texts.h"
#include "output/value_columns.h"
#include "values/value_text.h"

namespace k19 {
namespace {

// Four columns lead every archive; day and hour archives then take one column per value field,
// error archives code, message and data, edit archives code, message, new_data and old_data, in
// the order OpenValues pushes their values.
std::vector<std::string> ColumnsOf(ArchiveOf archive) {
  std::vector<std::string> columns = {"serial", "module", "record_number", "device_time"};
  switch (archive) {
    case ArchiveOf::Day:
    case ArchiveOf::Hour:
      for (size_t f = 0; f < kValueFields; ++f) columns.emplace_back(ValueColumn(f));
      break;
    case ArchiveOf::Error:
      columns.insert(columns.end(), {"code", "message", "data"});
      break;
    case ArchiveOf::Edit:
      columns.insert(columns.end(), {"code", "message", "new_data", "old_data"});
      break;
  }
  return columns;
}

OpenValue Number(std::string text) { return {OpenValue::Kind::Number, std::move(text)}; }

OpenValue DeviceTime(uint32_t seconds) {
  char text[kDeviceTimeTextSize];
  // A device time that DeviceTimeText cannot render becomes a null value; otherwise index 10 is
  // set to 'T' so the date and time read as ISO.
  if (!DeviceTimeText(seconds, text)) return {};
  text[10] = 'T';
  return {OpenValue::Kind::Text, std::string(text, kDeviceTimeTextSize)};
}

// Event data are texts; their numbers take a decimal point, so that a file
// reads the same whatever the exporting computer's locale.
void EventValues(const RecordFields& r, Language language, std::vector<OpenValue>& values) {
  values.push_back(Number(std::to_string(r.code)));
  EventTexts texts = EventTextsOf(r, language, '.');
  values.push_back({OpenValue::Kind::Text, std::move(texts.message)});
  values.push_back({OpenValue::Kind::Text, std::move(texts.data)});
  // For edit records the data text fills new_data and oldData fills old_data; error records stop
  // after data.
  if (KindInfo(r.kind).archive == ArchiveOf::Edit) {
    values.push_back({OpenValue::Kind::Text, std::move(texts.oldData)});
  }
}

}  // namespace

const std::vector<std::string>& OpenColumns(ArchiveOf archive) {
  // Built once on first use and indexed by the enum's numeric value, so the entries must stay in
  // the order of ArchiveOf's values.
  static const std::vector<std::string> columns[] = {
      ColumnsOf(ArchiveOf::Day), ColumnsOf(ArchiveOf::Hour), ColumnsOf(ArchiveOf::Error),
      ColumnsOf(ArchiveOf::Edit)};
  return columns[static_cast<size_t>(archive)];
}

std::string ExactNumber(double value) {
  char text[400];
  const std::to_chars_result end =
      std::to_chars(text, text + sizeof text, value, std::chars_format::fixed);
  return std::string(text, end.ptr);
}

void OpenValues(const RecordFields& record, const SinkArchive& archive,
                std::vector<OpenValue>& values) {
  values.clear();
  const SinkDevice& d = archive.device;
  // A serial that is not a number has no value: 0 would name another device.
  values.push_back(d.serialIsNumber ? Number(std::to_string(d.serial)) : OpenValue{});
  values.push_back({OpenValue::Kind::Text, Cp1251ToUtf8(d.module)});
  values.push_back(Number(std::to_string(record.number)));
  values.push_back(DeviceTime(record.deviceSeconds));
  const ArchiveOf of = KindInfo(record.kind).archive;
  if (of == ArchiveOf::Error || of == ArchiveOf::Edit) {
    // Error and edit records end with the event values; only day and hour records reach the
    // numeric values below.
    return EventValues(record, archive.context.language, values);
  }
  std::array<std::optional<double>, kValueFields> numbers{};
  StructuredValues(record, numbers);
  for (const std::optional<double>& value : numbers) {
    // Missing values, and those StructuredValues dropped as not finite, become nulls, one per
    // value field, matching the value columns.
    values.push_back(value ? Number(ExactNumber(*value)) : OpenValue{});
  }
}

void StructuredValues(const RecordFields& record,
                      std::array<std::optional<double>, kValueFields>& values) {
  ValuesOf(record, values);
  for (std::optional<double>& value : values) {
    if (value && !std::isfinite(*value)) value.reset();
  }
}

}  // namespace k19
