// unitsim: simulated Korvex units on loopback addresses, for end-to-end tests and the demo.
#include <QCoreApplication>

#include "platform/QuitSignals.h"
#include "tools/unitsim/Log.h"
#include "tools/unitsim/Options.h"
#include "tools/unitsim/Simulator.h"

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    // Help exits with 0 and an options error with 2, both before any socket is opened.
    const unitsim::ParseResult parsed = unitsim::parseOptions(app.arguments());
    if (parsed.help) {
        unitsim::say(unitsim::helpText().trimmed());
        return 0;
    }
    if (!parsed.options) {
        unitsim::complain(parsed.error);
        unitsim::complain("try --help");
        return 2;
    }

    // Installed before the event loop runs, so a signal received later quits the app cleanly
    // through app.quit().
    platform::QuitSignals quitSignals;
    unitsim::Simulator simulator(*parsed.options);
    QObject::connect(&quitSignals, &platform::QuitSignals::quitRequested, &app, [&app](int number) {
        unitsim::say(QString("unitsim stopping (signal %1)").arg(number));
        app.quit();
    });
    // A quit requested through the control port ends the event loop the same way as a signal.
    QObject::connect(&simulator, &unitsim::Simulator::quitRequested, &app, [&app] {
        unitsim::say("unitsim stopping (control)");
        app.quit();
    });
    QString error;
    // Returns 1 when a socket cannot listen. The error names which one.
    if (!simulator.start(&error)) {
        unitsim::complain("cannot listen: " + error);
        return 1;
    }
    unitsim::say("unitsim ready");
    // Returns the event loop's exit code once a signal or the control port has quit it.
    const int rc = app.exec();
    unitsim::say("unitsim stopped");
    return rc;
}
