// The option a mistyped one was most likely meant to be.
#pragma once

#include <string>

namespace CLI {
class App;
}

namespace k19 {

// " (did you mean '--from'?)" when one option of `app` is at most two edits
// away from `unknown`, else "".
std::string OptionHint(const std::string& unknown, const CLI::App& app);

}  // namespace k19
