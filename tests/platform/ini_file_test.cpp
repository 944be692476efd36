// INI files: the integer, boolean and text rules of the profile API, and files
// written key by key in order, Windows-1251 bytes untouched.
#include "platform/ini_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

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

// The file keeps one entry a line and its texts end at NUL: a CR, LF or NUL
// in a value would read back as another value, or as keys and sections of
// its own ("/x/o\n[Database]\nLoadDatabase=1" adds a section). Such a write
// is refused and leaves the file as it was; every other control character
// reads back as written, at either end of a text or inside it.
TEST_F(IniFileTest, ControlCharactersReadBackOrAreRefused) {
  const std::string before = "[S]\nK=before\n";
  std::vector<int> codes = {0x7F};
  for (int code = 0x00; code <= 0x1F; ++code) codes.push_back(code);
  for (int code : codes) {
    const std::string c(1, static_cast<char>(code));
    const bool refused = code == 0x00 || code == 0x0A || code == 0x0D;
    SCOPED_TRACE("control character " + std::to_string(code));
    for (const std::string& text : {c, "a" + c + "b", c + "/srv/k19/" + c}) {
      dir_.WriteNative("c.ini", before);
      EXPECT_EQ(IniFile(dir_.path() + "c.ini").WriteString("S", "K", text), !refused);
      if (refused) {
        EXPECT_EQ(dir_.ReadNative("c.ini"), before);
      } else {
        EXPECT_EQ(IniFile(dir_.path() + "c.ini").ReadString("S", "K", "def"), text);
      }
    }
  }
}

// Sections and keys are the program's own names, yet the same rule holds for
// them: the entry is refused and the file stays as it was.
TEST_F(IniFileTest, SectionsAndKeysWithALineBreakOrNulAreRefused) {
  const std::string before = "[S]\nK=before\n";
  const std::string nul("a\0b", 3);
  struct Row {
    const char* name;
    std::string section, key;
  };
  const Row rows[] = {
      {"LF in the section", "S\n[Database]", "K"},
      {"CR in the section", "S\r", "K"},
      {"NUL in the section", nul, "K"},
      {"LF in the key", "S", "K\nLoadDatabase"},
      {"CR in the key", "S", "\rK"},
      {"NUL in the key", "S", nul},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    dir_.WriteNative("n.ini", before);
    IniFile ini(dir_.path() + "n.ini");
    EXPECT_FALSE(ini.WriteString(row.section, row.key, "1"));
    EXPECT_FALSE(ini.WriteInteger(row.section, row.key, 1));
    EXPECT_FALSE(ini.WriteBool(row.section, row.key, true));
    EXPECT_EQ(dir_.ReadNative("n.ini"), before);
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
