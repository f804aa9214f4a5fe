// Shared main of the test programs with widgets: offscreen widgets, then every test.
#include <QApplication>

#include "tests/support/RunTests.h"

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    return testsupport::runTests(argc, argv);
}
