// INI files: the integer, boolean and text rules of the profile API, and files
// written key by key in order, Windows-1251 bytes untouched.
#include "platform/ini_file.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/cp1251.h"
#include "platform/scratch_dir.h"

namespace k19 {
namespace {

class IniFileTest : public ::testing::Test {
 protected:
  // An INI file holding one key "K" of section "S" with the given value text.
  IniFile WithValue(const std::string& value) {
    dir_.WriteNative("t.ini", "[S]\r\nK=" + value + "\r\n");
    return IniFile(dir_.path() + "t.ini");
  }
  testing::ScratchDir dir_;
};

struct IntegerRow {
  const char* text;
  int32_t expected;  // with default 99
};

TEST_F(IniFileTest, IntegerForms) {
  const IntegerRow rows[] = {
      {"12", 12},
      {"  -7", -7},
      {"+5", 5},
      {"0x1A", 26},
      {"0X1a", 26},
      {"$ff", 255},
      {"$FFFFFFFF", -1},
      {"0x80000000", INT32_MIN},
      {"2147483647", 2147483647},
      {"-2147483648", INT32_MIN},
      {"2147483648", 99},
      {"0x100000000", 99},
      {"12abc", 99},
      {"abc", 99},
      {"", 99},
      {"0x", 99},
      {"$", 99},
      {"1.5", 99},
      {"- 3", 99},
      {"0xG1", 99},
      {"007", 7},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.text);
    EXPECT_EQ(WithValue(row.text).ReadInteger("S", "K", 99), row.expected);
  }
}

TEST_F(IniFileTest, MissingKeySectionOrFileGivesTheDefault) {
  IniFile ini = WithValue("5");
  EXPECT_EQ(ini.ReadInteger("S", "Other", -3), -3);
  EXPECT_EQ(ini.ReadInteger("Other", "K", 8), 8);
  EXPECT_EQ(ini.ReadString("S", "Other", "def"), "def");
  IniFile none(dir_.path() + "none.ini");
  EXPECT_EQ(none.ReadInteger("S", "K", 4), 4);
  EXPECT_EQ(none.ReadString("S", "K", "x"), "x");
  EXPECT_TRUE(none.ReadBool("S", "K", true));
}

struct BoolRow {
  const char* text;
  bool whenDefaultFalse;
  bool whenDefaultTrue;
};

TEST_F(IniFileTest, BooleansAreIntegersNotZeroIsTrue) {
  const BoolRow rows[] = {
      {"1", true, true},    {"0", false, false},  {"5", true, true},     {"-1", true, true},
      {"$0", false, false}, {"yes", false, true}, {"true", false, true}, {"", false, true},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.text);
    EXPECT_EQ(WithValue(row.text).ReadBool("S", "K", false), row.whenDefaultFalse);
    EXPECT_EQ(WithValue(row.text).ReadBool("S", "K", true), row.whenDefaultTrue);
  }
}

TEST_F(IniFileTest, TextValues) {
  EXPECT_EQ(WithValue("").ReadString("S", "K", "def"), "");  // present but empty
  EXPECT_EQ(WithValue("C:\\Base\\Net").ReadString("S", "K", ""), "C:\\Base\\Net");
  EXPECT_EQ(WithValue("\"quoted text\"").ReadString("S", "K", ""), "quoted text");
  EXPECT_EQ(WithValue("'single'").ReadString("S", "K", ""), "single");
  EXPECT_EQ(WithValue("\"half").ReadString("S", "K", ""), "\"half");
  EXPECT_EQ(WithValue("  padded  ").ReadString("S", "K", ""), "padded");
}

// A text written and read again is the same text; those that reading would
// trim or unquote are written inside quotation marks, the rest bare.
TEST_F(IniFileTest, WrittenTextsReadBackAsTheyWere) {
  struct Row {
    const char* text;
    const char* line;
  };
  const Row rows[] = {
      {"/home/op/", "K=/home/op/"},
      {"", "K="},
      {"in side", "K=in side"},
      {"\"half", "K=\"half"},
      {"C:\\K19Net\\\t", "K=\"C:\\K19Net\\\t\""},
      {" lead", "K=\" lead\""},
      {"trail ", "K=\"trail \""},
      {"\"quoted\"", "K=\"\"quoted\"\""},
      {"'single'", "K=\"'single'\""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.text);
    {
      IniFile ini(dir_.path() + "w.ini");
      ini.WriteString("S", "K", row.text);
    }
    EXPECT_EQ(dir_.ReadNative("w.ini"), std::string("[S]\n") + row.line + "\n");
    EXPECT_EQ(IniFile(dir_.path() + "w.ini").ReadString("S", "K", "def"), row.text);
    std::filesystem::remove(dir_.path() + "w.ini");
  }
}

TEST_F(IniFileTest, KeysAndSectionsMatchWhateverTheirCase) {
  dir_.WriteNative("t.ini", "[DeviceInfo]\nSerialDevice=77\n");
  IniFile ini(dir_.path() + "t.ini");
  EXPECT_EQ(ini.ReadInteger("deviceinfo", "SERIALDEVICE", 0), 77);
}

TEST_F(IniFileTest, FileNameMatchesWhateverItsCase) {
  dir_.WriteNative("DeviceReestr.ini", "[DeviceInfo]\nTypeDevice=5\n");
  IniFile ini(dir_.path() + "DEVICEREESTR.INI");
  EXPECT_EQ(ini.ReadInteger("DeviceInfo", "TypeDevice", 0), 5);
}

TEST_F(IniFileTest, FirstWriteCreatesTheFileAndKeysKeepTheirOrder) {
  const std::string path = dir_.path() + "Export.ini";
  IniFile ini(path);
  EXPECT_FALSE(std::filesystem::exists(path));  // reading alone creates nothing
  ini.WriteInteger("Main", "Left", 50);
  EXPECT_EQ(dir_.ReadNative("Export.ini"), "[Main]\nLeft=50\n");
  ini.WriteInteger("Main", "Top", -20);
  ini.WriteString("Main", "DIR_BASE", "/home/op/");
  ini.WriteBool("Main", "Sound", true);
  ini.WriteBool("Main", "LogSave", false);
  ini.WriteInteger("Main", "Left", 7);  // rewriting keeps the key's place
  EXPECT_EQ(dir_.ReadNative("Export.ini"),
            "[Main]\nLeft=7\nTop=-20\nDIR_BASE=/home/op/\nSound=1\nLogSave=0\n");
}

TEST_F(IniFileTest, Windows1251BytesPassUnchanged) {
  const std::string section = W("Данные №1");
  const std::string value = W("ООО «Газ» Ёлкино");
  {
    IniFile ini(dir_.path() + "cp.ini");
    ini.WriteString(section, "NameID", value);
  }
  EXPECT_EQ(dir_.ReadNative("cp.ini"), "[" + section + "]\nNameID=" + value + "\n");
  EXPECT_EQ(IniFile(dir_.path() + "cp.ini").ReadString(section, "NameID", ""), value);
}

TEST_F(IniFileTest, WritesKeepWhatWasInTheFile) {
  dir_.WriteNative("t.ini", "[A]\nx=1\n[B]\ny=2\n");
  IniFile(dir_.path() + "t.ini").WriteInteger("A", "z", 3);
  IniFile again(dir_.path() + "t.ini");
  EXPECT_EQ(again.ReadInteger("A", "x", 0), 1);
  EXPECT_EQ(again.ReadInteger("B", "y", 0), 2);
  EXPECT_EQ(again.ReadInteger("A", "z", 0), 3);
}

}  // namespace
}  // namespace k19
