// Parsing of the command line; every mistake gets a one-line reason.
#include "cli/cli_options.h"

#include <functional>
#include <map>

namespace k19 {

const char* CliUsage() {
  return "usage: k19export-cli [options]\n"
         "Exports the archives of the ticked devices as the window does, without a window.\n"
         "  --netqv FILE          rebuild the device table from the bases named in FILE\n"
         "                        (NetQV.ini) and tick every device; default: select.dat\n"
         "  --settings-dir DIR    where Export.ini and select.dat are\n"
         "  --out DIR             export directory (overrides EXPORT_DIR)\n"
         "  --archives LIST       comma list of day, hour, error, edit\n"
         "  --single-file         one combined file export_data.csv (day or hour only)\n"
         "  --from DD.MM.YY:HH    first hour of the date range (with --to)\n"
         "  --to DD.MM.YY:HH      last hour of the date range, included\n"
         "  --log                 save the control log in the export directory\n"
         "  --language en|ru|uk   language of the event texts (default ru)\n"
         "  --quiet               do not print the message lines\n"
         "  --help                this text\n"
         "Exit status: 0 every archive exported whole; 1 an archive could not be opened\n"
         "or an output not written; 2 the run was refused or the command line is wrong.\n";
}

CliParse ParseCommandLine(const std::vector<std::string>& args) {
  CliParse parse;
  CliOptions& o = parse.options;
  const std::map<std::string, std::function<void()>> flags = {
      {"--single-file", [&] { o.singleFile = true; }},
      {"--log", [&] { o.log = true; }},
      {"--quiet", [&] { o.quiet = true; }},
      {"--help", [&] { o.help = true; }},
  };
  const std::map<std::string, std::optional<std::string>*> values = {
      {"--netqv", &o.netqv}, {"--settings-dir", &o.settingsDir},
      {"--out", &o.out},     {"--archives", &o.archives},
      {"--from", &o.from},   {"--to", &o.to},
  };
  std::optional<std::string> language;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (auto flag = flags.find(arg); flag != flags.end()) {
      flag->second();
      continue;
    }
    auto value = values.find(arg);
    std::optional<std::string>* target = value != values.end() ? value->second
                                         : arg == "--language" ? &language
                                                               : nullptr;
    if (target == nullptr) {
      parse.error = "unknown option '" + arg + "'";
      return parse;
    }
    if (i + 1 >= args.size()) {
      parse.error = "option '" + arg + "' needs a value";
      return parse;
    }
    *target = args[++i];
  }
  if (language) {
    const std::map<std::string, int> codes = {{"en", 0}, {"ru", 1}, {"uk", 2}};
    auto code = codes.find(*language);
    if (code == codes.end()) {
      parse.error = "--language takes en, ru or uk, not '" + *language + "'";
      return parse;
    }
    o.language = code->second;
  }
  if (o.from.has_value() != o.to.has_value()) {
    parse.error = "--from and --to go together";
  }
  return parse;
}

}  // namespace k19
