#include <QApplication>
#include <QIcon>
#include <QStringList>
#include <QTimer>
#include <cstdio>

#include <QFileInfo>
#include <QSysInfo>

#include "app/JapaneseUi.h"
#include "app/MainWindows.h"
#include "app/StartMeasure.h"
#include "collector/Credentials.h"
#include "csvout/FileOutputService.h"
#include "monitor/MonitorWindow.h"
#include "monitor/OutputReportTexts.h"
#include "monitor/core/UnitPublisher.h"
#include "platform/AppFolders.h"
#include "platform/widgets/QtUserPrompt.h"
#include "settings/IniFileMdl.h"
#include "shell/Form_Start.h"
#include "shell/ProgramInfo.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(shell::kProgramTitle.toString());
    QApplication::setApplicationVersion(QStringLiteral(KORVEX_VERSION));
    // Matches the installed desktop entry, so the desktop shows its name and icon.
    QApplication::setDesktopFileName(QStringLiteral("example.korvex.PlotKorvexData"));
    QApplication::setWindowIcon(QIcon::fromTheme(QStringLiteral("example.korvex.PlotKorvexData")));
    korvexapp::setUpJapaneseUi(app);
    platform::setAppFolders(platform::AppFolders::fromSystem());
    // The broker password, when the "MQTT" section names a user, is the collector's: the
    // credentials file (read only when its owner alone may read it).
    monitor::setPublishSetup({QStringLiteral("korvex-desktop-") + QSysInfo::machineHostName(),
                              []() -> std::optional<QString> {
                                  const QString path = collector::credentialsPath();
                                  if (!QFileInfo::exists(path)) return std::nullopt;
                                  QString error;
                                  const std::optional<collector::Credentials> credentials =
                                      collector::readCredentials(path, &error);
                                  return credentials ? credentials->brokerPassword() : std::nullopt;
                              }});

    // Deletes itself when closed; the program ends with its last window.
    auto* start = new shell::Form_Start(korvexapp::mainWindowFactories());
    if (QApplication::arguments().contains(QStringLiteral("--measure-start"))) {
        korvexapp::measureStart(*start);
    }
    start->show();

    // Not for users: the package check starts the installed program once, lets the start
    // window appear, prints the settings file in use and ends.
    if (QApplication::arguments().contains(QStringLiteral("--check-start"))) {
        QTimer::singleShot(0, start, [start] {
            const bool shown = start->isVisible();
            std::printf("start window %s\nsettings %s\n", shown ? "shown" : "missing",
                        qPrintable(settings::iniFilePath()));
            start->close();
            QApplication::exit(shown ? 0 : 1);
        });
    }
    const int code = QApplication::exec();
    // Monitor windows give their blocks a last attempt when they close; whatever still waits
    // now goes into the fallback folder: the program never ends with logs only in memory.
    const csvout::FinishReport left =
        csvout::FileOutputService::shared().finishAll(monitor::MonitorWindow::kOutputLastAttempt);
    if (const QString text = monitor::finishReportText(left); !text.isEmpty()) {
        platform::QtUserPrompt().message(text, monitor::kFinishReportTitle,
                                         platform::PromptIcon::Exclamation,
                                         platform::PromptButtons::Ok);
    }
    // Units still connected at the end tell the broker they are offline.
    (void)monitor::UnitPublisher::waitRetired(std::chrono::seconds(2));
    return code;
}
