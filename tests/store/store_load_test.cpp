// Loading a base into SQLite and PostgreSQL alike: every column of every
// archive against the CSV line of the same record, and loads repeated over an
// unchanged and a grown base.
#include <algorithm>
#include <cmath>
#include <fstream>

#include "demo/base_writer.h"
#include "demo/record_writer.h"
#include "store/schema.h"
#include "store_fixture.h"

namespace k19::testing {
namespace {

using Lines = std::vector<std::string>;
// Every view message starts with this time text, so the tests below compare whole message lines by
// putting it in front of the expected text.
const std::string kNow = "06.12.26 18:03:00";
// The column list shared by the day_records and hour_records queries, so that both tables are read
// in one order and each expected row lines up with it position by position.
constexpr char kDayColumns[] =
    "serial, module, record_number, device_seconds, device_time, vk_global, vw_global, "
    "vc_global, aw_global, ac_global, vk_delta, vw_delta, vc_delta, aw_delta, ac_delta, temp, "
    "press, k";

// Cells are compared as numbers where both read as numbers ("20.0" and "20"
// are one value), as text otherwise.
void ExpectRow(const Row& actual, const Row& expected) {
  // Widths are checked first: ASSERT ends the row on a mismatch, so the index below never runs
  // past the end of expected.
  ASSERT_EQ(actual.size(), expected.size());
  for (size_t i = 0; i < actual.size(); ++i) {
    SCOPED_TRACE("column " + std::to_string(i));
    // A NULL cell must meet a NULL cell; on a mismatch the message shows the actual text, or
    // "NULL" when the actual cell is the empty one.
    ASSERT_EQ(actual[i].has_value(), expected[i].has_value()) << actual[i].value_or("NULL");
    // Both cells are NULL, so there is nothing more to compare in this column.
    if (!actual[i]) continue;
    char *endA = nullptr, *endE = nullptr;
    const double a = std::strtod(actual[i]->c_str(), &endA);
    const double e = std::strtod(expected[i]->c_str(), &endE);
    // A cell is numeric only when strtod consumed all of it. The emptiness check is needed because
    // strtod reads "" as 0 with the end pointer already at the terminator, so "" would otherwise
    // equal "0". For example, "20.0" against "20" parses fully on both sides and passes as 20 ==
    // 20, while "#0" stops at '#' and is compared as text.
    if (*endA == '\0' && *endE == '\0' && !actual[i]->empty() && !expected[i]->empty()) {
      // EXPECT_DOUBLE_EQ allows a few ULPs, so database text and expected text may print the same
      // double with different digits.
      EXPECT_DOUBLE_EQ(a, e) << *actual[i] << " vs " << *expected[i];
    } else {
      // Text comparison applies to module names, time stamps, messages and anything else that is
      // not wholly a number.
      EXPECT_EQ(*actual[i], *expected[i]);
    }
  }
}

// Rows are matched by position, so every query passed in orders its rows explicitly; the row trace
// plus ExpectRow's column trace points at the failing cell.
void ExpectRows(const std::vector<Row>& actual, const std::vector<Row>& expected) {
  ASSERT_EQ(actual.size(), expected.size());
  for (size_t i = 0; i < actual.size(); ++i) {
    SCOPED_TRACE("row " + std::to_string(i));
    ExpectRow(actual[i], expected[i]);
  }
}

// Short name for nullopt, so a NULL cell takes one letter in the expected rows.
constexpr std::nullopt_t N = std::nullopt;

// Parameterized by StoreKind (see the instantiation at the end), so each test runs once against
// SQLite and once against PostgreSQL.
class StoreLoad : public StoreTest {
 protected:
  void SetUp() override {
    StoreTest::SetUp();
    // When the base fixture has skipped the test, no device directories are made.
    if (IsSkipped()) return;
    v4 = MakeDeviceDirectory(base, "Dev1");
    // Serial 1234, type 5, name "Gas": these values come back in the devices table and in the CSV
    // file names such as "1234#0_DayLog.csv".
    WriteDeviceReestr(v4, 1234, 5, "01.12.26 10:00:00", 1, "Gas");
    v3 = MakeDeviceDirectory(base, "Dev305");
    // Serial 305 with type 1793, as the devices row for this directory expects.
    WriteDeviceReestr(v3, 305, 1793, "01.12.26 10:00:00", 1, "Old");
  }
  // A v4x archive scrambled with `serial`, or a v3x archive when serial is 0.
  template <typename Record>
  void Write(const std::string& path, const std::vector<Record>& records, int32_t serial = 0) {
    std::vector<uint8_t> bytes;
    for (const Record& r : records) {
      // Chosen at compile time by record type: a type for which RecordBytes takes a serial is
      // written with it, and any other type goes through the one-argument overload. The serial
      // default therefore does not decide the layout.
      if constexpr (requires { RecordBytes(r, serial); }) {
        AppendRecord(bytes, r, serial);
      } else {
        AppendRecord(bytes, r);
      }
    }
    // An ASSERT inside this void helper ends only Write; the calling test goes on.
    ASSERT_TRUE(WriteArchiveFile(path, bytes));
  }
  void WriteHours(int count) {
    std::vector<HourRecordV4x> hours;
    for (int i = 1; i <= count; ++i)
      hours.push_back(HourRecordV4x{i, 836221500u + 3600u * i, 10u * i});
    // Rewrites the whole archive each time, so calling this again with a larger count grows the
    // same archive.
    Write(v4 + "#0/Hour.XBB", hours, 1234);
  }
  std::string Out(const std::string& name) { return ReadFile(exportDir + name); }
  // The CSV record line of `number` in a file (without CR LF).
  std::string Line(const std::string& name, const std::string& number) {
    const std::string text = Out(name);
    // The search key starts after CR LF and ends with the padding blank, so it matches only a
    // line's first field and "1" never matches a line of "17".
    const size_t at = text.find("\r\n" + number + " ");
    // A missing record yields "", which the caller's EXPECT_EQ then shows as the actual value.
    if (at == std::string::npos) return "";
    // Skips the CR LF before the line and stops at the next one; with no later CR LF, substr
    // clamps the length and the rest of the text is returned.
    return text.substr(at + 2, text.find("\r\n", at + 2) - at - 2);
  }

