#pragma once

#include <QString>
#include <array>

#include "analog/core/DataKind.h"
#include "monitor/DataCountMenu.h"
#include "monitor/MonitorMenus.h"

class QAction;
class QMenu;
class QMenuBar;

namespace analog {

// The analog monitor window's menu bar. Every action's objectName is its menu name, so the
// chart's choices can tick items by name.
struct AnalogMenus : monitor::MonitorMenuItems {
    static constexpr std::array<int, 7> kUpdateSeconds = {1, 2, 3, 5, 10, 30, 60};

    QAction* mnuFile_SaveGraph = nullptr;
    QAction* mnuFile_ChangeSectionIP = nullptr;

    QMenu* mnuView_Channel = nullptr;
    QAction* mnuView_Channel_0Only = nullptr;
    QAction* mnuView_Channel_1Only = nullptr;
    QAction* mnuView_Channel_All = nullptr;
    // mnuViewNumOfDataIs10 .. mnuViewNumOfDataIs500, mnuViewNumOfDataIsUserCustom
    monitor::DataCountMenu dataCount;
    std::array<QAction*, 7> mnuView_UpdateInterval_Index{};
    QAction* mnuView_BigViewScaleData = nullptr;

    QAction* mnuSettingWatch = nullptr;
    QAction* mnuSettingAverage = nullptr;
    // [channel][kind]: データ値, スケール変換値, 平均化処理データ値, 平均化処理スケール変換値
    std::array<std::array<QAction*, 4>, 2> mnuSettingCh_ChangeData{};

    // Fills the bar; the actions belong to it.
    void build(QMenuBar& bar);
    // The action with that objectName, or null.
    QAction* find(const QString& name) const;
    // Ticks the channel's item of `kind` among its four data-kind items.
    void tickDataKind(int channel, DataKind kind);

  private:
    QMenuBar* bar_ = nullptr;
};

}  // namespace analog
