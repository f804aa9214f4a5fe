// korvex-collector: the unit sessions of the "COLLECTOR" section without a screen.
#include <QCoreApplication>
#include <QStringList>
#include <cstdio>

#include "collector/Collector.h"
#include "collector/CollectorStart.h"
#include "collector/EventLog.h"
#include "monitor/core/UnitPublisher.h"
#include "platform/AppFolders.h"
#include "platform/QuitSignals.h"
#include "settings/IniFileMdl.h"

namespace {

// Printed on standard output for --help and on standard error after an unknown argument.
constexpr char kUsage[] =
    "使い方: korvex-collector [--check]\n"
    "  設定ファイルの COLLECTOR にあるユニットを画面なしで監視し、\n"
    "  ファイルを書き、MQTT の設定があればブローカーへ送信します。\n"
    "  --check  設定を確かめて終了します (正しければ 0)\n";

void print(const QString& text) {
    std::fputs(qPrintable(text + u'\n'), stderr);
}

}  // namespace

int main(int argc, char** argv) {
    // Every reception reads the local clock; without TZ the C library checks /etc/localtime
    // on each read. Naming that file reads it once (a change of zone needs a restart).
    if (qEnvironmentVariableIsEmpty("TZ")) qputenv("TZ", ":/etc/localtime");
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("korvex-collector"));
    QCoreApplication::setApplicationVersion(QStringLiteral(KORVEX_VERSION));
    // mid(1) drops the program name.
    const QStringList arguments = QCoreApplication::arguments().mid(1);
    // Found up front, so --check may stand anywhere; the loop below only acts on the other
    // arguments.
    const bool check = arguments.contains(QStringLiteral("--check"));
    // Arguments are taken in order: the first --help, -h or --version ends with 0, and the first
    // unknown one ends with 2, even when --help follows it.
    for (const QString& argument : arguments) {
        if (argument == u"--help" || argument == u"-h") {
            std::fputs(kUsage, stdout);
            return 0;
        }
        if (argument == u"--version") {
            std::printf("korvex-collector %s\n", KORVEX_VERSION);
            return 0;
        }
        if (argument != u"--check") {
            print(QStringLiteral("不明な引数です: %1").arg(argument));
            std::fputs(kUsage, stderr);
            return 2;
        }
    }
    platform::setAppFolders(platform::AppFolders::fromSystem());

    const collector::CollectorSetup setup = collector::readCollectorSetup();
    const QString who = QStringLiteral("collector");
    collector::logEvent(who, QStringLiteral("設定ファイル %1").arg(settings::iniFilePath()));
    // Every note and error is logged before the decision, so all problems in the settings show at
    // once.
    for (const QString& note : setup.notes) collector::logEvent(who, note);
    for (const QString& error : setup.errors) collector::logEvent(who, error);
    if (!setup.errors.isEmpty()) {
        collector::logEvent(who, QStringLiteral("設定に誤りがあるため起動しません"));
        // Bad settings exit with 2, as a bad argument does; this also holds under --check.
        return 2;
    }
    const QString broker = setup.broker ? QStringLiteral("%1:%2 (%3)")
                                              .arg(setup.broker->host)
                                              .arg(setup.broker->port)
                                              .arg(setup.broker->topicPrefix)
                                        : QStringLiteral("なし");
    collector::logEvent(who, QStringLiteral("ユニット %1台、MQTT ブローカー %2")
                                 .arg(setup.config.units.size())
                                 .arg(broker));
    // --check ends after reading and reporting the settings; no session or broker connection is
    // started.
    if (check) {
        collector::logEvent(who, QStringLiteral("設定は正しく読めました"));
        return 0;
    }

    // The lambda holds its own copy, so the broker password is read from it whenever publishing
    // asks.
    std::optional<collector::Credentials> credentials = setup.credentials;
    monitor::setPublishSetup({collector::defaultCollectorClientId(), [credentials] {
                                  return credentials ? credentials->brokerPassword() : std::nullopt;
                              }});
    collector::Collector units(setup.config, setup.credentials);
    platform::QuitSignals quit;
    // A quit signal only asks the units to stop; the process leaves when Collector reports
    // finished.
    QObject::connect(&quit, &platform::QuitSignals::quitRequested, &units,
                     [&units](int) { units.stop(); });
    QObject::connect(&units, &collector::Collector::finished, &app, [who](bool clean) {
        collector::logEvent(who, clean ? QStringLiteral("終了しました")
                                       : QStringLiteral("終了しました（一部は完了していません）"));
        // The exit status is 0 even when not every unit finished; that case only changes the log
        // line.
        QCoreApplication::exit(0);
    });
    units.start();
    // All work from here on runs in the event loop until the exit above.
    return QCoreApplication::exec();
}
