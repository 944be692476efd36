// The open formats' lines from decoded records: every archive in both layouts,
// placeholders, a factor that is not a number, negative record numbers and
// the three languages, as UTF-8 CSV (both separators) and as JSON Lines.
#include <gtest/gtest.h>

#include <string>

#include "output/line_format.h"
#include "values/temp_press_word.h"

namespace k19 {
namespace {

// Device seconds for the day and hour cases, and for the events that carry a time; per the
// expected lines it prints as 2026-07-01T13:00:00.
constexpr uint32_t kJuly1At13 = 836226000;  // 01.07.26 13:00:00
// Used as the factor word of the hour v3x case. It prints as an empty CSV field and as JSON null,
// not as text.
constexpr uint32_t kNaN = 0x7FC00000;
// The factor of the hour v4x case, written out in the expected lines to 17 significant digits.
// This shows that the float is widened to double and not rounded back to 0.1.
constexpr uint32_t kTenthFloat = 0x3DCCCCCD;  // 0.1f: 0.100000001490116119384765625

using F = ValueField;

// The temperature-pressure word: t = 6315 is 20 °C, t = 4000 is -3.15 °C, t = 0
// is absolute zero; the pressure in ten-thousandths of a MPa.
uint32_t TempPress(uint32_t t, uint32_t pressure) { return t << kTemperatureShift | pressure; }

// Builds a day or hour record with every word left at its default except those listed, so unset
// fields show how each layout prints an absent value.
RecordFields DayHour(uint32_t kind, int32_t number, uint32_t seconds,
                     std::initializer_list<std::pair<ValueField, uint32_t>> words) {
  // The fields left unset here stay at RecordFields' own defaults, and the expected lines of every
  // day/hour case rest on them.
  RecordFields r;
  r.kind = kind;
  r.number = number;
  r.deviceSeconds = seconds;
  for (const auto& [field, word] : words) {
    r.words[static_cast<size_t>(field)] = word;
    // Temperature and pressure share one word, so giving only F::Temp fills both columns. A case
    // must never list F::Press on its own.
    if (field == F::Temp) r.words[static_cast<size_t>(F::Press)] = word;  // one word holds both
  }
  return r;
}

// Builds an error record (kinds 2 and 6, with only a new word) or an edit record (kinds 3 and 7,
// with new and old words). The code selects the message text in the record's language.
RecordFields Event(uint32_t kind, int32_t number, uint32_t seconds, uint8_t code, uint32_t newWord,
                   uint32_t oldWord = 0) {
  RecordFields r;
  r.kind = kind;
  r.number = number;
  r.deviceSeconds = seconds;
  r.code = code;
  r.newWord = newWord;
  r.oldWord = oldWord;
  return r;
}

// One decoded record with its expected UTF-8 CSV line and JSON line. language 0, 1 and 2 give
// English, Russian and Ukrainian, as the case names show. When serialIsNumber is false, the serial
// is left empty in CSV and is null in JSON.
struct Case {
  const char* name;
  RecordFields record;
  int language = 1;
  bool serialIsNumber = true;
  const char* csv;
  const char* jsonl;
};

// Kinds by case name: 0 day v4x, 1 hour v4x, 2 error v4x, 3 edit v4x, 4 day v3x, 5 hour v3x, 6
// error v3x, 7 edit v3x. The volume words show in tenths (1000022 gives 100002.2) and the aw/ac
// deltas in thousandths (12345 gives 12.345). The v4x hour has no deltas, and the v3x hour lacks
// aw/ac globals. The test below takes kCases[5] by index, so the order matters.
const Case kCases[] = {
    {"hour v4x: a float factor as its exact double",
     DayHour(1, 1, kJuly1At13,
             {{F::VkGlobal, 1000022},
              {F::VwGlobal, 1000022},
              {F::VcGlobal, 1050023},
              {F::Temp, TempPress(6315, 2785)},
              {F::K, kTenthFloat}}),
     1, true,
     "1200,#0,1,2026-07-01T13:00:00,100002.2,100002.2,105002.3,0,0,,,,,,20,0.2785,"
     "0.10000000149011612",
     R"({"serial":1200,"module":"#0","record_number":1,"device_time":"2026-07-01T13:00:00",)"
     R"("vk_global":100002.2,"vw_global":100002.2,"vc_global":105002.3,"aw_global":0,)"
     R"("ac_global":0,"vk_delta":null,"vw_delta":null,"vc_delta":null,"aw_delta":null,)"
     R"("ac_delta":null,"temp":20,"press":0.2785,"k":0.10000000149011612})"},
    {"hour v3x: negative number, no time, NaN factor, absolute zero",
     DayHour(5, -5, 0,
             {{F::VkGlobal, 10},
              {F::AwDelta, 12345},
              {F::AcDelta, 1},
              {F::Temp, TempPress(0, 0)},
              {F::K, kNaN}}),
     1, true, "1200,#0,-5,,1,0,0,,,,,,12.345,0.001,-273.15,0,",
     R"({"serial":1200,"module":"#0","record_number":-5,"device_time":null,)"
     R"("vk_global":1,"vw_global":0,"vc_global":0,"aw_global":null,"ac_global":null,)"
     R"("vk_delta":null,"vw_delta":null,"vc_delta":null,"aw_delta":12.345,"ac_delta":0.001,)"
     R"("temp":-273.15,"press":0,"k":null})"},
    {"day v4x: the other placeholder time, a serial that is no number",
     DayHour(0, 7, 0xFFFFFFFFu,
             {{F::VkGlobal, 5}, {F::AcGlobal, 4294967295u}, {F::Temp, TempPress(4000, 262143)}}),
     1, false, ",#0,7,,0.5,0,0,0,429496729.5,,,,,,-3.15,26.2143,",
     R"({"serial":null,"module":"#0","record_number":7,"device_time":null,)"
     R"("vk_global":0.5,"vw_global":0,"vc_global":0,"aw_global":0,"ac_global":429496729.5,)"
     R"("vk_delta":null,"vw_delta":null,"vc_delta":null,"aw_delta":null,"ac_delta":null,)"
     R"("temp":-3.15,"press":26.2143,"k":null})"},
    {"day v3x: the deltas",
     DayHour(4, 2147483647, kJuly1At13,
             {{F::VkGlobal, 1},
              {F::VkDelta, 2},
              {F::VwDelta, 3},
              {F::VcDelta, 4},
              {F::AwDelta, 5},
              {F::AcDelta, 6},
              {F::Temp, TempPress(6316, 1)}}),
     1, true,
     "1200,#0,2147483647,2026-07-01T13:00:00,0.1,,,,,0.2,0.3,0.4,0.005,0.006,20.01,0.0001,",
     R"({"serial":1200,"module":"#0","record_number":2147483647,)"
     R"("device_time":"2026-07-01T13:00:00","vk_global":0.1,"vw_global":null,"vc_global":null,)"
     R"("aw_global":null,"ac_global":null,"vk_delta":0.2,"vw_delta":0.3,"vc_delta":0.4,)"
     R"("aw_delta":0.005,"ac_delta":0.006,"temp":20.01,"press":0.0001,"k":null})"},
    {"error v4x in Russian: the texts unpadded", Event(2, 3, kJuly1At13, 0, 0), 1, true,
     "1200,#0,3,2026-07-01T13:00:00,0,Горячая перезагрузка,-----",
     R"({"serial":1200,"module":"#0","record_number":3,"device_time":"2026-07-01T13:00:00",)"
     R"("code":0,"message":"Горячая перезагрузка","data":"-----"})"},
    {"error v3x in English: a message with a comma is quoted in CSV",
     Event(6, -1, kJuly1At13, 7, 2712), 0, true,
     "1200,#0,-1,2026-07-01T13:00:00,7,\"[ P > P max ] Mistake : Pressure more Pmax,\","
     "\"0.2712, MPa\"",
     R"({"serial":1200,"module":"#0","record_number":-1,"device_time":"2026-07-01T13:00:00",)"
     R"("code":7,"message":"[ P > P max ] Mistake : Pressure more Pmax,","data":"0.2712, MPa"})"},
    {"edit v4x in Ukrainian: new and old values", Event(3, 9, kJuly1At13, 17, 12345, 6170), 2, true,
     "1200,#0,9,2026-07-01T13:00:00,17,\"Встановлений Qmin, м3/г\",12.35,6.17",
     R"({"serial":1200,"module":"#0","record_number":9,"device_time":"2026-07-01T13:00:00",)"
     R"("code":17,"message":"Встановлений Qmin, м3/г","new_data":"12.35","old_data":"6.17"})"},
    {"edit v3x in Russian", Event(7, 10, 0, 17, 650000, 325000), 1, true,
     "1200,#0,10,,17,\"Установлен  Qmin, м3/ч\",650.00,325.00",
     R"({"serial":1200,"module":"#0","record_number":10,"device_time":null,)"
     R"("code":17,"message":"Установлен  Qmin, м3/ч","new_data":"650.00","old_data":"325.00"})"},
};

// Every case shares serial 1200 and module "#0". Only the serial's kind and the language vary.
SinkArchive ArchiveOf(const Case& c) {
  SinkArchive archive;
  archive.device.serial = 1200;
  archive.device.module = "#0";
  archive.device.serialIsNumber = c.serialIsNumber;
  archive.context.language = static_cast<Language>(c.language);
  archive.context.separator = ',';  // the locale's: the open formats never take it
  return archive;
}

// Each case's line is compared whole, so any change in column order, number format or quoting
// fails here with the case's name.
TEST(OpenFormats, Utf8CsvLines) {
  const auto csv = FormatOf(OutputFormat::Utf8, ',');
  std::string line;
  for (const Case& c : kCases) {
    csv->Line(c.record, ArchiveOf(c), line);
    EXPECT_EQ(line, c.csv) << c.name;
  }
}

// Same records as the CSV test. In JSON an absent value is null rather than an empty field, and
// the event data stays a string.
TEST(OpenFormats, JsonLines) {
  const auto jsonl = FormatOf(OutputFormat::Jsonl, ',');
  std::string line;
  for (const Case& c : kCases) {
    jsonl->Line(c.record, ArchiveOf(c), line);
    EXPECT_EQ(line, c.jsonl) << c.name;
  }
}

// With ';' as separator, the English error message and its data both contain commas but no
// semicolon. They are written unquoted, so quoting depends only on the chosen separator.
TEST(OpenFormats, SemicolonSeparatorQuotesWhatHoldsASemicolonOnly) {
  const auto csv = FormatOf(OutputFormat::Utf8, ';');
  std::string line;
  // kCases[5] is the English error v3x case, the only one whose texts contain commas.
  csv->Line(kCases[5].record, ArchiveOf(kCases[5]), line);
  EXPECT_EQ(line,
            "1200;#0;-1;2026-07-01T13:00:00;7;[ P > P max ] Mistake : Pressure more Pmax,;"
            "0.2712, MPa");
  // The header uses the same separator as the lines, here for the error v4x kind 2.
  EXPECT_EQ(*csv->Header(2, ExportType::FilePerArchive, ""),
            "serial;module;record_number;device_time;code;message;data");
}

// The day and hour kinds (0, 1, 4, 5) share one header under both export types, whatever the time
// string passed. Error and edit archives have their own columns, and JSON Lines has no header at
// all.
TEST(OpenFormats, HeadersExtensionsAndNames) {
  const auto csv = FormatOf(OutputFormat::Utf8, ',');
  const auto jsonl = FormatOf(OutputFormat::Jsonl, ',');
  const char* dayHour =
      "serial,module,record_number,device_time,vk_global,vw_global,vc_global,aw_global,"
      "ac_global,vk_delta,vw_delta,vc_delta,aw_delta,ac_delta,temp,press,k";
  // The combined file has the columns of its archive: the rows name their device.
  for (uint32_t kind : {0u, 1u, 4u, 5u}) {
    // The single combined file keeps the per-archive header, because each row already names its
    // serial and module.
    for (ExportType type : {ExportType::FilePerArchive, ExportType::SingleFile}) {
      // The time string "13.12.26 10:00:00" does not appear in the open formats' header.
      EXPECT_EQ(*csv->Header(kind, type, "13.12.26 10:00:00"), dayHour) << kind;
    }
  }
  EXPECT_EQ(*csv->Header(6, ExportType::FilePerArchive, ""),
            "serial,module,record_number,device_time,code,message,data");
  EXPECT_EQ(*csv->Header(3, ExportType::FilePerArchive, ""),
            "serial,module,record_number,device_time,code,message,new_data,old_data");
  // JSON Lines returns nullopt instead of an empty header line, so no header is written.
  EXPECT_FALSE(jsonl->Header(1, ExportType::FilePerArchive, "").has_value());
  EXPECT_STREQ(csv->Extension(), ".csv");
  EXPECT_STREQ(jsonl->Extension(), ".jsonl");
  // An existing ".csv" suffix is replaced rather than added to.
  EXPECT_EQ(WithExtension("/out/1234#0_DayLog.csv", *jsonl), "/out/1234#0_DayLog.jsonl");
  // The dot in the directory "/o.d/" is not taken as an extension; the suffix is appended to the
  // bare file name.
  EXPECT_EQ(WithExtension("/o.d/export_data", *jsonl), "/o.d/export_data.jsonl");
  EXPECT_EQ(FormatNamed("utf8"), OutputFormat::Utf8);
  EXPECT_EQ(FormatNamed("jsonl"), OutputFormat::Jsonl);
  EXPECT_EQ(FormatNamed("cp1251"), OutputFormat::Cp1251);
  // Format names match only in lower case.
  EXPECT_EQ(FormatNamed("UTF8"), std::nullopt);
  EXPECT_STREQ(FormatName(OutputFormat::Jsonl), "jsonl");
}

}  // namespace
}  // namespace k19
