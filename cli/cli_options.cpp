// Parsing of the command line on CLI11; every mistake gets a one-line reason
// in the words scripts already match on.
#include "cli/cli_options.h"

#include <CLI/CLI.hpp>
#include <map>

#include "store/line_format.h"

#ifndef K19_VERSION
#define K19_VERSION "0"
#endif

namespace k19 {
namespace {

constexpr char kAbout[] =
    "Exports the archives of the ticked devices as the window does, without a window.";
constexpr char kWhat[] = "What to export";
constexpr char kWhere[] = "Where";
constexpr char kHow[] = "How";
constexpr char kDatabase[] = "Database";
constexpr char kCheck[] = "Check";
constexpr char kSettings[] = "Settings";

// Binds a text option to an optional field: unset stays "not given".
CLI::Option* AddText(CLI::App& app, const std::string& name, std::optional<std::string>& target,
                     const std::string& help, const char* group) {
  return app
      .add_option_function<std::string>(
          name, [&target](const std::string& value) { target = value; }, help)
      ->group(group);
}

void AddWhatOptions(CLI::App& app, CliOptions& o) {
  AddText(app, "--archives", o.archives, "comma list of day, hour, error, edit", kWhat)
      ->type_name("LIST");
  AddText(app, "--from", o.from, "first hour of the date range (with --to)", kWhat)
      ->type_name("DD.MM.YY:HH");
  AddText(app, "--to", o.to, "last hour of the date range, included", kWhat)
      ->type_name("DD.MM.YY:HH");
}

void AddWhereOptions(CLI::App& app, CliOptions& o) {
  AddText(app, "--netqv", o.netqv,
          "every device of the bases in FILE (NetQV.ini), ticked; default: select.dat", kWhere)
      ->type_name("FILE");
  AddText(app, "--settings-dir", o.settingsDir, "where Export.ini and select.dat are", kWhere)
      ->type_name("DIR");
  AddText(app, "--out", o.out, "export directory (overrides EXPORT_DIR)", kWhere)->type_name("DIR");
}

void AddFormatOptions(CLI::App& app, CliOptions& o, std::optional<std::string>& separator) {
  AddText(app, "--format", o.format,
          "files as today (cp1251, the default), UTF-8 CSV with a header\n"
          "of column names (utf8) or JSON Lines (jsonl)",
          kHow)
      ->type_name("cp1251|utf8|jsonl");
  AddText(app, "--separator", separator, "field separator of --format utf8 (default ,)", kHow)
      ->type_name("','|';'");
}

void AddHowOptions(CLI::App& app, CliOptions& o, std::optional<std::string>& language) {
  app.add_flag("--single-file", o.singleFile,
               "one combined file export_data.csv (day or hour only)")
      ->group(kHow);
  app.add_flag("--log", o.log, "save the control log in the export directory")->group(kHow);
  AddText(app, "--language", language, "language of the event texts (default ru)", kHow)
      ->type_name("en|ru|uk");
  app.add_flag("--quiet", o.quiet, "do not print the message lines")->group(kHow);
  app.add_flag("--version", o.version, "print the version and exit");
}

void AddDatabaseOptions(CLI::App& app, CliOptions& o) {
  AddText(app, "--db", o.db,
          "also load the records into an SQLite file (.db, .sqlite,\n"
          ".sqlite3, sqlite:PATH) or a PostgreSQL server (postgresql://...,\n"
          "key=value)",
          kDatabase)
      ->type_name("TARGET");
  app.add_flag("--no-csv", o.noCsv, "load the database only, write no CSV file")->group(kDatabase);
  app.add_flag("--since-last", o.sinceLast,
               "CSV files of the records new to the database, named with\n"
               "the run's stamp (without --db: archive.db in the settings\n"
               "directory)")
      ->group(kDatabase);
}

void AddCheckOptions(CLI::App& app, CliOptions& o, std::optional<std::string>& format) {
  app.add_flag("--check", o.check,
               "check the chosen archives for gaps and jumps instead of exporting them")
      ->group(kCheck);
  AddText(app, "--check-format", format, "rows as an aligned table (default) or as CSV", kCheck)
      ->type_name("table|csv");
}

void AddSettingsOptions(CLI::App& app, CliOptions& o) {
  app.add_flag("--save-settings", o.saveSettings,
               "write --netqv, --out, --archives, --single-file, --log and --db\n"
               "into Export.ini and select.dat of the settings directory, and\n"
               "export nothing")
      ->group(kSettings);
  AddText(app, "--devices", o.devices,
          "with --save-settings: tick only these devices (default: all)", kSettings)
      ->type_name("SERIAL#M,...");
}

void Build(CLI::App& app, CliOptions& o, std::optional<std::string>& language,
           std::optional<std::string>& format) {
  app.set_help_flag("--help", "this text");
  app.allow_extras();  // reported below in our own words
  app.footer(
      "Exit status: 0 every archive exported whole; 1 an archive could not be opened\n"
      "or read, a device was not found, an output not written, modules were left\n"
      "out, or a database fault; 2 the run was refused or the command line is wrong.\n"
      "With --check: 0 no archive has a gap, duplicate, backward step, counter going\n"
      "down or torn record; 1 otherwise or an archive could not be read; 2 as above.");
  AddWhatOptions(app, o);
  AddWhereOptions(app, o);
  AddHowOptions(app, o, language);
  AddCheckOptions(app, o, format);
  AddDatabaseOptions(app, o);
  AddSettingsOptions(app, o);
}

std::string NeedsAValue(const CLI::ArgumentMismatch& e) {
  const std::string what = e.what();
  return "option '" + what.substr(0, what.find(':')) + "' needs a value";
}

// The rules that span options, checked once every option is read.
std::string CheckTogether(CliOptions& o, const std::optional<std::string>& language,
                          const std::optional<std::string>& format) {
  if (language) {
    const std::map<std::string, int> codes = {{"en", 0}, {"ru", 1}, {"uk", 2}};
    auto code = codes.find(*language);
    if (code == codes.end()) return "--language takes en, ru or uk, not '" + *language + "'";
    o.language = code->second;
  }
  if (o.from.has_value() != o.to.has_value()) return "--from and --to go together";
  if (o.noCsv && !o.db && !o.sinceLast) return "--no-csv needs a database (--db)";
  if (o.check && (o.db || o.noCsv || o.sinceLast))
    return "--check loads no database (--db, --no-csv, --since-last)";
  if (o.devices && !o.saveSettings) return "--devices goes with --save-settings";
  if (o.saveSettings && (o.check || o.noCsv || o.sinceLast))
    return "--save-settings keeps --netqv, --out, --archives, --single-file, --log and --db";
  if (format) {
    if (!o.check) return "--check-format goes with --check";
    if (*format != "table" && *format != "csv")
      return "--check-format takes table or csv, not '" + *format + "'";
    o.checkFormat = *format;
  }
  return "";
}

}  // namespace

CliParse ParseCommandLine(const std::vector<std::string>& args) {
  CliParse parse;
  std::optional<std::string> language, format;
  CLI::App app(kAbout, "k19export-cli");
  Build(app, parse.options, language, format);
  // CLI11 takes the arguments last first.
  std::vector<std::string> reversed(args.rbegin(), args.rend());
  try {
    app.parse(reversed);
  } catch (const CLI::CallForHelp&) {
    parse.options.help = true;
    return parse;
  } catch (const CLI::ArgumentMismatch& e) {
    parse.error = NeedsAValue(e);
    return parse;
  } catch (const CLI::ParseError& e) {
    parse.error = e.what();
    return parse;
  }
  if (const std::vector<std::string> extra = app.remaining(); !extra.empty()) {
    parse.error = "unknown option '" + extra.front() + "'";
    return parse;
  }
  parse.error = CheckTogether(parse.options, language, format);
  return parse;
}

// The usage line stands first, in the form scripts and the README match.
class UsageFirst : public CLI::Formatter {
 public:
  std::string make_usage(const CLI::App*, std::string) const override { return ""; }
};

std::string CliUsage() {
  CliOptions o;
  std::optional<std::string> language, format;
  CLI::App app(kAbout, "k19export-cli");
  Build(app, o, language, format);
  app.formatter(std::make_shared<UsageFirst>());
  return "usage: k19export-cli [options]\n" + app.help();
}

std::string CliVersion() { return std::string("k19export-cli ") + K19_VERSION + "\n"; }

}  // namespace k19
