// The decimal separator follows the numeric locale.
#include "platform/decimal_separator.h"

#include <gtest/gtest.h>

#include <clocale>

namespace k19 {
namespace {

// Puts LC_NUMERIC back to "C" whatever the test did.
class DecimalSeparatorTest : public ::testing::Test {
 protected:
  void TearDown() override { std::setlocale(LC_NUMERIC, "C"); }
};

TEST_F(DecimalSeparatorTest, CLocaleUsesAPoint) {
  ASSERT_NE(std::setlocale(LC_NUMERIC, "C"), nullptr);
  EXPECT_EQ(LocaleDecimalSeparator(), '.');
}

TEST_F(DecimalSeparatorTest, CommaLocaleUsesAComma) {
  const char* candidates[] = {"ru_RU.UTF-8", "ru_RU.utf8",   "uk_UA.UTF-8", "de_DE.UTF-8",
                              "fr_FR.UTF-8", "ru_RU.CP1251", "ru_RU",       "de_DE"};
  for (const char* name : candidates) {
    if (std::setlocale(LC_NUMERIC, name) != nullptr) {
      EXPECT_EQ(LocaleDecimalSeparator(), ',') << name;
      return;
    }
  }
  GTEST_SKIP() << "no locale with a decimal comma is installed";
}

}  // namespace
}  // namespace k19
