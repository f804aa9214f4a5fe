/*
 * Tests where the settings file lives and how values are read, written and deleted in it.
 * getIniValue answers "ERROR" for a missing key and also stores "ERROR" under it, so a first read
 * creates the file. Reads through the settings functions are compared with the raw file as read by
 * platform::ProfileFile. iniFilePath() depends on the application folders that TempFolders or
 * setAppFolders set up, so each test takes its folders before asking for the path.
 */
#include "settings/IniFileMdl.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>

#include "platform/ProfileFile.h"
#include "tests/support/TempFolders.h"

namespace {

using settings::getIniValue;
using settings::writePrivateProfileString;

// folders is declared before ini, so the temporary folders exist when ini is initialised from
// iniFilePath().
class IniFileMdlTest : public ::testing::Test {
  protected:
    testsupport::TempFolders folders;
    QString ini = settings::iniFilePath();
    // Reads the raw stored value without getIniValue's defaulting. std::nullopt means the key is
    // absent, and "ERROR" means that text is really stored.
    std::optional<QString> stored(const QString& section, const QString& key) const {
        return platform::ProfileFile(ini).read(section, key);
    }
};

TEST_F(IniFileMdlTest, FileLivesInProgramFolder) {
    EXPECT_EQ(ini, folders.program() + "/INI_FILE.ini");
}

// Where the file goes for a copied program folder and for an installed program.
TEST(IniFileLocation, BesideTheProgramOrInTheUsersConfiguration) {
    enum class Expect { Beside, Config };
    struct Case {
        const char* name;
        bool installedFolder;  // the program runs from the folder a package installs it to
        bool readOnlyFolder;
        bool fileAlreadyBeside;
        Expect expected;
    };
    // The file goes beside the program for a copied, writable folder, or whenever a file is
    // already there. An installed or read-only folder without a file sends it to PlotKorvexData
    // under the config folder.
    const Case cases[] = {
        {"copied folder, writable", false, false, false, Expect::Beside},
        {"copied folder holding a file", false, false, true, Expect::Beside},
        {"installed folder", true, false, false, Expect::Config},
        {"installed folder holding a file", true, false, true, Expect::Beside},
        {"read-only folder", false, true, false, Expect::Config},
        {"read-only folder holding a file", false, true, true, Expect::Beside},
    };
    for (const Case& c : cases) {
        // Root ignores the owner write bit, so the read-only cases could not hold and are skipped.
        if (c.readOnlyFolder && ::geteuid() == 0) continue;  // root writes read-only folders
        testsupport::TempFolders fresh;
        const QString beside = fresh.program() + "/INI_FILE.ini";
        // Writing a key first makes a file already exist beside the program.
        if (c.fileAlreadyBeside) writePrivateProfileString("S", "k", QStringLiteral("1"), beside);
        platform::AppFolders folders = platform::appFolders();
        if (c.installedFolder) folders.installedPrograms = fresh.program();
        platform::setAppFolders(folders);
        // The folder's permissions are saved so the loop can restore them once the case is
        // checked.
        QFile::Permissions permissions = QFile::permissions(fresh.program());
        if (c.readOnlyFolder) {
            // The owner may only read and enter the folder, not write to it.
            QFile::setPermissions(fresh.program(), QFile::ReadOwner | QFile::ExeOwner);
        }

        const QString file = settings::iniFilePath();
        const QString expected =
            c.expected == Expect::Beside ? beside : fresh.config() + "/PlotKorvexData/INI_FILE.ini";
        EXPECT_EQ(file, expected) << c.name;
        // First use creates the file with the same format and the same "ERROR" convention.
        EXPECT_EQ(getIniValue("Addr1", "IP_ADDRESS", file), "ERROR") << c.name;
        EXPECT_EQ(platform::ProfileFile(expected).read("IP_ADDRESS", "Addr1"),
                  QStringLiteral("ERROR"))
            << c.name;
        // In a Config case, no file may be left beside the program.
        EXPECT_EQ(QFileInfo::exists(beside), c.expected == Expect::Beside) << c.name;
        QFile::setPermissions(fresh.program(), permissions);
    }
}

TEST_F(IniFileMdlTest, FirstReadCreatesFileWithError) {
    EXPECT_EQ(getIniValue("Addr1", "IP_ADDRESS", ini), "ERROR");
    EXPECT_EQ(stored("IP_ADDRESS", "Addr1"), QStringLiteral("ERROR"));
}

TEST_F(IniFileMdlTest, ReadWriteDeleteSemantics) {
    struct Case {
        const char* name;
        std::function<void(const QString&)> prepare;
        const char* readKey;
        const char* readSection;
        QString expected;
    };
    const QString path = QStringLiteral("/home/user/Documents/Korvexアラートフォルダ/");
    const QString memo = QStringLiteral("一行目\r\n二行目");
    const QString longValue(300, u'a');
    // Key names match regardless of case (OutPut against Output). A stored "ERROR" reads the same
    // as a missing key, while an empty value reads as empty. The analog and "(CT)" sections stay
    // separate. A 300-character value and a value with line breaks both read back unchanged.
    const Case cases[] = {
        {"key names ignore case",
         [&](const QString& f) {
             writePrivateProfileString("10.1.1.1", "Ch0CSVOutputDir", path, f);
         },
         "Ch0CSVOutPutDir", "10.1.1.1", path},
        {"stored ERROR reads as missing",
         [](const QString& f) { writePrivateProfileString("S", "k", QStringLiteral("ERROR"), f); },
         "k", "S", "ERROR"},
        {"empty value is not ERROR",
         [](const QString& f) { writePrivateProfileString("S", "k", QString(), f); }, "k", "S", ""},
        {"deleted key reads ERROR",
         [](const QString& f) {
             writePrivateProfileString("S", "k", QStringLiteral("1"), f);
             settings::deleteIniKey("S", "k", f);
         },
         "k", "S", "ERROR"},
        {"analog and counter sections are apart",
         [](const QString& f) {
             writePrivateProfileString("192.168.251.1", "UnitName", QStringLiteral("A"), f);
             writePrivateProfileString("(CT)192.168.251.1", "UnitName", QStringLiteral("C"), f);
         },
         "UnitName", "(CT)192.168.251.1", "C"},
        {"300 characters read back whole",
         [&](const QString& f) { writePrivateProfileString("S", "k", longValue, f); }, "k", "S",
         longValue},
        {"memo with line breaks reads back equal",
         [&](const QString& f) { writePrivateProfileString("S", "Text_Memo_Ch(0)", memo, f); },
         "Text_Memo_Ch(0)", "S", memo},
    };
    for (const Case& c : cases) {
        // Each case gets fresh folders, so it starts with no file.
        testsupport::TempFolders fresh;
        const QString file = settings::iniFilePath();
        c.prepare(file);
        EXPECT_EQ(getIniValue(c.readKey, c.readSection, file), c.expected) << c.name;
    }
}

TEST_F(IniFileMdlTest, DeletedKeyIsStoredAgainAsErrorOnRead) {
    writePrivateProfileString("S", "k", QStringLiteral("1"), ini);
    settings::deleteIniKey("S", "k", ini);
    // deleteIniKey really removes the key. The next read then stores "ERROR" again.
    EXPECT_EQ(stored("S", "k"), std::nullopt);
    EXPECT_EQ(getIniValue("k", "S", ini), "ERROR");
    EXPECT_EQ(stored("S", "k"), QStringLiteral("ERROR"));
}

TEST_F(IniFileMdlTest, SameKeyInBothUnitSectionsHoldsTwoValues) {
    writePrivateProfileString("192.168.251.1", "Check_Log_Ch(0)", QStringLiteral("1"), ini);
    writePrivateProfileString("(CT)192.168.251.1", "Check_Log_Ch(0)", QStringLiteral("0"), ini);
    EXPECT_EQ(getIniValue("Check_Log_Ch(0)", "192.168.251.1", ini), "1");
    EXPECT_EQ(getIniValue("Check_Log_Ch(0)", "(CT)192.168.251.1", ini), "0");
}

TEST_F(IniFileMdlTest, FailedWriteIsReportedAndReadStillAnswers) {
    // A path inside a missing folder makes the write return false. A read of the same path still
    // answers "ERROR" instead of failing.
    const QString nowhere = folders.root() + "/missing/INI_FILE.ini";
    EXPECT_FALSE(writePrivateProfileString("S", "k", QStringLiteral("1"), nowhere));
    EXPECT_EQ(getIniValue("k", "S", nowhere), "ERROR");
}

}  // namespace
