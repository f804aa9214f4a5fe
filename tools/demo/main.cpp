// korvexdemo: the program's own windows, driven in-process against the simulated unit, for
// the headless demo. Loopback only.
#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <cstdio>

#include "app/JapaneseUi.h"
#include "platform/AppFolders.h"
#include "platform/net/NetworkGuard.h"
#include "shell/ProgramInfo.h"
#include "tools/demo/DemoScenario.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(shell::kProgramTitle.toString());
    QApplication::setApplicationVersion(QStringLiteral(KORVEX_VERSION));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Headless demo of PlotKorvexData"));
    parser.addHelpOption();
    const QCommandLineOption folder(
        QStringLiteral("folder"),
        QStringLiteral("Demo folder: holds INI_FILE.ini; Desktop/ and Documents/ go there."),
        QStringLiteral("dir"));
    const QCommandLineOption unit(QStringLiteral("unit"),
                                  QStringLiteral("Address of the simulated analog unit."),
                                  QStringLiteral("address"), QStringLiteral("127.0.0.2"));
    const QCommandLineOption counterUnit(QStringLiteral("counter-unit"),
                                         QStringLiteral("Address of the simulated counter unit."),
                                         QStringLiteral("address"));
    const QCommandLineOption seconds(QStringLiteral("seconds"),
                                     QStringLiteral("How long samples stream before the shot."),
                                     QStringLiteral("n"), QStringLiteral("6"));
    const QCommandLineOption listed(
        QStringLiteral("listed"),
        QStringLiteral("Addresses the unit search must list, comma-separated (default: --unit)."),
        QStringLiteral("addresses"));
    const QCommandLineOption screenshots(
        QStringLiteral("screenshots"),
        QStringLiteral("Folder for the screenshots (default: screenshots/ in --folder)."),
        QStringLiteral("dir"));
    parser.addOptions({folder, unit, counterUnit, seconds, listed, screenshots});
    parser.process(app);
    // --folder has no default; without it the program exits with 2 before any folder is touched.
    if (!parser.isSet(folder)) {
        std::fprintf(stderr, "korvexdemo: --folder is required\n");
        return 2;
    }

    korvexapp::setUpJapaneseUi(app);
    // The path is made absolute, so every folder below stays under the demo folder even if the
    // working directory changes later.
    const QString root = QDir(parser.value(folder)).absolutePath();
    platform::AppFolders folders{
        root + QStringLiteral("/Desktop"), root + QStringLiteral("/Documents"),    root,
        root + QStringLiteral("/.config"), root + QStringLiteral("/.local/share"), QString()};
    // Only Desktop and Documents are created here; the other folders are just recorded.
    QDir().mkpath(folders.desktop);
    QDir().mkpath(folders.documents);
    platform::setAppFolders(folders);

    bool leftLoopback = false;
    // The callback records each refused connection attempt and prints its message. Any refusal
    // turns the exit code into 1, whatever the scenario returned.
    platform::setLoopbackOnly(true, [&leftLoopback](const QString& message) {
        leftLoopback = true;
        std::fprintf(stderr, "korvexdemo: refused: %s\n", message.toUtf8().constData());
    });

    const QStringList units = parser.isSet(listed)
                                  ? parser.value(listed).split(u',', Qt::SkipEmptyParts)
                                  : QStringList{parser.value(unit)};
    // An unset --counter-unit passes an empty address, which leaves out the counter part of the
    // walk. A --seconds value that is not a number becomes 0. Screenshots default to screenshots/
    // inside the demo folder.
    const int code =
        demo::runScenario(parser.value(unit), units, parser.value(counterUnit),
                          parser.isSet(screenshots) ? QDir(parser.value(screenshots)).absolutePath()
                                                    : root + QStringLiteral("/screenshots"),
                          parser.value(seconds).toInt());
    if (leftLoopback) return 1;
    return code;
}
