#include <QApplication>

#include "app/JapaneseUi.h"
#include "app/MainWindows.h"
#include "platform/AppFolders.h"
#include "shell/Form_Start.h"
#include "shell/ProgramInfo.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(shell::kProgramTitle.toString());
    QApplication::setApplicationVersion(QStringLiteral(KORVEX_VERSION));
    korvexapp::setUpJapaneseUi(app);
    platform::setAppFolders(platform::AppFolders::fromSystem());

    // Deletes itself when closed; the program ends with its last window.
    auto* start = new shell::Form_Start(korvexapp::mainWindowFactories());
    start->show();
    return QApplication::exec();
}
