// k19export-cli: the export run without a window, for scripts and scheduled jobs.
#include <unistd.h>

#include <clocale>
#include <iostream>

#include "cli/cli_run.h"
#include "platform/decimal_separator.h"

int main(int argc, char** argv) {
  // Takes the locale from the environment instead of the default "C" locale, before
  // LocaleDecimalSeparator is called below.
  std::setlocale(LC_ALL, "");
  k19::CliParse parse = k19::ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
  if (!parse.error.empty()) {
    std::cerr << "k19export-cli: " << parse.error << "\n"
              << "Try 'k19export-cli --help' for more information.\n";
    // Status 2 marks a command line that could not be parsed; nothing has been read or written
    // yet.
    return 2;
  }
  // Help is checked before version, so a command line with both prints only the usage.
  if (parse.options.help) {
    std::cout << k19::CliUsage();
    return 0;
  }
  if (parse.options.version) {
    std::cout << k19::CliVersion();
    return 0;
  }
  k19::NativeFileSystem fs;
  k19::SystemClock clock;
  // The last argument tells RunCli whether standard error is a terminal.
  return k19::RunCli(parse.options, fs, clock, k19::LocaleDecimalSeparator(), std::cout, std::cerr,
                     isatty(STDERR_FILENO) != 0);
}
