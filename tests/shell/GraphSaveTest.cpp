/*
 * Tests that the proposed graph file name is built from the local time with zero-padded fields on
 * a 24-hour clock. The other tests check that saving a captured widget writes the format its
 * extension picks, proposes the name in the desktop folder, leaves the image on the clipboard,
 * writes nothing on cancel, names the path when it cannot write and keeps an existing file when a
 * write fails. A ScriptedPrompt answers each dialog in the scripted order, so each test queues its
 * save-file or message step before calling saveGraphImage.
 */
#include <gtest/gtest.h>

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPalette>
#include <QTemporaryDir>
#include <QWidget>

#include "platform/AppFolders.h"
#include "shell/GraphSave.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/ScriptedPrompt.h"

namespace {

using testsupport::ScriptedPrompt;

// Each case checks the padding and the clock: 7:08:09 on 2024-03-05 becomes 2024年03月05日07時08分09秒,
// 23:59:58 shows the 24-hour form, and midnight gives 00時00分00秒.
TEST(ProposedAnalogGraphFileName, LocalTimeWithTwoDigitFieldsAndTwentyFourHours) {
    const struct {
        QDateTime now;
        QString expected;
    } cases[] = {
        {QDateTime(QDate(2024, 3, 5), QTime(7, 8, 9)),
         QStringLiteral("Korvexデータグラフ(2024年03月05日07時08分09秒).jpg")},
        {QDateTime(QDate(2023, 12, 31), QTime(23, 59, 58)),
         QStringLiteral("Korvexデータグラフ(2023年12月31日23時59分58秒).jpg")},
        {QDateTime(QDate(2025, 1, 1), QTime(0, 0, 0)),
         QStringLiteral("Korvexデータグラフ(2025年01月01日00時00分00秒).jpg")},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(shell::proposedAnalogGraphFileName(c.now), c.expected);
    }
}

// A stand-in for the chart: a plain coloured widget of a known size.
class GraphSave : public ::testing::Test {
  protected:
    void SetUp() override {
        // Every outPath lies in this temporary folder, so without it no case could write anywhere.
        ASSERT_TRUE(out_.isValid());
        // The fixed size and the filled window colour give the capture a known size and the same
        // colour at each pixel; the clipboard test checks both.
        chart_.resize(240, 150);
        QPalette palette = chart_.palette();
        palette.setColor(QPalette::Window, QColor(30, 120, 200));
        chart_.setPalette(palette);
        chart_.setAutoFillBackground(true);
    }

    QString outPath(const QString& name) const { return out_.path() + u'/' + name; }

    // Reads at most `bytes` from the start of the file and returns an empty array when the file
    // cannot be opened, so a missing file fails the comparison instead of stopping the test.
    QByteArray head(const QString& path, int bytes) const {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) return {};
        return file.read(bytes);
    }

    QTemporaryDir out_;
    QWidget chart_;
    ScriptedPrompt prompt_;
};

TEST_F(GraphSave, WritesTheFormatTheExtensionNames) {
    const QByteArray jpeg("\xFF\xD8\xFF", 3);
    const QByteArray bmp("BM");
    const QByteArray png("\x89PNG", 4);
    const struct {
        const char* name;
        QByteArray magic;
    } cases[] = {
        {"chart.jpg", jpeg}, {"chart.JPG", jpeg}, {"chart.jpeg", jpeg}, {"chart.bmp", bmp},
        {"chart.png", png},  {"chart.gif", bmp},  {"chart", bmp},
    };
    // Each case queues one save answer and saves under that path. It then compares the first bytes
    // with the named format's signature and decodes the file with the format graphImageFormat
    // gives for the path to compare its size. The cases show that the extension check ignores
    // case, that .jpeg counts as JPEG, and that .gif and a name without an extension are written
    // as BMP.
    for (const auto& c : cases) {
        const QString path = outPath(QString::fromLatin1(c.name));
        prompt_.expectSaveFile(path);
        const platform::Status status =
            shell::saveGraphImage(chart_, QStringLiteral("proposed.jpg"), prompt_);
        ASSERT_TRUE(status.ok()) << c.name << ": " << status.error().toStdString();
        EXPECT_EQ(head(path, c.magic.size()), c.magic) << c.name;
        const QImage written(path, shell::graphImageFormat(path).constData());
        EXPECT_EQ(written.size(), chart_.size()) << c.name;
    }
}

