// Nearest option names by edit distance (insertions, deletions, substitutions).
#include "cli/option_hint.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <vector>

namespace k19 {
namespace {

// bestDistance starts one above this, so a name three or more edits away is never offered.
constexpr size_t kMostEdits = 2;

// Levenshtein distance kept in a single row: row[j] holds the distance from the first i chars of a
// to the first j of b, and diagonal keeps the previous row's row[j-1]; e.g. "--form" to "--from"
// is 2 substitutions.
size_t EditDistance(const std::string& a, const std::string& b) {
  std::vector<size_t> row(b.size() + 1);
  for (size_t j = 0; j <= b.size(); ++j) row[j] = j;
  for (size_t i = 1; i <= a.size(); ++i) {
    size_t diagonal = row[0];
    row[0] = i;
    for (size_t j = 1; j <= b.size(); ++j) {
      const size_t above = row[j];
      row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
      diagonal = above;
    }
  }
  return row[b.size()];
}

}  // namespace

std::string OptionHint(const std::string& unknown, const CLI::App& app) {
  // Drops an attached value, so "--form=x" is compared as "--form"; without '=' the whole text is
  // kept.
  const std::string name = unknown.substr(0, unknown.find('='));
  std::string best;
  size_t bestDistance = kMostEdits + 1;
  for (const CLI::Option* option : app.get_options()) {
    for (const std::string& longName : option->get_lnames()) {
      const std::string candidate = "--" + longName;
      const size_t distance = EditDistance(name, candidate);
      // Strict less-than keeps the first long name met among equally near ones.
      if (distance < bestDistance) {
        bestDistance = distance;
        best = candidate;
      }
    }
  }
  return best.empty() ? "" : " (did you mean '" + best + "'?)";
}

}  // namespace k19
