// Main of the test programs without a screen: a core application only, so any widget made by
// the code under test aborts the run; loopback-only network and temporary standard folders.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <memory>

#include "platform/net/NetworkGuard.h"
#include "tests/support/TempFolders.h"

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    platform::setLoopbackOnly(
        true, [](const QString& message) { ADD_FAILURE() << message.toStdString(); });
    auto folders = std::make_unique<testsupport::TempFolders>();
    const int result = RUN_ALL_TESTS();
    folders.reset();
    return result;
}