TEST_F(GraphSave, ProposesTheNameInTheDesktopFolderAndKeepsTheImageOnTheClipboard) {
    const QString name = QStringLiteral("Korvexデータグラフ(2024年03月05日07時08分09秒).jpg");
    // The answer differs from the proposed name, so the check below sees the proposal, not the
    // saved path.
    prompt_.expectSaveFile(outPath(QStringLiteral("saved.jpg")));
    ASSERT_TRUE(shell::saveGraphImage(chart_, name, prompt_).ok());
    // The proposal is the desktop folder from appFolders joined to the given name with a slash.
    EXPECT_EQ(prompt_.lastProposedPath(), platform::appFolders().desktop + u'/' + name);

    const QImage copied = QGuiApplication::clipboard()->image();
    EXPECT_EQ(copied.size(), chart_.size());
    // Pixel (10, 10) must carry the window colour set in SetUp, which shows the capture is the
    // widget's own content.
    EXPECT_EQ(QColor(copied.pixel(10, 10)), QColor(30, 120, 200));
}

TEST_F(GraphSave, CancelWritesNothing) {
    // A nullopt answer stands for a cancelled dialog; the save still reports ok.
    prompt_.expectSaveFile(std::nullopt);
    EXPECT_TRUE(shell::saveGraphImage(chart_, QStringLiteral("x.jpg"), prompt_).ok());
    EXPECT_TRUE(QDir(out_.path()).isEmpty());
    // The desktop stays empty too, so nothing is written at the proposed path either.
    EXPECT_TRUE(QDir(platform::appFolders().desktop).isEmpty());
}

TEST_F(GraphSave, AnUnwritablePathIsReportedWithThePath) {
    // A folder with a file's name gives a path that cannot be opened for writing.
    ASSERT_TRUE(QDir(out_.path()).mkdir(QStringLiteral("taken.jpg")));
    const QString cases[] = {
        outPath(QStringLiteral("missing-folder/chart.jpg")),
        outPath(QStringLiteral("taken.jpg")),  // a folder of that name
    };
    for (const QString& path : cases) {
        prompt_.expectSaveFile(path);
        const platform::Status status =
            shell::saveGraphImage(chart_, QStringLiteral("x.jpg"), prompt_);
        ASSERT_FALSE(status.ok()) << path.toStdString();
        EXPECT_TRUE(status.error().contains(path)) << status.error().toStdString();
    }
}

TEST_F(GraphSave, AFailedWriteKeepsTheFileThatWasThere) {
    const QString path = outPath(QStringLiteral("old.bmp"));
    QFile old(path);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old bytes");
    old.close();
    // writeGraphImage is called directly with a null image, so only the write itself can fail.
    EXPECT_FALSE(shell::writeGraphImage(QImage(), path).ok()) << "an empty image cannot be written";
    // The bytes already at the path must be unchanged after the failed write.
    EXPECT_EQ(head(path, 100), QByteArray("old bytes"));
}

TEST_F(GraphSave, AnEmptyCaptureShowsTheMessageAndAsksNothingElse) {
    // A zero-sized widget gives an empty capture.
    chart_.resize(0, 0);
    prompt_.expectMessage(
        QStringLiteral("クリップボードにデータがありません。保存できませんでした。"),
        QStringLiteral("保存エラー"), platform::PromptIcon::Critical);
    EXPECT_FALSE(shell::saveGraphImage(chart_, QStringLiteral("x.jpg"), prompt_).ok());
    // The script holds only the message, so any further prompt would also fail the test as
    // unexpected.
    EXPECT_TRUE(prompt_.done());
}

}  // namespace
