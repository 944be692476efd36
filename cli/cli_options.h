// The command line of k19export-cli.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "values/language.h"

namespace k19 {

struct CliOptions {
  std::optional<std::string> netqv;        // UTF-8 path
  std::optional<std::string> settingsDir;  // UTF-8 path
  std::optional<std::string> out;
  std::optional<std::string> archives;  // "day,hour,error,edit"
  bool singleFile = false;
  std::optional<std::string> from, to;  // "DD.MM.YY:HH" or ISO (values/iso_date.h)
  std::optional<std::string> month;     // "YYYY-MM"
  bool yesterday = false;
  bool log = false;
  // Of the message lines and the event texts; unset: Export.ini's, else Russian.
  std::optional<Language> language;
  bool quiet = false;
  bool help = false;
  bool version = false;
  // The data check instead of the export: rows on standard output, no file.
  bool check = false;
  std::string checkFormat = "table";  // "table" or "csv"
  bool checkDetails = false;          // the findings one by one instead of the rows
  std::optional<std::string> db;      // database target
  bool noCsv = false;
  bool sinceLast = false;
  // Keep the options in Export.ini and select.dat instead of exporting.
  bool saveSettings = false;
  std::optional<std::string> devices;  // "SERIAL#M,…" ticked by --save-settings
  // The database's rows inserted on a second core, where there is one.
  bool background = true;
  // The files' format: "cp1251" (the described files), "utf8" or "jsonl";
  // unset: Export.ini's, else "cp1251".
  std::optional<std::string> format;
  std::optional<char> separator;  // of the UTF-8 CSV: ',' or ';'
};

struct CliParse {
  CliOptions options;
  std::string error;  // empty when the command line is good
};

CliParse ParseCommandLine(const std::vector<std::string>& args);

// The --help text: the options grouped by purpose, and the exit status.
std::string CliUsage();
// The --version line.
std::string CliVersion();

}  // namespace k19
