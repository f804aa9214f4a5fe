/*
 * Checks the settings-file storage of unit addresses for each window kind. Each kind has its own
 * sections, so the first read writes the default address, and writing one kind's address leaves
 * the other kind's alone. Unit names and memos live in a per-unit section whose name also depends
 * on the kind. stored() reads raw values to show what was actually written.
 */
#include "monitor/core/UnitAddressSettings.h"

#include <gtest/gtest.h>

#include "settings/IniFileMdl.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/TempFolders.h"

namespace {

QString stored(const QString& section, const QString& key) {
    // Note the order: getIniValue takes the key first and the section second.
    return settings::getIniValue(key, section, settings::iniFilePath());
}

TEST(UnitAddressSettings, EachWindowKindKeepsItsOwnLastAddress) {
    testsupport::TempFolders folders;
    struct Case {
        const char* name;
        const monitor::UnitSections& sections;
        const char* addressSection;
        const char* unitSection;
    };
    // Counter sections carry a "(CT)" prefix, both for the address section and for per-unit
    // sections.
    const Case cases[] = {
        {"analog", monitor::kAnalogSections, "IP_ADDRESS", "127.0.0.2"},
        {"counter", monitor::kCounterSections, "(CT)IP_ADDRESS", "(CT)127.0.0.2"},
    };
    for (const Case& c : cases) {
        // First start: the default unit, written down.
        const monitor::AddressFields fresh = monitor::readLastAddress(c.sections);
        EXPECT_EQ(monitor::joinAddress(fresh), "192.168.251.1") << c.name;
        EXPECT_EQ(stored(c.addressSection, "Addr4"), "1") << c.name;
        monitor::writeLastAddress(c.sections, {"127", "0", "0", "2"});
        EXPECT_EQ(stored(c.addressSection, "Addr1"), "127") << c.name;
        EXPECT_EQ(c.sections.unitSection("127.0.0.2"), c.unitSection) << c.name;
    }
    // Neither kind overwrote the other's address.
    EXPECT_EQ(monitor::joinAddress(monitor::readLastAddress(monitor::kAnalogSections)),
              "127.0.0.2");
    EXPECT_EQ(monitor::joinAddress(monitor::readLastAddress(monitor::kCounterSections)),
              "127.0.0.2");
}

TEST(UnitAddressSettings, UnitNameAndMemos) {
    testsupport::TempFolders folders;
    const QString section = monitor::kCounterSections.unitSection("127.0.5.5");
    EXPECT_EQ(monitor::readUnitName(section), "---");
    EXPECT_EQ(monitor::readMemo(section, 1), "");
    monitor::writeUnitName(section, "KVX-1");
    ASSERT_TRUE(monitor::writeMemo(section, 1, "上\r\n下").ok());
    EXPECT_EQ(monitor::readUnitName(section), "KVX-1");
    EXPECT_EQ(monitor::readMemo(section, 1), "上\r\n下");
    // A memo with CRLF is stored and read back unchanged under the key Text_Memo_Ch(1).
    EXPECT_EQ(stored(section, "Text_Memo_Ch(1)"), "上\r\n下");
    // The analog section for the same address is a different, empty section, so it gives the
    // default "---".
    EXPECT_EQ(monitor::readUnitName("127.0.5.5"), "---");  // the analog unit is another section
}

}  // namespace
