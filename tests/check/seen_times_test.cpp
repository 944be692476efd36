// The times an archive has shown: a repeat is told wherever it stands, in
// any phase of the period and across the whole 32-bit clock.
#include "check/seen_times.h"

#include <gtest/gtest.h>

#include <vector>

namespace k19 {
namespace {

struct SeenCase {
  const char* name;
  uint32_t period;
  std::vector<uint32_t> times;
  std::vector<bool> seenBefore;  // what SeenBefore says for each time in turn
};

const SeenCase kCases[] = {
    {"hourly, one repeat far back", 3600, {0, 3600, 7200, 3600, 10800}, {0, 0, 0, 1, 0}},
    {"another phase is another time", 3600, {3600, 3601, 5400, 3601, 3600}, {0, 0, 0, 1, 1}},
    {"pages apart", 3600, {0, 3600u * 32768, 3600u * 32768 * 2, 0, 3600u * 32768}, {0, 0, 0, 1, 1}},
    {"the clock's ends", 86400, {0xFFFFFFFFu, 0, 0xFFFFFFFFu, 1, 0}, {0, 0, 1, 0, 1}},
    {"events to the second",
     0,
     {100, 101, 100, 612, 101, 0xFFFFFFFFu, 0xFFFFFFFFu},
     {0, 0, 1, 0, 1, 0, 1}},
};

void PrintTo(const SeenCase& c, std::ostream* os) { *os << c.name; }

class SeenTimesTable : public ::testing::TestWithParam<SeenCase> {};

TEST_P(SeenTimesTable, TellsARepeatOfAnEarlierTime) {
  const SeenCase& c = GetParam();
  SeenTimes seen(c.period);
  std::vector<bool> said;
  for (uint32_t t : c.times) said.push_back(seen.SeenBefore(t));
  EXPECT_EQ(said, c.seenBefore);
}

INSTANTIATE_TEST_SUITE_P(Cases, SeenTimesTable, ::testing::ValuesIn(kCases), [](const auto& info) {
  std::string name;
  for (const char* p = info.param.name; *p; ++p)
    name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
  return name;
});

}  // namespace
}  // namespace k19
