// Label texts set at most once per frame: the newest text wins, a label never gets the text it
// shows, and nothing waits forever.
#include <gtest/gtest.h>

#include <QLabel>
#include <QSignalSpy>
#include <QTest>
#include <memory>

#include "monitor/LabelUpdater.h"
#include "tests/support/QtPrinters.h"

namespace {

using monitor::LabelUpdater;

// One updater, a spy on its textChanged, and two labels that start out showing "---".
class LabelUpdaterTest : public ::testing::Test {
  protected:
    // The spy needs the updater already built, which the member order (updater before changes)
    // guarantees.
    LabelUpdaterTest() : changes(&updater, &LabelUpdater::textChanged) {
        for (auto& l : labels) l = std::make_unique<QLabel>(QStringLiteral("---"));
    }
    // A frame counts as done once nothing is pending; events are processed so the frame timer can
    // fire, for at most 1000 ms.
    bool frameDone() {
        return QTest::qWaitFor([&] { return !updater.hasPending(); }, 1000);
    }

    LabelUpdater updater;
    QSignalSpy changes;
    // Held through unique_ptr so a test can destroy a label while the updater still has its
    // pointer.
    std::unique_ptr<QLabel> labels[2];
};

TEST_F(LabelUpdaterTest, ABurstShowsItsNewestTextWithTheNextFrame) {
    for (int i = 0; i < 100; ++i) {
        updater.setText(labels[0].get(), QString::number(i));
        updater.setText(labels[1].get(), QStringLiteral("b%1").arg(i));
    }
    // setText only queues the text, while text() already reports the queued one.
    EXPECT_EQ(labels[0]->text(), "---");  // not before the frame
    EXPECT_EQ(updater.text(labels[0].get()), "99");
    ASSERT_TRUE(frameDone());
    EXPECT_EQ(labels[0]->text(), "99");
    EXPECT_EQ(labels[0]->accessibleName(), "99");
    EXPECT_EQ(labels[1]->text(), "b99");
    // The 200 setText calls collapse into one signal per label.
    EXPECT_EQ(changes.count(), 2);  // once per label

    updater.setText(labels[0].get(), QStringLiteral("100"));
    ASSERT_TRUE(frameDone());
    EXPECT_EQ(labels[0]->text(), "100");
    EXPECT_EQ(changes.count(), 3);
}

TEST_F(LabelUpdaterTest, ALabelIsNeverGivenTheTextItShows) {
    updater.setText(labels[0].get(), QStringLiteral("---"));
    // Asking for the text already shown queues nothing at all.
    EXPECT_FALSE(updater.hasPending());
    // A value that comes back to the shown text before the frame leaves the label alone.
    updater.setText(labels[0].get(), QStringLiteral("1"));
    updater.setText(labels[0].get(), QStringLiteral("---"));
    EXPECT_FALSE(updater.hasPending());
    // Three frame intervals give any stray frame time to run.
    QTest::qWait(3 * LabelUpdater::kFrameInterval.count());
    EXPECT_EQ(changes.count(), 0);
    EXPECT_EQ(updater.text(labels[0].get()), "---");
}

TEST_F(LabelUpdaterTest, SetNowReplacesAWaitingText) {
    updater.setText(labels[0].get(), QStringLiteral("old"));
    updater.setTextNow(labels[0].get(), QStringLiteral("now"));
    EXPECT_EQ(labels[0]->text(), "now");
    EXPECT_FALSE(updater.hasPending());
    QTest::qWait(3 * LabelUpdater::kFrameInterval.count());
    EXPECT_EQ(labels[0]->text(), "now");
    // The immediate set counts as one change, and the replaced queued text never fires.
    EXPECT_EQ(changes.count(), 1);
}

TEST_F(LabelUpdaterTest, ALabelGoneBeforeTheFrameIsSkipped) {
    updater.setText(labels[0].get(), QStringLiteral("1"));
    updater.setText(labels[1].get(), QStringLiteral("2"));
    // Label 0 is destroyed while queued, so flush applies only label 1, giving one change.
    labels[0].reset();
    updater.flush();
    EXPECT_EQ(labels[1]->text(), "2");
    EXPECT_EQ(changes.count(), 1);
}

}  // namespace
