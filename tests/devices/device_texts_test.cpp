// The base's own texts follow the language passed: the scan's messages and the
// name shown for a module without a user identifier.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "devices/device_base.h"
#include "platform/cp1251.h"
#include "platform/memory_file_system.h"

namespace k19 {
namespace {

// The same base is scanned in each language. Labels and messages are Windows-1251 text, converted
// to UTF-8 here to compare with the expected strings.
TEST(DeviceTexts, TheScanSpeaksTheLanguagePassed) {
  struct Case {
    Language language;
    const char* label;    // UTF-8
    const char* message;  // UTF-8
  };
  // There are three blanks after the marker because the no-NameID text itself begins with one. The
  // date column is blank because this K19Reestr.ini has no date.
  const Case cases[] = {
      {Language::English,
       "[ COM  ] K19 № 77     [                   ] #0   NameID identifier not set №77#0",
       " a control character in the name - passed over /b/net/a?b/"},
      {Language::Russian,
       "[ COM  ] K19 № 77     [                   ] #0   не установлен идентификатор NameID №77#0",
       " управляющий символ в имени - пропущено /b/net/a?b/"},
      {Language::Ukrainian,
       "[ COM  ] K19 № 77     [                   ] #0   не встановлено ідентифікатор NameID №77#0",
       " керуючий символ у назві - пропущено /b/net/a?b/"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(LanguageName(c.language));
    MemoryFileSystem fs;
    // An empty PathBazaLoger leaves only the network base to scan.
    fs.AddFile("/b/NetQV.ini", "[Adjustments Main]\r\nPathBazaNet=/b/net\r\nPathBazaLoger=\r\n");
    fs.AddFile("/b/net/dev/K19Reestr.ini",
               "[DeviceInfo]\r\nSerialDevice=77\r\nTypeDevice=1793\r\n[UserInfo]\r\nNameID=\r\n");
    // The name is split into two literals so that "b" is not read as part of the hex escape. The
    // control byte shows as '?' in the message.
    fs.AddDirectory(
        "/b/net/a\x01"
        "b");
    auto table = std::make_unique<DeviceTable>();
    CurrentDevice device;

    const ScanResult scan =
        RebuildDeviceTable(fs, "/b/NetQV.ini", ExportType::SingleFile, *table, device, c.language);

    ASSERT_EQ(scan.addedLabels.size(), 1u);
    EXPECT_EQ(Cp1251ToUtf8(scan.addedLabels[0]), c.label);
    ASSERT_EQ(scan.messages.size(), 1u);
    EXPECT_EQ(Cp1251ToUtf8(scan.messages[0]), c.message);
  }
}

}  // namespace
}  // namespace k19
