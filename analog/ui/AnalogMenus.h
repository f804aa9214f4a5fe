#pragma once

#include <QString>
#include <array>

class QAction;
class QMenu;
class QMenuBar;

namespace analog {

// The analog monitor window's menu bar. Every action's objectName is its menu name, so the
// stores can tick the data-kind items by name.
struct AnalogMenus {
    static constexpr std::array<int, 6> kDataCounts = {10, 20, 50, 100, 200, 500};
    static constexpr std::array<int, 7> kUpdateSeconds = {1, 2, 3, 5, 10, 30, 60};

    QAction* mnuFile_SaveGraph = nullptr;
    QAction* mnuFile_ChangeSectionIP = nullptr;
    QAction* mnuFile_WakeUpAnother = nullptr;
    QAction* mnuFile_Exit = nullptr;

    QMenu* mnuView_Channel = nullptr;
    QAction* mnuView_Channel_0Only = nullptr;
    QAction* mnuView_Channel_1Only = nullptr;
    QAction* mnuView_Channel_All = nullptr;
    std::array<QAction*, 6> mnuViewNumOfDataIs{};  // 10 .. 500
    QAction* mnuViewNumOfDataIsUserCustom = nullptr;
    QAction* mnuView_YAxis_DataScale_Auto = nullptr;
    QAction* mnuView_YAxis_DataScale_Custom = nullptr;
    std::array<QAction*, 7> mnuView_UpdateInterval_Index{};
    QAction* mnuView_BigViewScaleData = nullptr;

    QAction* mnuSettingWatch = nullptr;
    QAction* mnuSettingAverage = nullptr;
    QAction* mnuSettingLogging = nullptr;
    // [channel][kind]: データ値, スケール変換値, 平均化処理データ値, 平均化処理スケール変換値
    std::array<std::array<QAction*, 4>, 2> mnuSettingCh_ChangeData{};

    QAction* mnuSearchKvx = nullptr;

    QAction* mnuHelp_VersionInfo = nullptr;
    // Firefox, Chrome, IE
    std::array<QAction*, 3> mnuHelp_GoToKvx{};
    std::array<QAction*, 3> mnuHelp_HomePage{};

    // Fills the bar; the actions belong to it.
    void build(QMenuBar& bar);
    // The action with that objectName, or null.
    QAction* find(const QString& name) const;

  private:
    QMenuBar* bar_ = nullptr;
};

inline const std::array<QString, 3> kBrowserNames = {
    QStringLiteral("Firefox"), QStringLiteral("Chrome"), QStringLiteral("IE")};

}  // namespace analog
