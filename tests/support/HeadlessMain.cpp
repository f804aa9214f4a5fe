// Main of the test programs without a screen: a core application only, so any widget made by
// the code under test aborts the run.
#include <QCoreApplication>

#include "tests/support/RunTests.h"

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    return testsupport::runTests(argc, argv);
}
