// Shared main of every test program: offscreen widgets, loopback-only network, and standard
// folders in a temporary folder until a test asks for its own.
#include <gtest/gtest.h>

#include <QApplication>
#include <memory>

#include "platform/net/NetworkGuard.h"
#include "tests/support/TempFolders.h"

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    platform::setLoopbackOnly(
        true, [](const QString& message) { ADD_FAILURE() << message.toStdString(); });
    auto folders = std::make_unique<testsupport::TempFolders>();
    const int result = RUN_ALL_TESTS();
    folders.reset();
    return result;
}
