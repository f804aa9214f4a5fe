#include "platform/ProfileFile.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <functional>

#include "platform/Cp932.h"
#include "tests/support/FullDisk.h"
#include "tests/support/QtPrinters.h"

namespace {

QByteArray readBytes(const QString& path) {
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
    return f.readAll();
}

void writeBytes(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

QByteArray cp932(const QString& text) {
    return platform::toCp932(text);
}

class ProfileFileTest : public ::testing::Test {
  protected:
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("INI_FILE.ini"));
    platform::ProfileFile file{path};
};

TEST_F(ProfileFileTest, WritesCp932WithCrLfByteExact) {
    ASSERT_TRUE(file.write("192.168.251.1", "UnitName", QStringLiteral("入力0")).ok());
    ASSERT_TRUE(file.write("192.168.251.1", "Text_Memo_Ch(0)", QStringLiteral("データ～")).ok());
    ASSERT_TRUE(file.write("IP_ADDRESS", "Addr1", "192").ok());
    ASSERT_TRUE(file.write("192.168.251.1", "UnitName", QStringLiteral("設定")).ok());

    const QByteArray expected = QByteArray("[192.168.251.1]\r\nUnitName=") +
                                QByteArray::fromHex("90dd92e8") +
                                "\r\nText_Memo_Ch(0)=" + QByteArray::fromHex("8366815b835e8160") +
                                "\r\n[IP_ADDRESS]\r\nAddr1=192\r\n";
    EXPECT_EQ(readBytes(path), expected);
}

// Each value as the Windows tool (or a person with an editor) may have left it, read as a
// Windows profile reader reads it: blanks and tabs around it dropped, one pair of enclosing
// quotes removed, no escapes.
TEST_F(ProfileFileTest, ReadsFileWrittenByWindowsTool) {
    writeBytes(path,
               "; written elsewhere\r\n[IP_Address]\r\n Addr1 = 10 \r\n\r\n"
               "[192.168.251.1]\r\nCh0CSVOutputDir=C:\\" +
                   cp932(QStringLiteral("アラート")) +
                   "\\\r\nUnitName=" + cp932(QStringLiteral("入力0")) +
                   "\r\n"
                   "Folder=\"C:\\data\\new\"\r\n"
                   "QuotedDrive=\"C:\\new\"\r\n"
                   "Share=\"\\\\server\\share\\\"\r\n"
                   "Unquoted=C:\\new\\table\r\n"
                   "Single='quoted'\r\n"
                   "Inner=\"a\"b\"\r\n"
                   "Open=\"unbalanced\r\n"
                   "Mixed=\"a'\r\n"
                   "Empty=\"\"\r\n"
                   "Lone=\"\r\n"
                   "Tabs=\t 12 \t\r\n"
                   "Wide=" +
                   cp932(QStringLiteral("　全角　")) +
                   "\r\n"
                   "WideQuoted=\"" +
                   cp932(QStringLiteral("　全角　")) +
                   "\"\r\n"
                   "Backslashes=\"a\\qb\\u12\"\r\n"
                   "LfOnly=x\n"
                   "Last=end");

    struct Case {
        const char* section;
        const char* key;
        std::optional<QString> expected;
    };
    const Case cases[] = {
        {"IP_ADDRESS", "addr1", QStringLiteral("10")},
        {"192.168.251.1", "Ch0CSVOutPutDir", QStringLiteral("C:\\アラート\\")},
        {"192.168.251.1", "UNITNAME", QStringLiteral("入力0")},
        {"192.168.251.1", "Folder", QStringLiteral("C:\\data\\new")},
        {"192.168.251.1", "QuotedDrive", QStringLiteral("C:\\new")},
        {"192.168.251.1", "Share", QStringLiteral("\\\\server\\share\\")},
        {"192.168.251.1", "Unquoted", QStringLiteral("C:\\new\\table")},
        {"192.168.251.1", "Single", QStringLiteral("quoted")},
        {"192.168.251.1", "Inner", QStringLiteral("a\"b")},
        {"192.168.251.1", "Open", QStringLiteral("\"unbalanced")},
        {"192.168.251.1", "Mixed", QStringLiteral("\"a'")},
        {"192.168.251.1", "Empty", QString()},
        {"192.168.251.1", "Lone", QStringLiteral("\"")},
        {"192.168.251.1", "Tabs", QStringLiteral("12")},
        {"192.168.251.1", "Wide", QStringLiteral("　全角　")},
        {"192.168.251.1", "WideQuoted", QStringLiteral("　全角　")},
        {"192.168.251.1", "Backslashes", QStringLiteral("a\\qb\\u12")},
        {"192.168.251.1", "LfOnly", QStringLiteral("x")},
        {"192.168.251.1", "Last", QStringLiteral("end")},
        {"192.168.251.1", "Addr1", std::nullopt},
        {"missing", "UnitName", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(file.read(c.section, c.key), c.expected) << c.section << "/" << c.key;
    }
}

// Values this program escaped: the marker "\@" first; in earlier versions double quotes only.
TEST_F(ProfileFileTest, ReadsEscapedValues) {
    struct Case {
        const char* name;
        QByteArray stored;
        QString expected;
    };
    const Case cases[] = {
        {"marked", "\\@" + cp932(QStringLiteral("一行目\\r\\n二行目")) + "\\\\ \\u00A5\\u2014",
         QStringLiteral("一行目\r\n二行目\\ ¥—")},
        {"marked, unknown escapes kept", "\\@a\\qb\\u12\\uZZZZ\\",
         QStringLiteral("a\\qb\\u12\\uZZZZ\\")},
        {"marked, blanks kept inside", "\\@ a\\u0020", QStringLiteral(" a ")},
        {"marked in quotes is not ours", "\"\\@x\"", QStringLiteral("\\@x")},
        {"earlier version, line breaks", "\"" + cp932(QStringLiteral("一行目\\r\\n二行目")) + "\"",
         QStringLiteral("一行目\r\n二行目")},
        {"earlier version, characters CP932 lacks", "\"/home/user/R\\u00e9sum\\u00e9 \\u2713/\"",
         QStringLiteral("/home/user/Résumé ✓/")},
        {"earlier version, quoted value", "\"\"a\\\\nb\"\"", QStringLiteral("\"a\\nb\"")},
        {"not what earlier versions wrote: needs no quotes", "\"a\\\\b\"",
         QStringLiteral("a\\\\b")},
        {"not what earlier versions wrote: upper-case hex", "\"R\\u00E9\"",
         QStringLiteral("R\\u00E9")},
        {"not what earlier versions wrote: a Windows path", "\"C:\\new\\report\\\"",
         QStringLiteral("C:\\new\\report\\")},
    };
    for (const Case& c : cases) {
        writeBytes(path, "[S]\r\nk=" + c.stored + "\r\n");
        EXPECT_EQ(file.read("S", "k"), c.expected) << c.name;
    }
}

// How a value lands in the file: as it stands or in quotes whenever that reads back the same,
// so a Windows reader gets the same value; escaped only when nothing else keeps it whole.
TEST_F(ProfileFileTest, StoresEachValueInTheFormAWindowsReaderReadsBest) {
    struct Case {
        QString value;
        QByteArray stored;
    };
    const Case cases[] = {
        {QStringLiteral("12"), "12"},
        {QStringLiteral("C:\\data\\new"), "C:\\data\\new"},
        {QStringLiteral("  12 "), "\"  12 \""},
        {QStringLiteral("\"quoted\""), "\"\"quoted\"\""},
        {QStringLiteral("'single'"), "\"'single'\""},
        {QStringLiteral("　全角　"), cp932(QStringLiteral("　全角　"))},
        {QStringLiteral("一行目\r\n二行目"), "\\@" + cp932(QStringLiteral("一行目\\r\\n二行目"))},
        {QStringLiteral("¥1000 — 〜 £"), "\\@\\u00A51000 \\u2014 \\u301C \\u00A3"},
        {QStringLiteral("a\\b\n "), "\\@a\\\\b\\n\\u0020"},
        {QStringLiteral("\\@x"), "\"\\@x\""},
    };
    for (const Case& c : cases) {
        QFile::remove(path);
        ASSERT_TRUE(file.write("S", "k", c.value).ok()) << c.value.toStdString();
        EXPECT_EQ(readBytes(path), "[S]\r\nk=" + c.stored + "\r\n") << c.value.toStdString();
    }
}

TEST_F(ProfileFileTest, ValuesRoundTripWhole) {
    const QString longValue(300, u'x');
    const QString cases[] = {
        longValue,
        QStringLiteral("一行目\r\n二行目\n三行目\r"),
        QStringLiteral("\"quoted\""),
        QStringLiteral("'single'"),
        QStringLiteral("C:\\new\\table\\"),
        QStringLiteral("\"C:\\data\\new\""),
        QStringLiteral("/home/user/Résumé ✓/"),
        QStringLiteral("\"a\\nb\""),
        // CP932 holds these only through a substitute.
        QStringLiteral("¥1000 — 〜 £"),
        QStringLiteral("～ ― ￡"),
        QStringLiteral("  12 "),
        QStringLiteral("\t"),
        QStringLiteral("　全角　"),
        QStringLiteral("\\@x"),
        QStringLiteral("\"\\@x\""),
        QStringLiteral("\\"),
        QStringLiteral("\""),
        QStringLiteral("\"\""),
        QStringLiteral("a\tb\u001a"),
        QStringLiteral("😀"),
        QString(QChar(u'\0')) + QStringLiteral("nul"),
        QStringLiteral("ERROR"),
        QString(),
    };
    int i = 0;
    for (const QString& value : cases) {
        const QString key = QStringLiteral("k%1").arg(i++);
        ASSERT_TRUE(file.write("S", key, value).ok()) << value.toStdString();
        EXPECT_EQ(file.read("S", key), value) << value.toStdString();
    }
    // Every stored line stays one line of plain CP932.
    const QByteArray bytes = readBytes(path);
    EXPECT_EQ(bytes.count("\r\n"), 1 + static_cast<int>(std::size(cases)));
    EXPECT_EQ(bytes.count('\n'), bytes.count("\r\n"));
    EXPECT_EQ(bytes.count('\r'), bytes.count("\r\n"));
    EXPECT_FALSE(bytes.contains('\0'));
    EXPECT_EQ(platform::toCp932(platform::fromCp932(bytes)), bytes);
}

// A write changes the line of its key or adds one line; bytes that are not CP932 elsewhere in
// the file (a memo typed in with a UTF-8 editor, a stray byte) stay as they are.
TEST_F(ProfileFileTest, AChangeKeepsEveryOtherByte) {
    const QByteArray utf8Memo = QStringLiteral("温度 25℃ — OK").toUtf8();
    const QByteArray head =
        "; memo\xff\r\n[IP_ADDRESS]\r\nAddr1=10\r\n[192.168.251.1]\r\n"
        "Text_Memo_Ch(0)=" +
        utf8Memo + "\r\n";
    const QByteArray unitName = " UnitName = " + cp932(QStringLiteral("入力0")) + " ";
    const QByteArray tail = "\n\x80stray\r\nLast=end";
    writeBytes(path, head + unitName + tail);
    ASSERT_NE(platform::toCp932(platform::fromCp932(readBytes(path))), readBytes(path));

    ASSERT_TRUE(file.write("192.168.251.1", "unitname", QStringLiteral("設定")).ok());
    QByteArray expected = head + " UnitName =" + cp932(QStringLiteral("設定")) + tail;
    EXPECT_EQ(readBytes(path), expected) << "value replaced";

    ASSERT_TRUE(file.write("192.168.251.1", "Text_Memo_Ch(1)", QStringLiteral("b")).ok());
    expected += "\r\nText_Memo_Ch(1)=b\r\n";
    EXPECT_EQ(readBytes(path), expected) << "key added to the section";

    ASSERT_TRUE(file.write("IP_ADDRESS", "Addr2", QStringLiteral("20")).ok());
    expected.replace("Addr1=10\r\n", "Addr1=10\r\nAddr2=20\r\n");
    EXPECT_EQ(readBytes(path), expected) << "key added to the first section";

    ASSERT_TRUE(file.write("(CT)IP_ADDRESS", "Addr1", QStringLiteral("1")).ok());
    expected += "[(CT)IP_ADDRESS]\r\nAddr1=1\r\n";
    EXPECT_EQ(readBytes(path), expected) << "section added";

    ASSERT_TRUE(file.remove("IP_ADDRESS", "Addr1").ok());
    expected.replace("Addr1=10\r\n", "");
    EXPECT_EQ(readBytes(path), expected) << "key removed";

    Q_UNUSED(file.readOrCreate("192.168.251.1", "Text_Memo_Ch(0)", "ERROR", nullptr));
    ASSERT_TRUE(file.write("192.168.251.1", "Last", QStringLiteral("end")).ok());
    EXPECT_EQ(readBytes(path), expected) << "reading and rewriting the same value";
}

// A file whose last line ends in a CR alone (found by fuzzing): that CR already ends the line,
// so what is added after it must not carry it into the line's value or join the two lines.
TEST_F(ProfileFileTest, AddingAfterALastLineEndingInCrAlone) {
    struct Case {
        const char* name;
        const char* section;
        QByteArray expected;
    };
    const QByteArray original = "[A]\r\nKey=v \r";
    const Case cases[] = {
        {"key added to the last section", "A", "[A]\r\nKey=v \r\nNew=1\r\n"},
        {"section added", "B", "[A]\r\nKey=v \r\n[B]\r\nNew=1\r\n"},
    };
    for (const Case& c : cases) {
        writeBytes(path, original);
        ASSERT_EQ(file.read("A", "Key"), QStringLiteral("v")) << c.name;
        ASSERT_TRUE(file.write(c.section, "New", QStringLiteral("1")).ok()) << c.name;
        EXPECT_EQ(readBytes(path), c.expected) << c.name;
        EXPECT_EQ(file.read("A", "Key"), QStringLiteral("v")) << c.name;
        EXPECT_EQ(file.read(c.section, "New"), QStringLiteral("1")) << c.name;
    }
}

// Blanks written by hand or by the Windows tool around a value are dropped on reading; a
// value written here keeps its blanks, in quotes, so a Windows reader sees them too.
TEST_F(ProfileFileTest, BlanksAroundValues) {
    writeBytes(path, "[S]\r\nhand= \t12 \t\r\n");
    EXPECT_EQ(file.read("S", "hand"), QStringLiteral("12"));
    ASSERT_TRUE(file.write("S", "k", QStringLiteral("  12 ")).ok());
    EXPECT_EQ(file.read("S", "k"), QStringLiteral("  12 "));
}

// A section or key name that would not be found again once written is refused: otherwise
// every read would miss it and add it once more.
TEST_F(ProfileFileTest, NamesThatCouldNotBeFoundAgainAreRefused) {
    ASSERT_TRUE(file.write("S", "k", "1").ok());
    const QByteArray before = readBytes(path);
    const std::pair<QString, QString> names[] = {
        {QStringLiteral("a]b"), QStringLiteral("k")},
        {QStringLiteral(" 192.168.1.1"), QStringLiteral("k")},
        {QStringLiteral("Résumé"), QStringLiteral("k")},
        {QStringLiteral("a\nb"), QStringLiteral("k")},
        {QStringLiteral("S"), QStringLiteral("k=v")},
        {QStringLiteral("S"), QStringLiteral(";k")},
        {QStringLiteral("S"), QStringLiteral("k ")},
        {QStringLiteral("S"), QString()},
    };
    for (const auto& [section, key] : names) {
        const std::string name = (section + u'/' + key).toStdString();
        EXPECT_FALSE(file.write(section, key, "v").ok()) << name;
        platform::Status status = platform::Status::success();
        EXPECT_EQ(file.readOrCreate(section, key, "ERROR", &status), std::nullopt) << name;
        EXPECT_FALSE(status.ok()) << name;
        EXPECT_EQ(readBytes(path), before) << name;
    }
}

TEST_F(ProfileFileTest, RemoveDeletesOnlyThatKey) {
    ASSERT_TRUE(file.write("S", "a", "1").ok());
    ASSERT_TRUE(file.write("S", "b", "2").ok());
    ASSERT_TRUE(file.write("T", "a", "3").ok());
    ASSERT_TRUE(file.remove("s", "A").ok());
    EXPECT_EQ(file.read("S", "a"), std::nullopt);
    EXPECT_EQ(file.read("S", "b"), QStringLiteral("2"));
    EXPECT_EQ(file.read("T", "a"), QStringLiteral("3"));
    EXPECT_TRUE(file.remove("S", "missing").ok());
}

TEST_F(ProfileFileTest, UnwritableFolderIsReported) {
    platform::ProfileFile nowhere(dir.filePath(QStringLiteral("no/such/folder/INI_FILE.ini")));
    const platform::Status status = nowhere.write("S", "k", "v");
    EXPECT_FALSE(status.ok());
    EXPECT_FALSE(status.error().isEmpty());
}

// A batch must leave the bytes a run of single writes and removes leaves, from files in
// every shape the single writes meet: no file, no final line break, comments and blanks
// between keys, a section twice, keys in other cases, a quoted value kept as it reads.
TEST_F(ProfileFileTest, BatchGivesTheBytesOfSingleChanges) {
    using platform::ProfileChange;
    const QByteArray files[] = {
        "",
        "[A]\r\nk1=1\r\nk2=2",
        "; top\r\n[a]\r\nK1=1\r\n; note\r\n\r\nk2=2\r\n\r\n[B]\r\nx=\"y \"\r\n[A]\r\nk1=late\r\n",
        "[B]\nx=1\n[A]\nk2=2\nk2=dup\n;end",
        "[A]",
        "[A]\r\nk1=1\r\nk2=2 \r",  // the last line ends in a CR alone
    };
    const std::vector<ProfileChange> changes = {
        {"A", "k2", std::nullopt},  // the last key goes: new keys follow the one before
        {"A", "k3", "3"},
        {"A", "K1", "1"},  // unchanged
        {"B", "x", "y "},  // unchanged, as it reads
        {"a", "k1", QStringLiteral("新")},
        {"C", "n", "new section"},
        {"A", "k2", "back"},
        {"C", "m", "\r\nescaped"},
        {"D", "gone", std::nullopt},
        {"A", "k3", std::nullopt},
        {"B", "x", "z"},
    };
    int n = 0;
    for (const QByteArray& start : files) {
        SCOPED_TRACE("file " + std::to_string(n++) + ": " + start.toStdString());
        const QString single = dir.filePath("single.ini");
        const QString batch = dir.filePath("batch.ini");
        QFile::remove(single);
        QFile::remove(batch);
        if (!start.isEmpty()) {
            writeBytes(single, start);
            writeBytes(batch, start);
        }
        const platform::ProfileFile one(single);
        for (const ProfileChange& c : changes) {
            ASSERT_TRUE(
                (c.value ? one.write(c.section, c.key, *c.value) : one.remove(c.section, c.key))
                    .ok());
        }
        ASSERT_TRUE(platform::ProfileFile(batch).writeBatch(changes).ok());
        EXPECT_EQ(readBytes(batch), readBytes(single));
    }
}

TEST_F(ProfileFileTest, BatchWithAnUnstorableNameWritesNothing) {
    ASSERT_TRUE(file.write("A", "k", "1").ok());
    const QByteArray before = readBytes(path);
    EXPECT_FALSE(file.writeBatch({{"A", "k", "2"}, {"A", "bad=key", "3"}}).ok());
    EXPECT_EQ(readBytes(path), before);
}

// A file the user made read-only, or one that holds no text, is named by check() and never
// changed by a write, a read that adds its key, or a remove.
TEST_F(ProfileFileTest, ReadOnlyOrDamagedFileIsNamedAndNeverChanged) {
    struct Case {
        const char* name;
        QByteArray bytes;
        bool readOnly;
        QString reason;
    };
    const Case cases[] = {
        {"read-only", "[S]\r\nk=v\r\n", true,
         QStringLiteral("設定ファイルに書き込めません（読み取り専用）")},
        {"binary", QByteArray("[S]\r\nk=v\r\n\0\x01\xff\x7f", 14), false,
         QStringLiteral("設定ファイルが壊れています")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(path);
        writeBytes(path, c.bytes);
        if (c.readOnly) {
            ASSERT_TRUE(QFile::setPermissions(path, QFile::ReadOwner));
        }
        EXPECT_EQ(file.check().error(), c.reason + QStringLiteral(": ") + path);
        EXPECT_FALSE(file.write("S", "k", "changed").ok());
        EXPECT_FALSE(file.write("New", "key", "x").ok());
        EXPECT_FALSE(file.remove("S", "k").ok());
        platform::Status created = platform::Status::success();
        EXPECT_EQ(file.readOrCreate("S", "missing", "x", &created), std::nullopt);
        EXPECT_FALSE(created.ok());
        EXPECT_EQ(file.readOrCreate("S", "k", "x", &created), QStringLiteral("v"));
        EXPECT_EQ(readBytes(path), c.bytes);
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    }
    QFile::remove(path);
    EXPECT_TRUE(file.check().ok()) << "a missing file is made on the first write";
}

// A disk that fills up while the new file is written: the write fails with the reason, and the
// file keeps every byte (never a cut file in place of the whole one), for a single key and a
// batch alike.
TEST_F(ProfileFileTest, ADiskThatFillsUpLeavesTheFileWhole) {
    // Longer than the lock file, which must still be made.
    const QByteArray bytes = "[S]\r\nk=v\r\nfill=" + QByteArray(200, 'f') + "\r\n";
    const QString longer(64, u'x');
    const std::pair<const char*, std::function<platform::Status()>> writes[] = {
        {"write", [&] { return file.write("S", "k", longer); }},
        {"batch",
         [&] {
             return file.writeBatch({{"S", "k", longer}, {"S", "n", "1"}});
         }},
    };
    for (const auto& [name, write] : writes) {
        SCOPED_TRACE(name);
        writeBytes(path, bytes);
        platform::Status status = platform::Status::success();
        {
            testsupport::FileSizeLimit limit(bytes.size() + 8);
            ASSERT_TRUE(limit.active());
            status = write();
        }
        EXPECT_TRUE(status.error().startsWith(testsupport::fullDiskSettingsRefusal(path)))
            << status.error().toStdString();
        EXPECT_EQ(readBytes(path), bytes);
    }
}

// A writer killed between making the lock file and writing its id into it leaves it empty.
TEST_F(ProfileFileTest, EmptyLockFileLeftByAKilledWriterDoesNotHoldTheFile) {
    QFile lock(path + QStringLiteral(".lock"));
    ASSERT_TRUE(lock.open(QIODevice::WriteOnly));
    ASSERT_TRUE(lock.setFileTime(QDateTime::currentDateTime().addSecs(-5),
                                 QFileDevice::FileModificationTime));
    lock.close();
    EXPECT_TRUE(file.write("S", "k", "v").ok());
    EXPECT_EQ(file.read("S", "k"), QStringLiteral("v"));
}

TEST_F(ProfileFileTest, TwoProcessesWritingAtOnceLoseNoKey) {
    constexpr int kWrites = 500;
    QProcess a;
    QProcess b;
    a.start(QStringLiteral(PROFILE_WRITER), {path, QStringLiteral("A"), QString::number(kWrites)});
    b.start(QStringLiteral(PROFILE_WRITER), {path, QStringLiteral("B"), QString::number(kWrites)});
    ASSERT_TRUE(a.waitForFinished(120000));
    ASSERT_TRUE(b.waitForFinished(120000));
    ASSERT_EQ(a.exitCode(), 0) << a.readAllStandardError().toStdString();
    ASSERT_EQ(b.exitCode(), 0) << b.readAllStandardError().toStdString();

    for (const char* writer : {"A", "B"}) {
        for (int i = 0; i < kWrites; ++i) {
            const QString key = QStringLiteral("%1_%2").arg(QLatin1String(writer)).arg(i);
            ASSERT_EQ(file.read("Shared", key), QString::number(i)) << key.toStdString();
        }
    }
}

}  // namespace
