// The class of each error-archive event: a table of codes with the class their
// texts name, unknown codes, and the names the database stores.
#include <gtest/gtest.h>

#include <string>

#include "catalogue/catalogue.h"

namespace k19 {
namespace {

// One expected class per error code, given as the name EventClassName returns.
struct ClassCase {
  int code;
  const char* expected;
};

// Restorations from 101 upward are restore, except 153 and 154, which are information like 0, 50,
// 51, 53 and 54. Warnings appear only for 12 and 14, and the rest are alarms.
TEST(ErrorEventClass, EachCodeHasTheClassItsTextsName) {
  const ClassCase cases[] = {
      {0, "information"},  {1, "alarm"},        {2, "alarm"},         {3, "alarm"},
      {4, "alarm"},        {5, "alarm"},        {6, "alarm"},         {7, "alarm"},
      {8, "alarm"},        {9, "alarm"},        {10, "alarm"},        {11, "alarm"},
      {12, "warning"},     {14, "warning"},     {15, "alarm"},        {16, "alarm"},
      {17, "alarm"},       {18, "alarm"},       {50, "information"},  {51, "information"},
      {52, "alarm"},       {53, "information"}, {54, "information"},  {55, "alarm"},
      {56, "alarm"},       {57, "alarm"},       {101, "restore"},     {102, "restore"},
      {103, "restore"},    {104, "restore"},    {105, "restore"},     {106, "restore"},
      {107, "restore"},    {108, "restore"},    {109, "restore"},     {110, "restore"},
      {111, "restore"},    {112, "restore"},    {115, "restore"},     {116, "restore"},
      {117, "restore"},    {118, "restore"},    {152, "restore"},     {153, "information"},
      {154, "information"}, {155, "restore"},   {156, "restore"},     {157, "restore"},
  };
  for (const ClassCase& c : cases) {
    SCOPED_TRACE("code " + std::to_string(c.code));
    // Wrapping the name in std::string makes the comparison with the expected C string go by text.
    EXPECT_EQ(std::string(EventClassName(ErrorEventClass(static_cast<uint8_t>(c.code)))),
              c.expected);
  }
}

// Their text is "unknown error" / "Неизвестная авария".
TEST(ErrorEventClass, UnknownCodesAreAlarms) {
  // These codes fall back to the unknown-error text, and each must come out as Alarm.
  for (int code : {13, 19, 49, 58, 100, 113, 114, 119, 151, 158, 255}) {
    SCOPED_TRACE("code " + std::to_string(code));
    EXPECT_EQ(ErrorEventClass(static_cast<uint8_t>(code)), EventClass::Alarm);
  }
}

}  // namespace
}  // namespace k19
