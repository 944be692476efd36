// Day and hour record lines of both layouts and both export types, built from
// record bytes (hand-laid or from the record writer), and the date filter.
#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "archive/records.h"
#include "demo/record_writer.h"
#include "platform/cp1251.h"

namespace k19 {
namespace {

// Printed as "01/07/26 11:45:00" in the record lines and "2026/07/01 ; 11:45:00" in single-file
// lines.
constexpr uint32_t kJuly1 = 836221500;  // 01/07/26 11:45:00

std::string Blanks(size_t n) { return std::string(n, ' '); }

// Little-endian word at a literal offset, laid by hand independently of the
// record layouts' constants.
void Put32(std::vector<uint8_t>& b, size_t offset, uint32_t v) {
  for (int i = 0; i < 4; ++i) b[offset + i] = static_cast<uint8_t>(v >> (8 * i));
}

uint32_t Bits(float k) {
  // memcpy yields the float's bit pattern as stored in a record without breaking aliasing rules.
  uint32_t bits;
  std::memcpy(&bits, &k, sizeof bits);
  return bits;
}

DecodeContext Context(int32_t serial, int typeExport = 0, char sep = '.') {
  // SerialDevice is the key the v4x records are descrambled with; separator is the decimal mark of
  // printed numbers.
  DecodeContext ctx;
  ctx.SerialDevice = serial;
  ctx.TypeExport = ExportTypeOf(typeExport);
  ctx.separator = sep;
  ctx.DeviceName = W("Котельная 1");
  return ctx;
}

std::string Decode(uint32_t kind, std::vector<uint8_t> bytes, const DecodeContext& ctx) {
  // The line starts with stale text, so the expected results also prove RecordBytesLine replaces
  // the line rather than appending to it; bytes is taken by value so the caller's vector stays
  // untouched.
  std::string line = "the line of an earlier record";
  RecordBytesLine(kind, bytes.data(), ctx, line);
  return line;
}

// Traced from WorkedDayBytes: 123456 prints as 12345.6, 100 as 10.0, 5 as 0.5, 4294967295 as
// 4.2949673E8, and the packed word as 20.00 and 0.1013; each value is padded to its column.
const char kWorkedDayLine[] =
    "17     ; 01/07/26 11:45:00 ; 12345.6    ; 10.0       ; 0.0        ; 0.5        ; "
    "4.2949673E8 ; 20.00  ; 0.1013 ; ";

std::vector<uint8_t> WorkedDayBytes(uint32_t serial) {
  // 52 bytes of 0xA5 filler; eight little-endian words at offsets 0..28 are each XORed with
  // serial, so serial 0 leaves them plain and bytes 32..51 stay filler.
  std::vector<uint8_t> b(52, 0xA5);
  const uint32_t words[8] = {17, kJuly1, 123456, 100, 0, 5, 4294967295u, 0x62AC03F5};
  for (size_t i = 0; i < 8; ++i) Put32(b, 4 * i, words[i] ^ serial);
  return b;
}

TEST(DayRecord, WorkedExampleFromStoredBytes) {
  EXPECT_EQ(Decode(kinds::kDay, WorkedDayBytes(0), Context(0)), kWorkedDayLine);
}

TEST(DayRecord, ScrambledWorkedExampleDecodesTheSame) {
  // 0x000004D2 is 1234 and 0xFFFFFFF9 is -7 in two's complement: the serial's bit pattern is the
  // key, negative serials included.
  EXPECT_EQ(Decode(kinds::kDay, WorkedDayBytes(0x000004D2), Context(1234)), kWorkedDayLine);
  EXPECT_EQ(Decode(kinds::kDay, WorkedDayBytes(0xFFFFFFF9), Context(-7)), kWorkedDayLine);
}

TEST(DayRecord, WriterLaysTheBytesTheStoredWay) {
  // The last field is the fill byte, 0xA5 like the hand-laid filler, so the writer must give the
  // same 52 bytes.
  const DayRecordV4x record{17, kJuly1, 123456, 100, 0, 5, 4294967295u, 0x62AC03F5, 0xA5};
  EXPECT_EQ(RecordBytes(record, 1234), WorkedDayBytes(1234));
}

TEST(DayRecord, AllSerialWordsDecodeToZeros) {
  const uint32_t serial = 0x5A3C0F01;
  std::vector<uint8_t> b(52, 0x77);
  // Each word equals the serial and descrambles to 0: count 0, time 0 printed as dashes, values
  // 0.0, and the zero packed word as -273.15 and 0.0000.
  for (size_t i = 0; i < 8; ++i) Put32(b, 4 * i, serial);
  const std::string zeros = "0.0        ; ";
  EXPECT_EQ(Decode(kinds::kDay, b, Context(static_cast<int32_t>(serial))),
            "0      ; --/--/-- --:--:-- ; " + zeros + zeros + zeros + zeros + zeros +
                "-273.15 ; 0.0000 ; ");
}

TEST(DayRecord, LeavesTheRecordBytesAsTheyAre) {
  // Decoding must work on its own copy: the scrambled input is unchanged afterwards.
  std::vector<uint8_t> b = WorkedDayBytes(0x01020304);
  std::string line;
  RecordBytesLine(kinds::kDay, b.data(), Context(0x01020304), line);
  EXPECT_EQ(b, WorkedDayBytes(0x01020304));
}

TEST(HourRecord, CompressibilityIsNeverScrambled) {
  // The time word is scrambled but the compressibility at offset 32 is written plain; serial
  // 0x3F800000 equals the bits of 1.0f and would turn it into 0.0 if it were XORed.
  for (int32_t serial : {0, 1234, -1, 0x3F800000}) {
    std::vector<uint8_t> b(38, 0);
    Put32(b, 4, kJuly1 ^ static_cast<uint32_t>(serial));
    Put32(b, 32, Bits(1.0f));
    const std::string line = Decode(kinds::kHour, b, Context(serial));
    EXPECT_EQ(line.substr(line.size() - 11), "1.000000 ; ") << serial;
  }
}

TEST(HourRecord, NanCompressibility) {
  std::vector<uint8_t> b(38, 0);
  // A quiet NaN's bits at offset 32 print as "NAN"; serial 0 means nothing is scrambled.
  Put32(b, 32, 0x7FC00000);
  EXPECT_EQ(Decode(kinds::kHour, b, Context(0)),
            "0      ; --/--/-- --:--:-- ; 0.0        ; 0.0        ; 0.0        ; 0.0        ; "
            "0.0        ; -273.15 ; 0.0000 ; NAN ; ");
}

struct LineCase {
  const char* name;
  uint32_t kind;
  std::vector<uint8_t> bytes;
  char sep;
  std::string line;
};

// gtest then shows the case's name instead of its bytes.
void PrintTo(const LineCase& c, std::ostream* os) { *os << c.name; }

class RecordLine : public testing::TestWithParam<LineCase> {};

TEST_P(RecordLine, FilePerArchiveLine) {
  const LineCase& c = GetParam();
  // 4321 is also the serial the v4x cases are written with; the v3x cases are written without one.
  EXPECT_EQ(Decode(c.kind, c.bytes, Context(4321, 0, c.sep)), c.line);
}

// Time one hour after kJuly1 prints 12:45:00; 1, 22, 333, 4444 and 55555 print divided by ten and
// the compressibility with six decimals, 0.997654.
const HourRecordV4x kHourV4x{5,     kJuly1 + 3600,         1,         22, 333, 4444,
                             55555, TempPress(6315, 1013), 0.9976543f};
// Extremes: count -1 prints signed; 999999999 divided by ten becomes 1E8 and 4294967295 becomes
// 4.2949673E8; the fourth and fifth values are divided by a thousand with three decimals
// (4294967.300); zero packing gives -273.15 and 0.0000.
const HourRecordV3x kHourV3x{-1,          kJuly1,      0,
                             999999999,   4294967295u, 123456789,
                             4294967295u, 0,           std::numeric_limits<float>::quiet_NaN()};
// 123456 prints as 12345.6; 10, 20, 30 as 1.0, 2.0, 3.0; 1234 and 5 as 1.234 and 0.005;
// TempPress(1, 262143) as -43.14 and 26.2143.
const DayRecordV3x kDayV3x{7, kJuly1, 123456, 10, 20, 30, 1234, 5, TempPress(1, 262143)};

// With ',' only the decimal marks change: "1E8", "NAN", the '/' of dates and all column widths
// stay the same.
INSTANTIATE_TEST_SUITE_P(
    Kinds, RecordLine,
    testing::Values(
        LineCase{"HourV4x", kinds::kHour, RecordBytes(kHourV4x, 4321), '.',
                 "5      ; 01/07/26 12:45:00 ; 0.1        ; 2.2        ; 33.3       ; 444.4      ; "
                 "5555.5     ; 20.00  ; 0.1013 ; 0.997654 ; "},
        LineCase{"HourV4xComma", kinds::kHour, RecordBytes(kHourV4x, 4321), ',',
                 "5      ; 01/07/26 12:45:00 ; 0,1        ; 2,2        ; 33,3       ; 444,4      ; "
                 "5555,5     ; 20,00  ; 0,1013 ; 0,997654 ; "},
        LineCase{"DayV3x", kinds::kDay305, RecordBytes(kDayV3x), '.',
                 "7      ; 01/07/26 11:45:00 ; 12345.6    ; 1.0        ; 2.0        ; 3.0        ; "
                 "1.234      ; 0.005      ; -43.14 ; 26.2143 ; "},
        LineCase{"HourV3x", kinds::kHour305, RecordBytes(kHourV3x), '.',
                 "-1     ; 01/07/26 11:45:00 ; 0.0        ; 1E8        ; 4.2949673E8 ; "
                 "123456.790 ; 4294967.300 ; -273.15 ; 0.0000 ; NAN ; "},
        LineCase{"HourV3xComma", kinds::kHour305, RecordBytes(kHourV3x), ',',
                 "-1     ; 01/07/26 11:45:00 ; 0,0        ; 1E8        ; 4,2949673E8 ; "
                 "123456,790 ; 4294967,300 ; -273,15 ; 0,0000 ; NAN ; "}));

// The v3x layouts by hand: fields where the tables put them, the rest filled.
TEST(RecordLine, V3xFieldsAtTheirOffsets) {
  // 58 bytes: time at 0, values from 8, packed word at 32 and count at 54; 0xEE elsewhere and
  // serial 99 change nothing, so the line equals the DayV3x case.
  std::vector<uint8_t> day(58, 0xEE);
  const uint32_t dayWords[][2] = {{0, kJuly1}, {8, 123456}, {12, 10}, {16, 20},
                                  {20, 30},    {24, 1234},  {28, 5},  {32, TempPress(1, 262143)},
                                  {54, 7}};
  for (const auto& w : dayWords) Put32(day, w[0], w[1]);
  EXPECT_EQ(Decode(kinds::kDay305, day, Context(99)),
            "7      ; 01/07/26 11:45:00 ; 12345.6    ; 1.0        ; 2.0        ; 3.0        ; "
            "1.234      ; 0.005      ; -43.14 ; 26.2143 ; ");

  // 36 bytes: count at 32 and compressibility at 28; 4444 and 55 at 16 and 20 print divided by a
  // thousand as 4.444 and 0.055.
  std::vector<uint8_t> hour(36, 0xEE);
  const uint32_t hourWords[][2] = {{0, kJuly1},      {4, 1},           {8, 22},
                                   {12, 333},        {16, 4444},       {20, 55},
                                   {24, 0x62AC03F5}, {28, Bits(0.5f)}, {32, 12}};
  for (const auto& w : hourWords) Put32(hour, w[0], w[1]);
  EXPECT_EQ(Decode(kinds::kHour305, hour, Context(99)),
            "12     ; 01/07/26 11:45:00 ; 0.1        ; 2.2        ; 33.3       ; 4.444      ; "
            "0.055      ; 20.00  ; 0.1013 ; 0.500000 ; ");
}

TEST(RecordLine, UnreadBytesPlayNoPart) {
  HourRecordV4x hour = kHourV4x;
  const std::string plain = Decode(kinds::kHour, RecordBytes(hour, 4321), Context(4321));
  // Only the fill byte changes, and the line must not.
  hour.fill = 0xFF;
  EXPECT_EQ(Decode(kinds::kHour, RecordBytes(hour, 4321), Context(4321)), plain);
  DayRecordV3x day = kDayV3x;
  const std::string dayPlain = Decode(kinds::kDay305, RecordBytes(day), Context(4321));
  day.fill = 0xFF;
  EXPECT_EQ(Decode(kinds::kDay305, RecordBytes(day), Context(4321)), dayPlain);
}

class SingleFileLine : public testing::Test {
 protected:
  std::string Line(uint32_t kind, const std::vector<uint8_t>& bytes,
                   const std::string& name) {
    // Serial 1234 and typeExport 1, the single-file export type; only the device name varies per
    // call.
    DecodeContext ctx = Context(1234, 1);
    ctx.DeviceName = name;
    return Decode(kind, bytes, ctx);
  }
  const std::string name_ = W("Котельная 1");
  // Date and time stand in separate columns, the date as yyyy/mm/dd.
  const std::string tail_ = " ; 2026/07/01 ; 11:45:00 ; ";
};

TEST_F(SingleFileLine, EachKindPrintsSerialNameDateTimeAndVcGlobal) {
  // The serial is padded to seven characters and the name followed by blanks up to the name
  // column's width of 50.
  const std::string head = "1234   ; " + name_ + Blanks(39);
  // Each kind prints its VC_GLOBAL value: 100 in the v4x day becomes 10.0, 333 in the v4x hour
  // 33.3, 4444 in the v3x hour 444.4.
  EXPECT_EQ(Line(kinds::kDay, RecordBytes(DayRecordV4x{17, kJuly1, 1, 2, 100, 4, 5}, 1234), name_),
            head + tail_ + "10.0       ; ");
  EXPECT_EQ(Line(kinds::kHour, RecordBytes(HourRecordV4x{17, kJuly1, 1, 2, 333, 4, 5}, 1234), name_),
            head + tail_ + "33.3       ; ");
  EXPECT_EQ(Line(kinds::kHour305, RecordBytes(HourRecordV3x{17, kJuly1, 1, 2, 4444, 4, 5}), name_),
            head + tail_ + "444.4      ; ");
  // The v3x day record has no VC_GLOBAL: the dash text stands for it.
  EXPECT_EQ(Line(kinds::kDay305, RecordBytes(kDayV3x), name_), head + tail_ + " -------  ; ");
}

// A name over 50 characters is kept whole and pushes the later columns right; exactly 50 gets no
// padding; an empty name becomes 50 blanks.
TEST_F(SingleFileLine, LongNameKeptWholeAndEmptyNameIsFiftyBlanks) {
  const std::vector<uint8_t> bytes = RecordBytes(DayRecordV4x{1, kJuly1, 0, 0, 5}, 1234);
  const std::string longName = W("Газорегуляторный пункт номер 17, улица Промышленная, дом 3А");
  EXPECT_EQ(longName.size(), 59u);
  EXPECT_EQ(Line(kinds::kDay, bytes, longName), "1234   ; " + longName + tail_ + "0.5        ; ");
  EXPECT_EQ(Line(kinds::kDay, bytes, ""), "1234   ; " + Blanks(50) + tail_ + "0.5        ; ");
  const std::string fifty(50, 'N');
  EXPECT_EQ(Line(kinds::kDay, bytes, fifty), "1234   ; " + fifty + tail_ + "0.5        ; ");
}

TEST_F(SingleFileLine, PlaceholderTimestamps) {
  // A zero timestamp splits into dash placeholders for the date and time columns.
  EXPECT_EQ(Line(kinds::kDay305, RecordBytes(DayRecordV3x{}), ""),
            "1234   ; " + Blanks(50) + " ; --/--/-- ; --:--:-- ;  -------  ; ");
}

// The date filter of every kind: both ends included, compared unsigned.
struct RangeCase {
  uint32_t start, end, ts;
  bool written;
};

class DateFilter : public testing::TestWithParam<RangeCase> {};

TEST_P(DateFilter, EveryDecoder) {
  const RangeCase& c = GetParam();
  // A negative serial keys the v4x records, so the filter must act on descrambled times.
  DecodeContext ctx = Context(-559038737);  // 0xDEADBEEF
  ctx.range = DateRange{c.start, c.end};
  const int32_t serial = ctx.SerialDevice;
  struct Kind {
    const char* name;
    uint32_t kind;
    std::vector<uint8_t> bytes;
  };
  // Only the time is set; the remaining fields are left at their defaults, since the filter looks
  // at nothing else.
  const Kind table[] = {
      {"Day", kinds::kDay, RecordBytes(DayRecordV4x{.time = c.ts}, serial)},
      {"Hour", kinds::kHour, RecordBytes(HourRecordV4x{.time = c.ts}, serial)},
      {"Error", kinds::kError, RecordBytes(ErrorRecordV4x{.time = c.ts}, serial)},
      {"Edit", kinds::kEdit, RecordBytes(EditRecordV4x{.time = c.ts}, serial)},
      {"Day_305", kinds::kDay305, RecordBytes(DayRecordV3x{.time = c.ts})},
      {"Hour_305", kinds::kHour305, RecordBytes(HourRecordV3x{.time = c.ts})},
      {"Error_305", kinds::kError305, RecordBytes(ErrorRecordV3x{.time = c.ts})},
      {"Edit_305", kinds::kEdit305, RecordBytes(EditRecordV3x{.time = c.ts})},
  };
  for (const Kind& kind : table) {
    std::vector<uint8_t> bytes = kind.bytes;
    std::string line;
    // The return value tells whether the record passed the date filter and a line was written.
    EXPECT_EQ(RecordBytesLine(kind.kind, bytes.data(), ctx, line), c.written) << kind.name;
  }
}

// The 0x7FFFFFFF case shows the unsigned compare: as signed, the start 0x80000000 would be
// negative and the record would pass. Range {5, 5} holds exactly one second.
INSTANTIATE_TEST_SUITE_P(Bounds, DateFilter,
                         testing::Values(RangeCase{836000000, 836999999, 836000000, true},
                                         RangeCase{836000000, 836999999, 836999999, true},
                                         RangeCase{836000000, 836999999, 835999999, false},
                                         RangeCase{836000000, 836999999, 837000000, false},
                                         RangeCase{836000000, 836999999, 0, false},
                                         RangeCase{836000000, 836999999, 0xFFFFFFFF, false},
                                         RangeCase{0, 0xFFFFFFFF, 0, true},
                                         RangeCase{0, 0xFFFFFFFF, 0xFFFFFFFF, true},
                                         RangeCase{0x80000000, 0xFFFFFFFF, 0x7FFFFFFF, false},
                                         RangeCase{0x80000000, 0xFFFFFFFF, 0x80000000, true},
                                         RangeCase{5, 5, 5, true}));

}  // namespace
}  // namespace k19
