/*
 * Tests that shell::opener returns the window stored last with setOpener, and that openerAs casts
 * it to the requested window type or gives null. They also check that the stored window is cleared
 * as soon as it closes or is deleted. Each test resets the opener to null or lets its window die,
 * so no later test sees it.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QMainWindow>
#include <QPointer>
#include <QWidget>

#include "shell/Opener.h"

namespace {

TEST(Opener, NamesTheWindowThatStoredItselfLast) {
    QWidget first;
    QMainWindow second;
    first.show();
    second.show();
    shell::setOpener(&first);
    shell::setOpener(&second);
    EXPECT_EQ(shell::opener(), &second);
    EXPECT_EQ(shell::openerAs<QMainWindow>(), &second);
    shell::setOpener(&first);
    // openerAs gives null when the stored window is not of the requested type.
    EXPECT_EQ(shell::openerAs<QMainWindow>(), nullptr) << "the opener is not a QMainWindow";
    shell::setOpener(nullptr);
}

TEST(Opener, ClearedWhenItsWindowCloses) {
    auto* window = new QWidget;
    window->setAttribute(Qt::WA_DeleteOnClose);
    QPointer<QWidget> watch(window);
    window->show();
    shell::setOpener(window);

    window->close();
    EXPECT_EQ(shell::opener(), nullptr) << "closed, its delete still pending";
    // Runs the pending deferred delete so the window is really destroyed.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(watch.isNull());
    EXPECT_EQ(shell::opener(), nullptr) << "deleted";
}

TEST(Opener, ClearedWhenItsWindowIsDeleted) {
    auto window = std::make_unique<QWidget>();
    shell::setOpener(window.get());
    window.reset();
    EXPECT_EQ(shell::opener(), nullptr);
}

TEST(Opener, AWindowNotYetShownCanBeTheOpener) {
    QWidget window;
    shell::setOpener(&window);
    EXPECT_EQ(shell::opener(), &window);
    shell::setOpener(nullptr);
}

}  // namespace
