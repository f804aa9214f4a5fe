#include "platform/ProfileFile.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include "platform/Cp932.h"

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

TEST_F(ProfileFileTest, ReadsFileWrittenByWindowsTool) {
    // CP932, CR LF, mixed case, blanks around values, a comment and a blank line.
    writeBytes(path, QByteArray("; written elsewhere\r\n[IP_Address]\r\n Addr1 = 10 \r\n\r\n"
                                "[192.168.251.1]\r\nCh0CSVOutputDir=C:\\") +
                         QByteArray::fromHex("83418389815b8367") +
                         "\\\r\nUnitName=" + QByteArray::fromHex("93fc97cd30") + "\r\n");

    struct Case {
        const char* section;
        const char* key;
        std::optional<QString> expected;
    };
    const Case cases[] = {
        {"IP_ADDRESS", "addr1", QStringLiteral("10")},
        {"192.168.251.1", "Ch0CSVOutPutDir", QStringLiteral("C:\\アラート\\")},
        {"192.168.251.1", "UNITNAME", QStringLiteral("入力0")},
        {"192.168.251.1", "Addr1", std::nullopt},
        {"missing", "UnitName", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(file.read(c.section, c.key), c.expected) << c.section << "/" << c.key;
    }
}

TEST_F(ProfileFileTest, ValuesRoundTripWhole) {
    const QString longValue(300, u'x');
    const QString cases[] = {
        longValue,
        QStringLiteral("一行目\r\n二行目\n三行目\r"),
        QStringLiteral("\"quoted\""),
        QStringLiteral("C:\\new\\table\\"),
        QStringLiteral("/home/user/Résumé ✓/"),
        QStringLiteral("\"a\\nb\""),
        QString(),
    };
    int i = 0;
    for (const QString& value : cases) {
        const QString key = QStringLiteral("k%1").arg(i++);
        ASSERT_TRUE(file.write("S", key, value).ok());
        EXPECT_EQ(file.read("S", key), value) << value.toStdString();
    }
    // Every stored line stays one line of the file.
    const QByteArray bytes = readBytes(path);
    EXPECT_EQ(bytes.count("\r\n"), 1 + static_cast<int>(std::size(cases)));
    EXPECT_EQ(bytes.count('\n'), bytes.count("\r\n"));
}

TEST_F(ProfileFileTest, BlanksAroundValuesAreDroppedOnReading) {
    ASSERT_TRUE(file.write("S", "k", QStringLiteral("  12 ")).ok());
    EXPECT_EQ(file.read("S", "k"), QStringLiteral("12"));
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
