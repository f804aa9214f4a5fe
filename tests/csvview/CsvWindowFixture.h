/*
 * Test base that builds one CSV window per test, wired to a scripted prompt and a recording
 * launcher, and shows it before the test body runs. Tests drive the window as a user would: they
 * type a path and press the read button, trigger menu actions, click buttons found by object name,
 * or send drag-enter and drop events. Input files are written in CP932 with CR LF into a temporary
 * folder. Teardown destroys the window first and then requires that every scripted prompt was
 * consumed, so a box the window never raised fails the test.
 */
#pragma once

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDropEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QPointer>
#include <QPushButton>
#include <QUrl>

#include "csvview/ui/Form_PlotWithCsv.h"
#include "platform/widgets/ChartView.h"
#include "tests/csvview/CsvTestSupport.h"
#include "tests/shell/RecordingLauncher.h"
#include "tests/support/ScriptedPrompt.h"
#include "tests/support/TempFolders.h"

namespace csvtest {

// One CSV window on temporary folders, asking through a scripted prompt.
class CsvWindowFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        window_ = new csvview::Form_PlotWithCsv(&prompt, &launcher);
        window_->show();
    }
    void TearDown() override {
        // window_ is a QPointer, so if the window has already been destroyed, data() is null and
        // the delete does nothing.
        delete window_.data();
        EXPECT_TRUE(prompt.done())
            << "prompts not shown: " << prompt.asked().join(" / ").toStdString();
    }

    csvview::Form_PlotWithCsv& window() { return *window_; }
    template <typename T = QWidget>
    T* control(const char* name) {
        // Lookup is by objectName. A missing child records a failure that names it, but the null
        // pointer is still returned to the caller.
        T* found = window_->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    QAction* action(const char* name) { return control<QAction>(name); }
    QPushButton* button(const char* name) { return control<QPushButton>(name); }

    // Types the path without ".csv" and presses "読み込む".
    void readTyped(const QString& pathWithoutCsv) {
        control<QLineEdit>("Text_CsvFileName")->setText(pathWithoutCsv);
        button("Command_ReadCsvFile")->click();
    }
    // Writes a file (text in CP932 with CR LF) and reads it through the button.
    void readText(const QString& name, const QString& text) {
        // The file is written with ".csv" and then read by its path without it, the form the text
        // box expects.
        const QString path = files.write(name + ".csv", crlfCp932(text));
        readTyped(path.chopped(4));
    }

    platform::ChartView& chart() { return window_->chartView(); }
    QStringList labels() {
        QStringList all;
        for (int r = 0; r < chart().rowCount(); ++r) all << chart().rowLabel(r);
        return all;
    }
    bool chartShown() { return chart().isVisible(); }

    // Drops files onto a widget, as a file manager does.
    void drop(QWidget* target, const QStringList& paths) {
        QMimeData mime;
        QList<QUrl> urls;
        for (const QString& p : paths) urls << QUrl::fromLocalFile(p);
        mime.setUrls(urls);
        const QPoint at = target->rect().center();
        // The enter event goes first, as in a real drag. Both events carry the same mime data and
        // land at the widget's centre.
        QDragEnterEvent enter(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &enter);
        QDropEvent dropped(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &dropped);
    }

    testsupport::TempFolders folders;
    testsupport::ScriptedPrompt prompt;
    shelltest::RecordingLauncher launcher;
    CsvFolder files;

  private:
    QPointer<csvview::Form_PlotWithCsv> window_;
};

// "t1" … "tn": rows of a data-log file of channel 0 whose value is the row number.
inline QString numberedRows(int n) {
    QString text = QStringLiteral(
        "Korvexデータグラフ化ツール / データログ情報\n"
        "Channel:0 ストリーミングデータ・データログ出力\n"
        "入力0のデータログを出力しました\n\n出力データ:データ値\n時刻,mA\n");
    // Row i is labelled "ti" and has the value i, so n = 0 yields the header alone, a file with no
    // data rows.
    for (int i = 1; i <= n; ++i) text += QStringLiteral("t%1,%1\n").arg(i);
    return text;
}

// Inclusive on both ends: rowLabels(11, 20) gives the ten labels t11 … t20.
inline QStringList rowLabels(int first, int last) {
    QStringList all;
    for (int i = first; i <= last; ++i) all << QStringLiteral("t%1").arg(i);
    return all;
}

}  // namespace csvtest