  // Device directory paths: v4x archives live under v4 + "#0/", v3x archives directly under v3.
  std::string v4, v3;
};

TEST_P(StoreLoad, DayAndHourColumnsAgreeWithTheirCsvTexts) {
  // Record -5 has device seconds 0, which both outputs show as having no time: "--/--/--" in the
  // CSV and NULL device_time in the table.
  Write(v4 + "#0/Day.XBB",
        std::vector<DayRecordV4x>{{17, 836221500, 123456, 100, 0, 5, 4294967295u, 0x62AC03F5},
                                  {-5, 0, 1, 2, 3, 4, 5, TempPress(1, 262143)}},
        1234);
  // Record 2 has device seconds 4294967295 and, like record -5, gets no time; record 1 carries a
  // NaN factor.
  Write(v4 + "#0/Hour.XBB",
        std::vector<HourRecordV4x>{{1, 836221500, 10, 20, 30, 40, 50, 0x62AC03F5, NAN},
                                   {2, 4294967295u, 0, 0, 0, 0, 0, 0, 0.5f}},
        1234);
  Write(v3 + "Day.XBB", std::vector<DayRecordV3x>{{9, 836221500, 1, 2, 3, 4, 5, 6, 0x62AC03F5}});
  Write(v3 + "Houre.XBB",
        std::vector<HourRecordV3x>{{5, 836221500, 123456, 100, 0, 123456, 5, 0x62AC03F5, 1.0f}});
  AddEntry(v4, "#0", 5, "v4x");
  AddEntry(v3, "#0", 1793, "v3x");
  // Only the day and hour archives are exported here.
  settings.ErrorExport = settings.EditExport = false;
  Export();

  // The CSV rounds where the table does not: raw 4294967295 in this record is "4.2949673E8" in the
  // CSV but 429496729.5 in day_records, each being a tenth of the raw value, just as 123456
  // becomes 12345.6.
  EXPECT_EQ(Line("1234#0_DayLog.csv", "17"),
            "17     ; 01/07/26 11:45:00 ; 12345.6    ; 10.0       ; 0.0        ; 0.5        ; "
            "4.2949673E8 ; 20.00  ; 0.1013 ; ");
  EXPECT_EQ(Line("1234#0_DayLog.csv", "-5"),
            "-5     ; --/--/-- --:--:-- ; 0.1        ; 0.2        ; 0.3        ; 0.4        ; "
            "0.5        ; -43.14 ; 26.2143 ; ");
  // Ordered by serial, so the v3x device 305 comes first, and within 1234 record -5 comes before
  // 17. The v3x row fills the delta columns and leaves vw_global through ac_global NULL; the v4x
  // rows do the opposite.
  ExpectRows(Rows(std::string("SELECT ") + kDayColumns +
                  " FROM day_records ORDER BY serial, record_number"),
             {{"305", "#0", "9", "836221500", "2026-07-01 11:45:00", "0.1", N, N, N, N, "0.2",
               "0.3", "0.4", "0.005", "0.006", "20", "0.1013", N},
              {"1234", "#0", "-5", "0", N, "0.1", "0.2", "0.3", "0.4", "0.5", N, N, N, N, N,
               "-43.14", "26.2143", N},
              {"1234", "#0", "17", "836221500", "2026-07-01 11:45:00", "12345.6", "10", "0", "0.5",
               "429496729.5", N, N, N, N, N, "20", "0.1013", N}});
  EXPECT_EQ(Line("305#0_DayLog.csv", "9"),
            "9      ; 01/07/26 11:45:00 ; 0.1        ; 0.2        ; 0.3        ; 0.4        ; "
            "0.005      ; 0.006      ; 20.00  ; 0.1013 ; ");

  // The NaN factor prints as "NAN" in the CSV, while hour_records holds NULL in k for that record.
  EXPECT_EQ(Line("1234#0_HoureLog.csv", "1"),
            "1      ; 01/07/26 11:45:00 ; 1.0        ; 2.0        ; 3.0        ; 4.0        ; "
            "5.0        ; 20.00  ; 0.1013 ; NAN ; ");
  // A record whose remaining words are all zero shows -273.15 and 0 in both outputs, with the
  // factor 0.5 as "0.500000".
  EXPECT_EQ(Line("1234#0_HoureLog.csv", "2"),
            "2      ; --/--/-- --:--:-- ; 0.0        ; 0.0        ; 0.0        ; 0.0        ; "
            "0.0        ; -273.15 ; 0.0000 ; 0.500000 ; ");
  EXPECT_EQ(Line("305#0_HoureLog.csv", "5"),
            "5      ; 01/07/26 11:45:00 ; 12345.6    ; 10.0       ; 0.0        ; 123.456    ; "
            "0.005      ; 20.00  ; 0.1013 ; 1.000000 ; ");
  ExpectRows(Rows(std::string("SELECT ") + kDayColumns +
                  " FROM hour_records ORDER BY serial, record_number"),
             {{"305", "#0", "5", "836221500", "2026-07-01 11:45:00", "12345.6", "10", "0", N, N, N,
               N, N, "123.456", "0.005", "20", "0.1013", "1"},
              {"1234", "#0", "1", "836221500", "2026-07-01 11:45:00", "1", "2", "3", "4", "5", N, N,
               N, N, N, "20", "0.1013", N},
              {"1234", "#0", "2", "4294967295", N, "0", "0", "0", "0", "0", N, N, N, N, N,
               "-273.15", "0", "0.5"}});
  // One devices row per entry, carrying the type, name and directory from SetUp and the layout
  // given to AddEntry.
  ExpectRows(Rows("SELECT serial, module, device_type, layout, name, device_dir FROM devices "
                  "ORDER BY serial"),
             {{"305", "#0", "1793", "v3x", "Old", v3}, {"1234", "#0", "5", "v4x", "Gas", v4}});
}

// The event texts in each language, as the CSV shows them without the blanks
// around them.
struct LanguageCase {
  // Cast to Language before each export.
  int language;
  // The value the language column must hold.
  const char* code;
  // error holds the expected message and data; edit holds the message, new data and old data.
  Row error, edit;
  // The message expected for the v3x event with code 0.
  const char* restart;
};

TEST_P(StoreLoad, EventTextsInEveryLanguageAsTheCsvShowsThem) {
  Write(v4 + "#0/Error.XBB", std::vector<ErrorRecordV4x>{{4, 836221500, 7, 12345}}, 1234);
  Write(v4 + "#0/Edit.XBB", std::vector<EditRecordV4x>{{5, 836221560, 2, 0x3F800000u, 0x40000000u}},
        1234);
  Write(v3 + "Event.XBB", std::vector<ErrorRecordV3x>{{3, 0, 0, 0}});
  Write(v3 + "Edit.XBB", std::vector<EditRecordV3x>{{-6, 836221560, 2, 0x3F800000u, 0}});
  AddEntry(v4, "#0", 5, "v4x");
  AddEntry(v3, "#0", 1793, "v3x");
  // Only the error and edit archives are exported.
  settings.DayExport = settings.HoureExport = false;
  const LanguageCase cases[] = {
      {0,
       "en",
       {"[ P > P max ] Mistake : Pressure more Pmax,", "1.2345, MPa"},
       {"It Is Installed KT", "1.000000", "2.000000"},
       "Hot Restart"},
      {1,
       "ru",
       {"[ P > P max ] Авария : Давление больше Pmax,", "1.2345, MПa"},
       {"Установлен  KT", "1.000000", "2.000000"},
       "Горячая перезагрузка"},
      {2,
       "uk",
       {"[ P > P max ] Аварія : Тиск бiльше Pmax,", "1.2345, MПa"},
       {"Встановлений KT", "1.000000", "2.000000"},
       "Горяча перезагрузка"},
  };
  for (const LanguageCase& c : cases) {
    SCOPED_TRACE(c.code);
    settings.language = static_cast<Language>(c.language);
    // A fresh target for each language, so every pass loads its rows anew instead of finding them
    // already present from the pass before.
    settings.database = NewTarget();
    Export();
    ExpectRows(
        Rows("SELECT serial, record_number, device_seconds, device_time, code, message, "
             "data, language, class FROM error_events ORDER BY serial"),
        {{"305", "3", "0", N, "0", c.restart, "-----", c.code, "information"},
         {"1234", "4", "836221500", "2026-07-01 11:45:00", "7", *c.error[0], *c.error[1], c.code,
          "alarm"}});
    ExpectRows(
        Rows("SELECT serial, record_number, device_time, code, message, new_data, "
             "old_data, language FROM edit_events ORDER BY serial"),
        {{"305", "-6", "2026-07-01 11:46:00", "2", *c.edit[0], *c.edit[1], "0.000000", c.code},
         {"1234", "5", "2026-07-01 11:46:00", "2", *c.edit[0], *c.edit[1], *c.edit[2], c.code}});
  }
}

// A second export of an unchanged base still writes every archive to the CSV in full, but the
// table adds nothing: the database lines say 0 new rows.
TEST_P(StoreLoad, ASecondLoadOfTheSameBaseAddsNoRows) {
  WriteHours(3);
  Write(v4 + "#0/Error.XBB", std::vector<ErrorRecordV4x>{{4, 836221500, 0, 0}}, 1234);
  AddEntry(v4, "#0", 5, "v4x");
  settings.DayExport = settings.EditExport = false;
  Export();
  EXPECT_EQ(view.messages, (Lines{kNow + T(" Экспорт -  ") + "v4x",
                                  kNow + T(" >           часовой архив    3       записано 3     "),
                                  kNow + T(" >           в базу данных    3       новых строк"),
                                  kNow + T(" >           архив аварий     1       записано 1     "),
                                  kNow + T(" >           в базу данных    1       новых строк")}));
  Export();
  EXPECT_EQ(view.messages, (Lines{kNow + T(" Экспорт -  ") + "v4x",
                                  kNow + T(" >           часовой архив    3       записано 3     "),
                                  kNow + T(" >           в базу данных    0       новых строк"),
                                  kNow + T(" >           архив аварий     1       записано 1     "),
                                  kNow + T(" >           в базу данных    0       новых строк")}));
  // One control-log line per archive of the second run (hour and error) reports zero database
  // rows, hence 2.
  EXPECT_EQ(std::count(view.controlLog.begin(), view.controlLog.end(),
                       " info:  >           db rows       0     "),
            2);
  EXPECT_TRUE(run->AllArchivesWhole());
  EXPECT_EQ(Count("hour_records"), 3);
  EXPECT_EQ(Count("error_events"), 1);
  // One export_runs row per run, each with the options text listing only the enabled archives and
  // the language. The second row's counts are zero because counts are of new rows only.
  ExpectRows(Rows("SELECT started, ended, options, day_rows, hour_rows, error_rows, edit_rows, "
                  "outcome FROM export_runs ORDER BY id"),
             {{"2026-12-06 18:03:00", "2026-12-06 18:03:00", "archives=hour,error language=ru", "0",
               "3", "1", "0", "done"},
              {"2026-12-06 18:03:00", "2026-12-06 18:03:00", "archives=hour,error language=ru", "0",
               "0", "0", "0", "done"}});
}

TEST_P(StoreLoad, AGrownArchiveAddsExactlyItsNewRecords) {
  WriteHours(3);
  AddEntry(v4, "#0", 5, "v4x");
  settings.DayExport = settings.ErrorExport = settings.EditExport = false;
  Export();
  // Records 1 to 5 now, 1 to 3 unchanged, so the second load adds only records 4 and 5.
  WriteHours(5);
  Export();
  EXPECT_EQ(view.messages.back(), kNow + T(" >           в базу данных    2       новых строк"));
  ExpectRows(Rows("SELECT record_number, vk_global FROM hour_records ORDER BY record_number"),
             {{"1", "1"}, {"2", "2"}, {"3", "3"}, {"4", "4"}, {"5", "5"}});
  // Only the files changed: the CSV holds the whole archive as before.
  EXPECT_EQ(FilesIn(exportDir), (Lines{"1234#0_HoureLog.OLD", "1234#0_HoureLog.csv"}));
}

TEST_P(StoreLoad, ARecordAnotherLoaderAddedMeanwhileIsNotAddedTwice) {
  WriteHours(3);
  AddEntry(v4, "#0", 5, "v4x");
  settings.DayExport = settings.ErrorExport = settings.EditExport = false;
  Start();
  // A zero time budget runs one step, which begins the hour archive and reads the keys already in
  // the table before the insert below happens.
  Batch(std::chrono::steady_clock::duration::zero());  // the archive begins: its keys are read
  // Stands for another loader writing record 2 with its own value 99 between this loader's steps.
  Execute(settings.database,
          "INSERT INTO hour_records (serial, module, record_number, device_seconds, vk_global) "
          "VALUES (1234, '#0', 2, 836228700, 99)");
  // Runs the remaining steps until Batch returns false.
  while (Batch()) {
  }
  // Only records 1 and 3 count as new, and record 2 keeps the value 99 instead of being written
  // again.
  EXPECT_EQ(view.messages.back(), kNow + T(" >           в базу данных    2       новых строк"));
  ExpectRows(Rows("SELECT record_number, vk_global FROM hour_records ORDER BY record_number"),
             {{"1", "1"}, {"2", "99"}, {"3", "3"}});
  EXPECT_TRUE(run->AllArchivesWhole());
}

TEST_P(StoreLoad, AStopKeepsTheBatchesLoadedAndSaysSo) {
  WriteHours(3);
  AddEntry(v4, "#0", 5, "v4x");
  settings.DayExport = settings.ErrorExport = settings.EditExport = false;
  Start();
  const auto oneStep = std::chrono::steady_clock::duration::zero();
  for (int step = 0; step < 3; ++step) Batch(oneStep);  // day passed over, hour begun, 1 read
  Batch(oneStep);                                       // record 1 written
  Batch(oneStep);                                       // record 2 read, its line not yet written
  // Stopped with record 2 read but its CSV line not yet written.
  run->StopExportClick();
  // Record 2 stays out of the table as out of the file: the next run has it.
  ExpectRows(Rows("SELECT record_number FROM hour_records ORDER BY record_number"), {{"1"}});
  // The run is recorded as stopped, with the one hour row it added.
  ExpectRows(Rows("SELECT hour_rows, outcome FROM export_runs"), {{"1", "stopped"}});
  const std::string tmp = ReadFile(exportDir + "1234#0_HoureLog.tmp");
  EXPECT_EQ(std::count(tmp.begin(), tmp.end(), '\n'), 2) << tmp;  // the header and record 1
  // A fresh export loads records 2 and 3, the two left out by the stop.
  Export();
  EXPECT_EQ(view.messages.back(), kNow + T(" >           в базу данных    2       новых строк"));
}

TEST_P(StoreLoad, WithoutCsvOnlyTheDatabaseIsLoaded) {
  WriteHours(2);
  AddEntry(v4, "#0", 5, "v4x");
  settings.DayExport = settings.ErrorExport = settings.EditExport = false;
  settings.csv = false;
  // The files of an earlier export stay as they are.
  std::ofstream(exportDir + "1234#0_HoureLog.csv") << "earlier";
  std::ofstream(exportDir + "export_data.tmp") << "earlier";
  Export();
  // With csv off, the archive line uses a different verb than the "written" line of the CSV runs,
  // and the database line still reports 2 new rows.
  EXPECT_EQ(view.messages, (Lines{kNow + T(" Экспорт -  ") + "v4x",
                                  kNow + T(" >           часовой архив    2       загружено 2     "),
                                  kNow + T(" >           в базу данных    2       новых строк")}));
  // Even the single-file export type creates and replaces nothing when csv is off.
  settings.TypeExport = ExportType::SingleFile;
  Export();
  EXPECT_EQ(FilesIn(exportDir), (Lines{"1234#0_HoureLog.csv", "export_data.tmp"}));
  EXPECT_EQ(Out("1234#0_HoureLog.csv"), "earlier");
  EXPECT_EQ(Out("export_data.tmp"), "earlier");
  EXPECT_TRUE(run->AllArchivesWhole());
  // The second export found both records already present, so the table still holds 2.
  EXPECT_EQ(Count("hour_records"), 2);
}

// A factor that is not finite has no number in any structured output: the
// open formats and the database show it as null alike.
TEST_P(StoreLoad, ANonFiniteFactorIsNullInEveryStructuredOutput) {
  // Factors of +infinity, -infinity, NaN and 0.5: the first three must become null in both formats
  // and in the table, and only 0.5 keeps a number.
  Write(v4 + "#0/Hour.XBB",
        std::vector<HourRecordV4x>{{1, 836221500, 10, 0, 0, 0, 0, 0, INFINITY},
                                   {2, 836225100, 20, 0, 0, 0, 0, 0, -INFINITY},
                                   {3, 836228700, 30, 0, 0, 0, 0, 0, NAN},
                                   {4, 836232300, 40, 0, 0, 0, 0, 0, 0.5f}},
        1234);
  AddEntry(v4, "#0", 5, "v4x");
  settings.DayExport = settings.ErrorExport = settings.EditExport = false;
  // One export format with the file it writes and the file's whole expected text.
  struct Case {
    OutputFormat format;
    const char* file;
    std::string text;
  };
  const Case cases[] = {
      {OutputFormat::Utf8, "1234#0_HoureLog.csv",
       "serial,module,record_number,device_time,vk_global,vw_global,vc_global,aw_global,"
       "ac_global,vk_delta,vw_delta,vc_delta,aw_delta,ac_delta,temp,press,k\r\n"
       "1234,#0,1,2026-07-01T11:45:00,1,0,0,0,0,,,,,,-273.15,0,\r\n"
       "1234,#0,2,2026-07-01T12:45:00,2,0,0,0,0,,,,,,-273.15,0,\r\n"
       "1234,#0,3,2026-07-01T13:45:00,3,0,0,0,0,,,,,,-273.15,0,\r\n"
       "1234,#0,4,2026-07-01T14:45:00,4,0,0,0,0,,,,,,-273.15,0,0.5\r\n"},
      {OutputFormat::Jsonl, "1234#0_HoureLog.jsonl",
       "{\"serial\":1234,\"module\":\"#0\",\"record_number\":1,\"device_time\":\"2026-07-01T11:45:00\","
       "\"vk_global\":1,\"vw_global\":0,\"vc_global\":0,\"aw_global\":0,\"ac_global\":0,"
       "\"vk_delta\":null,\"vw_delta\":null,\"vc_delta\":null,\"aw_delta\":null,\"ac_delta\":null,"
       "\"temp\":-273.15,\"press\":0,\"k\":null}\r\n"
       "{\"serial\":1234,\"module\":\"#0\",\"record_number\":2,\"device_time\":\"2026-07-01T12:45:00\","
       "\"vk_global\":2,\"vw_global\":0,\"vc_global\":0,\"aw_global\":0,\"ac_global\":0,"
       "\"vk_delta\":null,\"vw_delta\":null,\"vc_delta\":null,\"aw_delta\":null,\"ac_delta\":null,"
       "\"temp\":-273.15,\"press\":0,\"k\":null}\r\n"
       "{\"serial\":1234,\"module\":\"#0\",\"record_number\":3,\"device_time\":\"2026-07-01T13:45:00\","
       "\"vk_global\":3,\"vw_global\":0,\"vc_global\":0,\"aw_global\":0,\"ac_global\":0,"
       "\"vk_delta\":null,\"vw_delta\":null,\"vc_delta\":null,\"aw_delta\":null,\"ac_delta\":null,"
       "\"temp\":-273.15,\"press\":0,\"k\":null}\r\n"
       "{\"serial\":1234,\"module\":\"#0\",\"record_number\":4,\"device_time\":\"2026-07-01T14:45:00\","
       "\"vk_global\":4,\"vw_global\":0,\"vc_global\":0,\"aw_global\":0,\"ac_global\":0,"
       "\"vk_delta\":null,\"vw_delta\":null,\"vc_delta\":null,\"aw_delta\":null,\"ac_delta\":null,"
       "\"temp\":-273.15,\"press\":0,\"k\":0.5}\r\n"},
  };
  // Each format is exported in turn over the same base and database; the table check after the
  // loop sees one row per record.
  for (const Case& c : cases) {
    SCOPED_TRACE(FormatName(c.format));
    settings.format = c.format;
    Export();
    // ASSERT, so that a partial export stops the loop before its file is compared.
    ASSERT_TRUE(run->AllArchivesWhole());
    EXPECT_EQ(Out(c.file), c.text);
  }
  ExpectRows(Rows("SELECT record_number, k FROM hour_records ORDER BY record_number"),
             {{"1", N}, {"2", N}, {"3", N}, {"4", "0.5"}});
}

TEST_P(StoreLoad, TheSchemaCarriesItsVersion) {
  AddEntry(v4, "#0", 5, "v4x");
  Export();
  // PostgreSQL keeps the versions as rows of a table, and the largest one is the current version;
  // SQLite keeps a single number in user_version.
  const std::string sql =
      postgres() ? "SELECT max(version) FROM k19_schema_version" : "PRAGMA user_version";
  ExpectRows(Rows(sql), {{"4"}});
}

// A database of version 2 that holds events already: the step to version 3
// gives each its class from its code, and the next load fills it for its own.
TEST_P(StoreLoad, AnEarlierDatabaseGetsTheClassOfItsEventsFromTheirCodes) {
  const std::vector<std::string>& steps = postgres() ? PostgresMigrations() : SqliteMigrations();
  // The first two migration steps build a version-2 schema by hand, with no step run by the
  // exporter itself.
  std::string v2 = steps[0] + steps[1];
  // Marks the database as version 2 in each kind's own way, so the export applies only the later
  // steps.
  v2 += postgres() ? "CREATE TABLE k19_schema_version (version integer NOT NULL);"
                     "INSERT INTO k19_schema_version VALUES (1), (2);"
                   : "PRAGMA user_version = 2;";
  // Events inserted without a class; the migration must derive one from each code.
  v2 += "INSERT INTO error_events (serial, module, record_number, device_seconds, code) VALUES "
        "(9, '#0', 1, 100, 7), (9, '#0', 2, 200, 101), (9, '#0', 3, 300, 14), "
        "(9, '#0', 4, 400, 50), (9, '#0', 5, 500, 13);";
  Execute(settings.database, v2);
  Write(v4 + "#0/Error.XBB", std::vector<ErrorRecordV4x>{{4, 836221500, 12, 0}}, 1234);
  AddEntry(v4, "#0", 5, "v4x");
  settings.DayExport = settings.HoureExport = false;
  // The export migrates the database first, then loads the v4x event with code 12.
  Export();
  // Expected classes by code: 7 and 13 alarm, 101 restore, 14 and 12 warning, 50 information.
  ExpectRows(Rows("SELECT serial, record_number, code, class FROM error_events "
                  "ORDER BY serial, record_number"),
             {{"9", "1", "7", "alarm"},
              {"9", "2", "101", "restore"},
              {"9", "3", "14", "warning"},
              {"9", "4", "50", "information"},
              {"9", "5", "13", "alarm"},
              {"1234", "4", "12", "warning"}});
}

// Names each instance after its store kind, so a failure shows which database it came from.
INSTANTIATE_TEST_SUITE_P(Databases, StoreLoad,
                         ::testing::Values(StoreKind::Sqlite, StoreKind::Postgres),
                         [](const auto& info) { return Name(info.param); });

}  // namespace
}  // namespace k19::testing
