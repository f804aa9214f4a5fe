/*
 * Builds the counter window's menu bar through the shared monitor helpers and keeps the created
 * actions and menus in CounterMenus' fields, where the window connects and ticks them. build must
 * run before any check or enable call, since those use the stored pointers. The display and
 * update-interval groups are ticked through monitor::checkOnly; the two Y-axis range items are
 * ticked as opposites.
 */
#include "counter/ui/CounterMenus.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include "monitor/MenuItems.h"
#include "monitor/MonitorMenus.h"

namespace counter {

using monitor::addItem;
using monitor::addMenu;

void CounterMenus::build(QMenuBar& bar) {
    QMenu* file = addMenu(bar, "mnuFile", QStringLiteral("ファイル(&F)"));
    monitor::addWindowItems(file, mnuFile_WakeUpAnother, mnuFile_Exit);

    QMenu* view = addMenu(bar, "mnuView", QStringLiteral("表示(&V)"));
    QMenu* graph = addMenu(*view, "mnuView_Change_Graph", QStringLiteral("表示の切り替え(&G)"));
    static const char* const kGraphCaptions[4] = {"全入力(&A)", "入力0と目標値(&B)",
                                                  "入力1と目標値(&C)", "生産管理表示(&D)"};
    // Each display item's object name ends in its index, e.g. "mnuView_Change_Graph_Type2" for the
    // input 1 target chart; the index order matches CounterDisplay.
    for (int k = 0; k < 4; ++k) {
        mnuView_Change_Graph_Type[k] =
            addItem(graph, QStringLiteral("mnuView_Change_Graph_Type") + QString::number(k),
                    QString::fromUtf8(kGraphCaptions[k]), true);
    }

    mnuView_XAxis = addMenu(*view, "mnuView_XAxis", QStringLiteral("X軸"));
    QMenu* size = addMenu(*mnuView_XAxis, "mnuView_NumOfData", QStringLiteral("データの数"));
    // The lambda names each preset data-size item after its index; the custom item gets its own
    // fixed name.
    monitor::addDataCountItems(
        size, mnuView_NumOfData,
        [](std::size_t i) {
            return QStringLiteral("mnuView_NumOfData_Index") + QString::number(i);
        },
        QStringLiteral("mnuView_NumOfData_Custom"));

    mnuView_YAxis = addMenu(*view, "mnuView_YAxis", QStringLiteral("Y軸"));
    QMenu* range =
        addMenu(*mnuView_YAxis, "mnuView_YAxis_DataScale", QStringLiteral("データの範囲"));
    monitor::addYAxisRangeItems(range, mnuView_YAxis_DataScale_Auto,
                                mnuView_YAxis_DataScale_Custom);

    QMenu* interval =
        addMenu(*view, "mnuView_UpdateInterval", QStringLiteral("画面の更新間隔(&I)"));
    monitor::addUpdateIntervalItems(interval, mnuView_UpdateInterval_Index, kUpdateSeconds);

    QMenu* setting = addMenu(bar, "mnuSetting", QStringLiteral("設定(&T)"));
    mnuTargetValSetting =
        addItem(setting, QStringLiteral("mnuTargetValSetting"), QStringLiteral("目標値の設定"));
    mnuSettingLogging = addItem(setting, QStringLiteral("mnuSettingLogging"),
                                QStringLiteral("データロギング設定(&L)"));

    monitor::addSearchAndHelp(bar, mnuSearchKvx, help);
}

// kind is the display index 0 … 3, as in CounterDisplay.
void CounterMenus::checkDisplay(int kind) {
    monitor::checkOnly(mnuView_Change_Graph_Type, kind);
}

// The two range items always end up with opposite ticks.
void CounterMenus::checkYAxisAuto(bool automatic) {
    mnuView_YAxis_DataScale_Auto->setChecked(automatic);
    mnuView_YAxis_DataScale_Custom->setChecked(!automatic);
}

void CounterMenus::checkUpdateInterval(int index) {
    monitor::checkOnly(mnuView_UpdateInterval_Index, index);
}

// The window enables these only while the all-inputs chart is shown.
void CounterMenus::enableAxisMenus(bool on) {
    mnuView_XAxis->setEnabled(on);
    mnuView_YAxis->setEnabled(on);
}

}  // namespace counter
