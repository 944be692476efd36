// Record fields as numbers: every layout's columns land in the right field, in
// the units of the record line, with placeholders and NaN factors kept apart.
#include "archive/record_fields.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "demo/record_writer.h"

namespace k19 {
namespace {

// Serial handed both to RecordBytes and to DecodeFields for the V4x layouts. The V3x day and hour
// records are built without one and decoded with 0, while the event cases pass it for every kind.
constexpr int32_t kSerial = 0x12345678;

// Checks that each listed field holds its value and that every field not listed is empty, so a
// test fails both on a wrong value and on a value landing in an extra field. ASSERT_TRUE in this
// void helper ends only the helper, so the caller's later checks still run.
void ExpectValues(const RecordFields& f,
                  std::initializer_list<std::pair<ValueField, double>> expected) {
  // One flag per value field, indexed by the enum's numeric value, marking which fields the caller
  // listed.
  std::array<bool, kValueFields> seen{};
  for (const auto& [field, value] : expected) {
    seen[static_cast<size_t>(field)] = true;
    ASSERT_TRUE(f.Value(field).has_value()) << "field " << static_cast<int>(field);
    EXPECT_DOUBLE_EQ(*f.Value(field), value) << "field " << static_cast<int>(field);
  }
  for (size_t i = 0; i < kValueFields; ++i) {
    if (!seen[i]) {
      EXPECT_FALSE(f.values[i].has_value()) << "field " << i << " should be empty";
    }
  }
}

// Kind 0 is the V4x day record. Volumes are in tenths: vk 12345 gives 1234.5, vw 1 gives 0.1, and
// the full 32-bit vc 4294967295 gives 429496729.5, so the word is read unsigned. A zero aw still
// counts as a value, not as empty. Pressure is in ten-thousandths, so 1013 gives 0.1013.
TEST(RecordFields, DayV4xIsDescrambledIntoGlobalsTemperatureAndPressure) {
  DayRecordV4x r;
  r.number = -7;
  r.time = 836221500;
  r.vk = 12345;  // 1234.5 m³
  r.vw = 1;
  r.vc = 4294967295u;
  r.aw = 0;
  r.ac = 10;
  r.tempPress = TempPress(4315 + 2050, 1013);  // 20.50 °C, 0.1013 MPa
  const RecordFields f = DecodeFields(0, RecordBytes(r, kSerial).data(), kSerial);
  EXPECT_EQ(f.number, -7);
  EXPECT_EQ(f.deviceSeconds, 836221500u);
  ExpectValues(f, {{ValueField::VkGlobal, 1234.5},
                   {ValueField::VwGlobal, 0.1},
                   {ValueField::VcGlobal, 429496729.5},
                   {ValueField::AwGlobal, 0.0},
                   {ValueField::AcGlobal, 1.0},
                   {ValueField::Temp, 20.5},
                   {ValueField::Press, 0.1013}});
  // The running total is the raw vc word, not its scaled value.
  EXPECT_EQ(f.runningTotalWord, 4294967295u);
}

// Kind 1 is the V4x hour record, whose float factor K is passed through unscaled.
TEST(RecordFields, HourV4xFactorIsPlainAndANaNFactorIsEmpty) {
  HourRecordV4x r;
  r.time = 0xFFFFFFFFu;
  r.vc = 100;
  r.tempPress = TempPress(0, 0);  // t = 0: absolute zero
  r.k = 0.96875f;
  RecordFields f = DecodeFields(1, RecordBytes(r, kSerial).data(), kSerial);
  // An all-ones time is still decoded as it stands; only IsPlaceholderTime marks it.
  EXPECT_EQ(f.deviceSeconds, 0xFFFFFFFFu);
  EXPECT_TRUE(IsPlaceholderTime(f.deviceSeconds));
  EXPECT_DOUBLE_EQ(*f.Value(ValueField::Temp), -273.15);
  EXPECT_DOUBLE_EQ(*f.Value(ValueField::K), 0.96875);

  // A NaN factor leaves K empty, while the rest of the record still decodes, with vc 100 giving
  // 10.0.
  r.k = std::numeric_limits<float>::quiet_NaN();
  f = DecodeFields(1, RecordBytes(r, kSerial).data(), kSerial);
  EXPECT_FALSE(f.Value(ValueField::K).has_value());
  EXPECT_DOUBLE_EQ(*f.Value(ValueField::VcGlobal), 10.0);
}

// Kind 4 is the V3x day record: the running volume arrives as vkGlobal and the rest as deltas. The
// vk, vw and vc deltas are in tenths (240 gives 24.0), while aw and ac are in thousandths (1 gives
// 0.001).
TEST(RecordFields, DayV3xHasDeltasAndItsRunningTotalIsVkGlobal) {
  DayRecordV3x r;
  r.number = 3;
  r.time = 86400;
  r.vkGlobal = 99990;
  r.vkDelta = 240;
  r.vwDelta = 5;
  r.vcDelta = 6;
  r.awDelta = 1234;  // 1.234 m³
  r.acDelta = 1;
  r.tempPress = TempPress(4315 - 510, 2);  // -5.10 °C
  const RecordFields f = DecodeFields(4, RecordBytes(r).data(), 0);
  EXPECT_EQ(f.number, 3);
  ExpectValues(f, {{ValueField::VkGlobal, 9999.0},
                   {ValueField::VkDelta, 24.0},
                   {ValueField::VwDelta, 0.5},
                   {ValueField::VcDelta, 0.6},
                   {ValueField::AwDelta, 1.234},
                   {ValueField::AcDelta, 0.001},
                   {ValueField::Temp, -5.1},
                   {ValueField::Press, 0.0002}});
  // For this layout the running total is the raw vkGlobal word 99990, not vc as in the V4x day
  // record.
  EXPECT_EQ(f.runningTotalWord, 99990u);
}

// Kind 5 mixes both: vk, vw and vc are globals in tenths, while aw and ac are deltas in
// thousandths (40 gives 0.04). The largest int32 number checks that the number is kept whole and
// signed.
TEST(RecordFields, HourV3xMixesGlobalsAndDeltas) {
  HourRecordV3x r;
  r.number = 2147483647;
  r.time = 1;
  r.vk = 10;
  r.vw = 20;
  r.vc = 30;
  r.awDelta = 40;
  r.acDelta = 50;
  r.tempPress = TempPress(4315, 262143);
  r.k = 1.5f;
  const RecordFields f = DecodeFields(5, RecordBytes(r).data(), 0);
  EXPECT_EQ(f.number, 2147483647);
  ExpectValues(f, {{ValueField::VkGlobal, 1.0},
                   {ValueField::VwGlobal, 2.0},
                   {ValueField::VcGlobal, 3.0},
                   {ValueField::AwDelta, 0.04},
                   {ValueField::AcDelta, 0.05},
                   {ValueField::Temp, 0.0},
                   {ValueField::Press, 26.2143},
                   {ValueField::K, 1.5}});
  // Here the running total is the raw vc word, 30.
  EXPECT_EQ(f.runningTotalWord, 30u);
}

// Kinds 2 and 3 are the V4x error and edit records, and 6 and 7 their V3x forms. Error records
// carry only a new word, so oldWord is expected as 0, and no event record has a running total.
TEST(RecordFields, EventRecordsGiveCodeAndValueWordsOfBothLayouts) {
  ErrorRecordV4x e4{-1, 500, 9, 27315, 0xAB};
  EditRecordV4x d4{11, 600, 44, 0x80000000u, 7, 0xCD};
  ErrorRecordV3x e3{12, 700, 200, 42, 0};
  EditRecordV3x d3{13, 800, 81, 5, 6, 0};
  struct Case {
    uint32_t kind;
    std::vector<uint8_t> bytes;
    int32_t number;
    uint32_t time;
    uint8_t code;
    uint32_t newWord, oldWord;
  };
  const Case cases[] = {
      {2, RecordBytes(e4, kSerial), -1, 500, 9, 27315, 0},
      {3, RecordBytes(d4, kSerial), 11, 600, 44, 0x80000000u, 7},
      {6, RecordBytes(e3), 12, 700, 200, 42, 0},
      {7, RecordBytes(d3), 13, 800, 81, 5, 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    // The copy is taken before decoding so that the byte comparison at the end catches any
    // decoding done in place on the stored record.
    const std::vector<uint8_t> before = c.bytes;
    const RecordFields f = DecodeFields(c.kind, c.bytes.data(), kSerial);
    EXPECT_EQ(f.number, c.number);
    EXPECT_EQ(f.deviceSeconds, c.time);
    EXPECT_EQ(f.code, c.code);
    EXPECT_EQ(f.newWord, c.newWord);
    EXPECT_EQ(f.oldWord, c.oldWord);
    EXPECT_FALSE(f.runningTotalWord.has_value());
    EXPECT_EQ(c.bytes, before) << "the record must be left as stored";
  }
}

}  // namespace
}  // namespace k19
