// A view redrawn on every reception: the first request draws at once, a burst draws once more
// at the interval's end with everything in it, and a cancelled redraw never comes.
#include <gtest/gtest.h>

#include <QTest>
#include <chrono>

#include "monitor/core/RedrawPacer.h"

namespace {

using namespace std::chrono_literals;

TEST(RedrawPacer, DrawsAtOnceThenOnceAtTheEndOfABurst) {
    int draws = 0;
    monitor::RedrawPacer pacer(50ms, [&] { ++draws; });
    pacer.request();
    EXPECT_EQ(draws, 1);  // nothing held back when records come seldom
    for (int i = 0; i < 20; ++i) pacer.request();
    EXPECT_EQ(draws, 1);
    EXPECT_TRUE(pacer.isWaiting());
    ASSERT_TRUE(QTest::qWaitFor([&] { return draws == 2; }, 2000));
    EXPECT_FALSE(pacer.isWaiting());
    QTest::qWait(150);
    EXPECT_EQ(draws, 2);  // no request since: no further drawing

    pacer.request();
    EXPECT_EQ(draws, 3);
    pacer.request();
    pacer.cancel();
    QTest::qWait(150);
    EXPECT_EQ(draws, 3);
}

}  // namespace
