// Parsing of the command line on CLI11; every mistake gets a one-line reason
// in the words scripts already match on.
#include "cli/cli_options.h"

#include <CLI/CLI.hpp>

#include "cli/option_hint.h"
#include "output/line_format.h"
#include "values/iso_date.h"

#ifndef K19_VERSION
// Stands in when the build gives no K19_VERSION, so that CliVersion still prints a line.
#define K19_VERSION "0"
#endif

namespace k19 {
namespace {

// Shared by ParseCommandLine and CliUsage: both build their CLI::App with the same description and
// the same options through Build.
constexpr char kAbout[] =
    "Exports the archives of the ticked devices as the window does, without a window.";
// Group titles for the --help text; each option is put under one of them through ->group.
constexpr char kWhat[] = "What to export";
constexpr char kWhere[] = "Where";
constexpr char kHow[] = "How";
constexpr char kDatabase[] = "Database";
constexpr char kCheck[] = "Check";
constexpr char kSettings[] = "Settings";

// The texts of options that are checked once the whole line is read.
struct RawTexts {
  // Held as raw text because their checks need other options: CheckTogether converts language and
  // checkFormat, and CheckFormat converts separator.
  std::optional<std::string> language, checkFormat, separator;
};

// Binds a text option to an optional field: unset stays "not given".
CLI::Option* AddText(CLI::App& app, const std::string& name, std::optional<std::string>& target,
                     const std::string& help, const char* group) {
  // The callback runs only when the option appears, so an option that is not given leaves its
  // target at std::nullopt. The target is captured by reference, so it must outlive app.parse; in
  // ParseCommandLine and CliUsage both live on the same frame as the app.
  return app
      .add_option_function<std::string>(
          name, [&target](const std::string& value) { target = value; }, help)
      ->group(group);
}

void AddWhatOptions(CLI::App& app, CliOptions& o) {
  // Kept as raw text here; ApplyArchives in the run splits it at commas and refuses unknown names.
  AddText(app, "--archives", o.archives, "comma list of day, hour, error, edit", kWhat)
      ->type_name("LIST");
  // Only the ISO forms are checked at parse time, in CheckDates; the DD.MM.YY:HH form is passed on
  // unchecked.
  AddText(app, "--from", o.from,
          "first hour of the date range (with --to); also\n"
          "YYYY-MM-DD (from 00:00:00) or YYYY-MM-DDTHH",
          kWhat)
      ->type_name("DD.MM.YY:HH");
  AddText(app, "--to", o.to,
          "last hour of the date range, included; also\n"
          "YYYY-MM-DD (to 23:59:59) or YYYY-MM-DDTHH (to\n"
          "HH:59:59)",
          kWhat)
      ->type_name("DD.MM.YY:HH");
  AddText(app, "--month", o.month, "the whole month as the date range", kWhat)
      ->type_name("YYYY-MM");
  app.add_flag("--yesterday", o.yesterday, "the whole of yesterday as the date range")
      ->group(kWhat);
}

void AddWhereOptions(CLI::App& app, CliOptions& o) {
  // Taken as UTF-8; RunCli converts it to Windows-1251 and refuses the run when it cannot be
  // converted or the file does not exist.
  AddText(app, "--netqv", o.netqv,
          "every device of the bases in FILE (NetQV.ini),\n"
          "ticked; default: the ticks of select.dat",
          kWhere)
      ->type_name("FILE");
  AddText(app, "--settings-dir", o.settingsDir, "where Export.ini and select.dat are", kWhere)
      ->type_name("DIR");
  AddText(app, "--out", o.out, "export directory (overrides EXPORT_DIR)", kWhere)->type_name("DIR");
}

void AddFormatOptions(CLI::App& app, CliOptions& o, RawTexts& raw) {
  AddText(app, "--format", o.format,
          "cp1251: the files as ever (default); utf8: CSV\n"
          "in UTF-8 with a header of column names; jsonl:\n"
          "JSON Lines",
          kHow)
      ->type_name("FORMAT");
  // Lands in RawTexts; CheckFormat accepts only "," or ";" and stores the single character in
  // o.separator.
  AddText(app, "--separator", raw.separator, "field separator of --format utf8: , (default) or ;",
          kHow)
      ->type_name("SEP");
}

void AddHowOptions(CLI::App& app, CliOptions& o, RawTexts& raw) {
  app.add_flag("--single-file", o.singleFile,
               "one combined file export_data.csv (day or hour only)")
      ->group(kHow);
  // RunCli ORs this with Export.ini's LogSave, so the flag can switch logging on but never off.
  app.add_flag("--log", o.log, "save the control log in the export directory")->group(kHow);
  // LanguageNamed in CheckTogether turns this into o.language or refuses it.
  AddText(app, "--language", raw.language, "language of the messages and event texts (default ru)", kHow)
      ->type_name("en|ru|uk");
  app.add_flag("-q,--quiet", o.quiet, "do not print the message lines")->group(kHow);
  AddFormatOptions(app, o, raw);
  app.add_flag("-V,--version", o.version, "print the version and exit")->group(kHow);
  // Re-adds the help flag that Build removed, so that -h/--help is listed in the "How" group.
  app.set_help_flag("-h,--help", "this text")->group(kHow);
}

void AddDatabaseOptions(CLI::App& app, CliOptions& o) {
  // Kept as text; ApplyDatabase refuses it through TargetFault before the run starts.
  AddText(app, "--db", o.db,
          "also load the records into an SQLite file (.db,\n"
          ".sqlite, .sqlite3, sqlite:PATH) or a PostgreSQL\n"
          "server (postgresql://..., key=value)",
          kDatabase)
      ->type_name("TARGET");
  app.add_flag("--no-csv", o.noCsv, "load the database only, write no CSV file")->group(kDatabase);
  app.add_flag("--since-last", o.sinceLast,
               "files of the records new to the database, named\n"
               "with the run's stamp (without --db: archive.db in\n"
               "the settings directory)")
      ->group(kDatabase);
}

void AddCheckOptions(CLI::App& app, CliOptions& o, RawTexts& raw) {
  app.add_flag("--check", o.check,
               "check the chosen archives for gaps and jumps\n"
               "instead of exporting them")
      ->group(kCheck);
  AddText(app, "--check-format", raw.checkFormat, "rows as an aligned table (default) or CSV",
          kCheck)
      ->type_name("table|csv");
  app.add_flag("--check-details", o.checkDetails,
               "one line per finding instead of the rows:\n"
               "serial;module;archive;finding;from;to;count")
      ->group(kCheck);
}

void AddSettingsOptions(CLI::App& app, CliOptions& o) {
  app.add_flag("--save-settings", o.saveSettings,
               "write --netqv, --out, --archives, --single-file,\n"
               "--log, --db, --format, --separator, --language\n"
               "into Export.ini and select.dat; export nothing")
      ->group(kSettings);
  AddText(app, "--devices", o.devices,
          "with --save-settings: tick only these devices\n"
          "(default: all)",
          kSettings)
      ->type_name("SERIAL#M,...");
}

void Build(CLI::App& app, CliOptions& o, RawTexts& raw) {
  app.set_help_flag();  // added among the "How" options below
  // Unknown arguments are collected into app.remaining() instead of throwing, so ParseCommandLine
  // can name the first one and add a hint.
  app.allow_extras();  // reported below in our own words
  app.footer(
      "Exit status: 0 every archive exported whole; 1 an archive could not be opened\n"
      "or read, a device was not found, an output not written, modules were left\n"
      "out, or a database fault; 2 the run was refused or the command line is wrong.\n"
      "With --check: 0 no archive has a gap, duplicate, backward step, counter going\n"
      "down, torn record or record dated in the future; 1 otherwise or an archive\n"
      "could not be read; 2 as above.");
  AddWhatOptions(app, o);
  AddWhereOptions(app, o);
  AddHowOptions(app, o, raw);
  AddCheckOptions(app, o, raw);
  AddDatabaseOptions(app, o);
  AddSettingsOptions(app, o);
}

// Uses the text before the first ':' of CLI11's message as the option's name; with no colon, find
// returns npos and the whole message is kept.
std::string NeedsAValue(const CLI::ArgumentMismatch& e) {
  const std::string what = e.what();
  return "option '" + what.substr(0, what.find(':')) + "' needs a value";
}

// The ISO forms are checked here, so that a wrong one is refused in the
// command line's words; the described form is the run's to refuse, as ever.
std::string CheckDates(const CliOptions& o) {
  // Each pair holds a pointer to the optional, so one loop checks both --from and --to.
  for (const auto& [name, text] : {std::pair{"--from", &o.from}, std::pair{"--to", &o.to}}) {
    // Only texts that look ISO and fail IsoRangeSeconds are refused here; an unset option is
    // skipped.
    if (*text && LooksIso(**text) && !IsoRangeSeconds(**text, RangeEnd::First))
      return std::string(name) + " takes YYYY-MM-DD, YYYY-MM-DDTHH or DD.MM.YY:HH, not '" +
             **text + "'";
  }
  // The text must be exactly seven characters, in the YYYY-MM shape, and must also parse; a longer
  // text that parses is still refused.
  if (o.month && (o.month->size() != 7 || !IsoRangeSeconds(*o.month, RangeEnd::First)))
    return "--month takes YYYY-MM, not '" + *o.month + "'";
  // The bools add as 0 or 1: --month with --yesterday sums to 2 and is refused. --to alone is not
  // counted, because CheckTogether has already required it to pair with --from.
  if ((o.month.has_value() + o.yesterday + o.from.has_value()) > 1)
    return "--from/--to, --month and --yesterday exclude each other";
  const bool iso = (o.from && LooksIso(*o.from)) || (o.to && LooksIso(*o.to));
  // Saved settings keep only the described form, so an ISO --from/--to, --month or --yesterday is
  // refused together with --save-settings.
  if (o.saveSettings && (iso || o.month || o.yesterday))
    return "--save-settings keeps dates as DD.MM.YY:HH only";
  return "";
}

std::string CheckFormat(CliOptions& o, const RawTexts& raw) {
  if (o.format && !FormatNamed(*o.format))
    return "--format takes cp1251, utf8 or jsonl, not '" + *o.format + "'";
  if (raw.separator) {
    if (*raw.separator != "," && *raw.separator != ";")
      return "--separator takes ',' or ';', not '" + *raw.separator + "'";
    // Without --format, Export.ini may name utf8: the run decides.
    if (o.format && *o.format != "utf8") return "--separator goes with --format utf8";
    // front() is the whole separator, since only "," or ";" got past the check above.
    o.separator = raw.separator->front();
  }
  // Any explicit --format is refused with --check, even cp1251.
  if (o.check && o.format) return "--check writes no file (--format)";
  return "";
}

// The rules that span options, checked once every option is read.
std::string CheckTogether(CliOptions& o, const RawTexts& raw) {
  const std::optional<std::string>& language = raw.language;
  const std::optional<std::string>& format = raw.checkFormat;
  if (language) {
    // The result is stored even when it is nullopt; the next line then refuses the name, and the
    // field stays unset.
    o.language = LanguageNamed(*language);
    if (!o.language) return "--language takes en, ru or uk, not '" + *language + "'";
  }
  // Checked before CheckDates, so the exclusion count there can rely on --from to stand for the
  // pair.
  if (o.from.has_value() != o.to.has_value()) return "--from and --to go together";
  // --since-last is enough on its own, because ApplyDatabase then falls back to a default database
  // target.
  if (o.noCsv && !o.db && !o.sinceLast) return "--no-csv needs a database (--db)";
  if (o.check && (o.db || o.noCsv || o.sinceLast))
    return "--check loads no database (--db, --no-csv, --since-last)";
  if (o.devices && !o.saveSettings) return "--devices goes with --save-settings";
  if (o.saveSettings && (o.check || o.noCsv || o.sinceLast))
    return "--save-settings keeps --netqv, --out, --archives, --single-file, --log and --db";
  if (o.checkDetails && !o.check) return "--check-details goes with --check";
  if (format) {
    if (!o.check) return "--check-format goes with --check";
    if (*format != "table" && *format != "csv")
      return "--check-format takes table or csv, not '" + *format + "'";
    // Otherwise checkFormat keeps its default "table".
    o.checkFormat = *format;
  }
  // The first fault found wins: language and option pairings first, then dates, then format and
  // separator.
  if (std::string fault = CheckDates(o); !fault.empty()) return fault;
  return CheckFormat(o, raw);
}

}  // namespace

// On success error is empty; with -h/--help, options.help is set and no other rule is checked.
CliParse ParseCommandLine(const std::vector<std::string>& args) {
  CliParse parse;
  RawTexts raw;
  CLI::App app(kAbout, "k19export-cli");
  Build(app, parse.options, raw);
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
  // Only the first unknown argument is reported, with OptionHint's suggestion appended.
  if (const std::vector<std::string> extra = app.remaining(); !extra.empty()) {
    parse.error = "unknown option '" + extra.front() + "'" + OptionHint(extra.front(), app);
    return parse;
  }
  parse.error = CheckTogether(parse.options, raw);
  return parse;
}

// The usage line stands first, in the form scripts and the README match; one
// blank line parts the groups, so that the text fits on a terminal.
class UsageFirst : public CLI::Formatter {
 public:
  // Sets the width of the options' name column in the --help text.
  UsageFirst() { column_width(27); }
  // Leaves out CLI11's usage line; CliUsage puts its own line first.
  std::string make_usage(const CLI::App*, std::string) const override { return ""; }
  // CLI11 parts the groups by a blank line of its own as well.
  std::string make_group(std::string group, bool positional,
                         std::vector<const CLI::Option*> options) const override {
    std::string text = CLI::Formatter::make_group(std::move(group), positional, options);
    // The first group is kept whole; each later one loses its first character, the blank line
    // CLI11 puts in front, so one blank line separates the groups. first_ is mutable because
    // make_group is const.
    return first_ ? (first_ = false, text) : text.substr(1);
  }

 private:
  mutable bool first_ = true;
};

// Builds a throwaway app with the same Build, so that the help lists exactly the options the
// parser accepts.
std::string CliUsage() {
  CliOptions o;
  RawTexts raw;
  CLI::App app(kAbout, "k19export-cli");
  Build(app, o, raw);
  app.formatter(std::make_shared<UsageFirst>());
  return "usage: k19export-cli [options]\n" + app.help();
}

// Ends with a newline so that the caller can print it as it is.
std::string CliVersion() { return std::string("k19export-cli ") + K19_VERSION + "\n"; }

}  // namespace k19
