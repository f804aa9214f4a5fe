/*
 * Builds the menu items that both monitor windows share, names each one so it can be found by
 * objectName, and keeps the ticks of item groups in step. Callers get the created actions back
 * through reference or span parameters and connect their own handlers afterwards.
 */
#include "monitor/MonitorMenus.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include "monitor/DataCountMenu.h"
#include "monitor/HelpMenu.h"
#include "monitor/MenuItems.h"

namespace monitor {

void addWindowItems(QMenu* file, QAction*& wakeUpAnother, QAction*& exit) {
    wakeUpAnother = addItem(file, QStringLiteral("mnuFile_WakeUpAnother"),
                            QStringLiteral("画面をもうひとつ起動する(&W)"));
    file->addSeparator();
    exit = addItem(file, QStringLiteral("mnuFile_Exit"), QStringLiteral("終了(&X)"));
}

void addDataCountItems(QMenu* menu, DataCountMenu& items,
                       const std::function<QString(std::size_t)>& itemName,
                       const QString& customName) {
    for (std::size_t i = 0; i < kDataCounts.size(); ++i) {
        // Each caption is the count itself, and items.items[i] lines up with kDataCounts[i].
        items.items[i] = addItem(menu, itemName(i), QString::number(kDataCounts[i]), true);
    }
    items.custom = addItem(menu, customName, QStringLiteral("ユーザー設定"), true);
}

void addYAxisRangeItems(QMenu* range, QAction*& automatic, QAction*& custom) {
    automatic = addItem(range, QStringLiteral("mnuView_YAxis_DataScale_Auto"),
                        QStringLiteral("自動"), true);
    custom = addItem(range, QStringLiteral("mnuView_YAxis_DataScale_Custom"),
                     QStringLiteral("ユーザー設定"), true);
    // A click only opens the range dialog, which may be cancelled: the tick keeps following
    // the range in use, and a saved range ticks it. Connected first, so the window's own
    // handler sees the restored tick.
    QObject::connect(custom, &QAction::triggered, custom,
                     [automatic, custom] { custom->setChecked(!automatic->isChecked()); });
}

void addUpdateIntervalItems(QMenu* interval, std::span<QAction*> items,
                            std::span<const int> seconds) {
    // seconds must hold at least items.size() entries; for example, seconds {0, 5} gives the
    // on-reception caption to Index0 and "5秒" to Index1.
    for (std::size_t i = 0; i < items.size(); ++i) {
        const QString caption = seconds[i] == 0
                                    ? QStringLiteral("データを受信したときに更新する")
                                    : QString::number(seconds[i]) + QStringLiteral("秒");
        items[i] =
            addItem(interval, QStringLiteral("mnuView_UpdateInterval_Index") + QString::number(i),
                    caption, true);
    }
}

void addSearchAndHelp(QMenuBar& bar, QAction*& search, HelpMenu& help) {
    // Placed straight on the bar as an action, not inside a menu.
    search = bar.addAction(QStringLiteral("Korvex探索(&S)"));
    search->setObjectName(QStringLiteral("mnuSearchKvx"));
    help.build(bar);
}

void checkOnly(std::span<QAction* const> items, int index) {
    for (std::size_t i = 0; i < items.size(); ++i) {
        // An index outside the group, such as -1, unticks every item.
        items[i]->setChecked(static_cast<int>(i) == index);
    }
}

}  // namespace monitor
