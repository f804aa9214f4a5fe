#include <QApplication>

#include "app/JapaneseUi.h"
#include "app/MainWindows.h"
#include "platform/AppFolders.h"
#include "shell/Form_Start.h"
#include "shell/ProgramInfo.h"
#ifdef KORVEX_HAS_ANALOG_DIALOGS
#include "analog/ui/dialogs/AnalogSettingDialogs.h"
#endif

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(shell::kProgramTitle.toString());
    QApplication::setApplicationVersion(QStringLiteral(KORVEX_VERSION));
    korvexapp::setUpJapaneseUi(app);
    platform::setAppFolders(platform::AppFolders::fromSystem());
#ifdef KORVEX_HAS_ANALOG_DIALOGS
    analog::registerAnalogSettingDialogs();
#endif

    // Deletes itself when closed; the program ends with its last window.
    auto* start = new shell::Form_Start(korvexapp::mainWindowFactories());
    start->show();
    return QApplication::exec();
}
