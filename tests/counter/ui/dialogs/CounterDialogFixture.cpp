/*
 * Seeds the settings file with the loopback unit's four address parts, then gives tests one
 * counter window, built on first use and handed the scripted prompt. Dialogs are opened from that
 * window's menu actions and found again among the visible top-level widgets by object name. Keys
 * of the unit's section are read through the app's own reader or straight from the file, and
 * written the way the app writes them.
 */
#include "tests/counter/ui/dialogs/CounterDialogFixture.h"

#include <QAction>
#include <QApplication>

#include "platform/ProfileFile.h"
#include "settings/IniFileMdl.h"

namespace counterdialogtest {

CounterDialogFixture::CounterDialogFixture() {
    const QStringList parts = kAddress.split('.');
    const QString ini = settings::iniFilePath();
    for (int i = 0; i < 4; ++i) {
        settings::writePrivateProfileString("(CT)IP_ADDRESS", "Addr" + QString::number(i + 1),
                                            parts[i], ini);
    }
}

CounterDialogFixture::~CounterDialogFixture() {
    // Deleted, not closed: nothing is connected, and a close would ask nothing either.
    delete window.data();
    EXPECT_TRUE(prompt.done()) << "prompts expected but not shown";
}

QString CounterDialogFixture::read(const QString& key) const {
    return settings::getIniValue(key, kSection, settings::iniFilePath());
}

std::optional<QString> CounterDialogFixture::stored(const QString& key) const {
    return platform::ProfileFile(settings::iniFilePath()).read(kSection, key);
}

void CounterDialogFixture::write(const QString& key, const QString& value) const {
    settings::writePrivateProfileString(kSection, key, value, settings::iniFilePath());
}

void CounterDialogFixture::openWindow() {
    window = new counter::Form_PlotWithIPAddr_verCT(&prompt);
    window->show();
}

QWidget* CounterDialogFixture::openDialog(const char* menuItem, const char* dialogName) {
    if (!window) openWindow();
    auto* action = window->findChild<QAction*>(menuItem);
    if (!action) {
        ADD_FAILURE() << "no menu item " << menuItem;
        return nullptr;
    }
    EXPECT_TRUE(action->isEnabled()) << menuItem;
    action->trigger();
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->objectName() == QLatin1String(dialogName) && w->isVisible()) return w;
    }
    return nullptr;
}

void CounterDialogFixture::closeDialog(QWidget* dialog) {
    dialog->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace counterdialogtest
