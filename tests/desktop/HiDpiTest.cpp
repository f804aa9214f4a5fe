// The look at any scale (run again with QT_SCALE_FACTOR=2): markers are drawn at the screen's
// pixel ratio and sit on their points, and no caption is cut off.
#include <qcustomplot.h>

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QTest>

#include "platform/widgets/ChartView.h"
#include "settings/IniFileMdl.h"
#include "tests/desktop/WindowCatalogue.h"
#include "tests/support/ScriptedPrompt.h"
#include "tests/support/TempFolders.h"

namespace {

// A three-row table with the constant value 5, drawn as markers only. The value axis is fixed at
// 0–10, which puts the markers at mid-height.
TEST(HiDpi, MarkersSitOnTheirPointsAtTheScreensPixelRatio) {
    platform::ChartView chart;
    chart.resize(400, 300);
    platform::ChartTable table;
    table.reset(3, 1);
    for (int row = 0; row < 3; ++row) table.setCell(row, 0, 5.0);
    chart.setTable(table);
    platform::SeriesStyle style;
    style.lineShown = false;
    style.markerSizeTwips = 300;  // 20 px
    style.markerFill = QColor(255, 0, 0);
    style.markerOutline = QColor(255, 0, 0);
    chart.setSeriesStyle(0, style);
    chart.setAxisRange(platform::ChartView::Axis::Primary, 0.0, 10.0);
    chart.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&chart));
    chart.replotNow();

    QCustomPlot& plot = chart.customPlot();
    // The grab is in device pixels, and its ratio must be the plot's own; otherwise the markers
    // were drawn at another scale.
    const QImage image = plot.grab().toImage();
    const qreal ratio = image.devicePixelRatio();
    EXPECT_DOUBLE_EQ(ratio, plot.devicePixelRatioF());
    QCPGraph* graph = plot.graph(0);
    // The logical pixel position of the middle point: row 1 at value 5.
    const QPointF point(graph->keyAxis()->coordToPixel(1.0), graph->valueAxis()->coordToPixel(5.0));
    QRect red;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            // Strongly red pixels within 20 logical px of that point are merged into one bounding
            // rectangle, which leaves the markers of rows 0 and 2 out.
            if (c.red() > 200 && c.green() < 60 && c.blue() < 60 &&
                std::abs(x / ratio - point.x()) < 20 && std::abs(y / ratio - point.y()) < 20) {
                red |= QRect(x, y, 1, 1);
            }
        }
    }
    ASSERT_FALSE(red.isEmpty());
    // 20 logical px across, in device pixels, centred on the point.
    EXPECT_NEAR(red.width(), 20 * ratio, 2 * ratio);
    EXPECT_NEAR(red.height(), 20 * ratio, 2 * ratio);
    // The rectangle's centre, brought back to logical pixels, must lie within 1.5 px of the point.
    EXPECT_NEAR(red.center().x() / ratio, point.x(), 1.5);
    EXPECT_NEAR(red.center().y() / ratio, point.y(), 1.5);
}

// A label or button narrower or lower than its text needs shows a cut caption.
TEST(HiDpi, NoCaptionIsCutOff) {
    testsupport::TempFolders folders;
    settings::writePrivateProfileString("NETWORK", "SearchBroadcastAddress",
                                        QStringLiteral("127.255.255.255"), settings::iniFilePath());
    testsupport::ScriptedPrompt prompt;
    desktoptest::WindowCatalogue catalogue(prompt);
    for (const auto& entry : catalogue.all()) {
        QWidget& window = *entry.window;
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window)) << entry.name.toStdString();
        QApplication::processEvents();
        for (QWidget* w : window.findChildren<QWidget*>()) {
            // Hidden widgets and widgets of another top-level window are skipped. Only labels with
            // text that do not word-wrap, and buttons with text, are measured.
            if (w->window() != &window || !w->isVisible()) continue;
            auto* label = qobject_cast<QLabel*>(w);
            auto* button = qobject_cast<QAbstractButton*>(w);
            if (!(label && !label->text().isEmpty() && !label->wordWrap()) &&
                !(button && !button->text().isEmpty())) {
                continue;
            }
            // minimumSizeHint is the size the widget needs for its whole caption, so any width or
            // height below it shows a cut caption.
            const QSize need = w->minimumSizeHint();
            EXPECT_GE(w->width(), need.width())
                << entry.name.toStdString() << ": " << w->objectName().toStdString()
                << " is too narrow for its caption";
            EXPECT_GE(w->height(), need.height())
                << entry.name.toStdString() << ": " << w->objectName().toStdString()
                << " is too low for its caption (window " << window.width() << "x"
                << window.height() << ", needs " << window.minimumSizeHint().width() << "x"
                << window.minimumSizeHint().height() << ")";
        }
        // Each window is hidden after its check, so the next one is shown on its own.
        window.hide();
    }
    EXPECT_TRUE(prompt.done());
}

}  // namespace
