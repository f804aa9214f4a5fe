#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "platform/net/NetworkGuard.h"
#include "tests/support/TempFolders.h"

namespace testsupport {

// Runs every test once the application exists: loopback-only network, and standard folders
// in a temporary folder until a test asks for its own.
inline int runTests(int& argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    platform::setLoopbackOnly(
        true, [](const QString& message) { ADD_FAILURE() << message.toStdString(); });
    auto folders = std::make_unique<TempFolders>();
    const int result = RUN_ALL_TESTS();
    folders.reset();
    return result;
}

}  // namespace testsupport
