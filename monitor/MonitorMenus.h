#pragma once

#include <QString>
#include <functional>
#include <span>

#include "monitor/HelpMenu.h"

class QAction;
class QMenu;
class QMenuBar;

namespace monitor {

struct DataCountMenu;

// The items both monitor windows' menu bars have; each window's menus add their own.
struct MonitorMenuItems {
    QAction* mnuFile_WakeUpAnother = nullptr;
    QAction* mnuFile_Exit = nullptr;
    QAction* mnuView_YAxis_DataScale_Auto = nullptr;
    QAction* mnuView_YAxis_DataScale_Custom = nullptr;
    QAction* mnuSettingLogging = nullptr;
    QAction* mnuSearchKvx = nullptr;
    HelpMenu help;
};

// The menu pieces both monitor windows build alike; each window names and places them.

// "画面をもうひとつ起動する(&W)", a separator and "終了(&X)" at the end of the file menu.
void addWindowItems(QMenu* file, QAction*& wakeUpAnother, QAction*& exit);
// The data-count items, named by `itemName(i)`, and the custom item `customName`.
void addDataCountItems(QMenu* menu, DataCountMenu& items,
                       const std::function<QString(std::size_t)>& itemName,
                       const QString& customName);
// "自動" and "ユーザー設定" of the value range; a click on ユーザー設定 leaves the ticks as
// they are (its dialog ticks it once a range is saved).
void addYAxisRangeItems(QMenu* range, QAction*& automatic, QAction*& custom);
// "mnuView_UpdateInterval_Index" + i: every that many seconds, 0 on every reception.
void addUpdateIntervalItems(QMenu* interval, std::span<QAction*> items,
                            std::span<const int> seconds);
// "Korvex探索(&S)" on the bar itself, then the help menu.
void addSearchAndHelp(QMenuBar& bar, QAction*& search, HelpMenu& help);
// Ticks item `index` of a group only.
void checkOnly(std::span<QAction* const> items, int index);

}  // namespace monitor
