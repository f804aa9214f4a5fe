#pragma once

#include <QString>
#include <array>

#include "monitor/DataCountMenu.h"
#include "monitor/MonitorMenus.h"

class QAction;
class QMenu;
class QMenuBar;

namespace counter {

// The counter monitor window's menu bar. Every action's objectName is its menu name; the
// arrays follow the menu's item order.
struct CounterMenus : monitor::MonitorMenuItems {
    static constexpr int kCustomDataSizeMax = 10000;
    // Item 0 refreshes on every reception; items 1 … 7 every that many seconds.
    static constexpr std::array<int, 8> kUpdateSeconds = {0, 1, 2, 3, 5, 10, 30, 60};

    // 全入力, 入力0と目標値, 入力1と目標値, 生産管理表示
    std::array<QAction*, 4> mnuView_Change_Graph_Type{};
    QMenu* mnuView_XAxis = nullptr;
    // mnuView_NumOfData_Index(0 … 5) and mnuView_NumOfData_Custom, with the chosen data size.
    monitor::DataCountMenu mnuView_NumOfData;
    QMenu* mnuView_YAxis = nullptr;
    std::array<QAction*, 8> mnuView_UpdateInterval_Index{};

    QAction* mnuTargetValSetting = nullptr;

    // Fills the bar; the actions belong to it.
    void build(QMenuBar& bar);

    // Ticks exactly one item of a group.
    void checkDisplay(int kind);
    void checkYAxisAuto(bool automatic);
    void checkUpdateInterval(int index);
    // The X-axis and Y-axis menus act on the all-inputs chart only.
    void enableAxisMenus(bool on);
};

}  // namespace counter
