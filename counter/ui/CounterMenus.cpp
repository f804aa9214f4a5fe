#include "counter/ui/CounterMenus.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include "monitor/MenuItems.h"

namespace counter {

using monitor::addItem;
using monitor::addMenu;

void CounterMenus::build(QMenuBar& bar) {
    QMenu* file = addMenu(bar, "mnuFile", QStringLiteral("ファイル(&F)"));
    mnuFile_WakeUpAnother = addItem(file, QStringLiteral("mnuFile_WakeUpAnother"),
                                    QStringLiteral("画面をもうひとつ起動する(&W)"));
    file->addSeparator();
    mnuFile_Exit = addItem(file, QStringLiteral("mnuFile_Exit"), QStringLiteral("終了(&X)"));

    QMenu* view = addMenu(bar, "mnuView", QStringLiteral("表示(&V)"));
    QMenu* graph = addMenu(*view, "mnuView_Change_Graph", QStringLiteral("表示の切り替え(&G)"));
    static const char* const kGraphCaptions[4] = {"全入力(&A)", "入力0と目標値(&B)",
                                                  "入力1と目標値(&C)", "生産管理表示(&D)"};
    for (int k = 0; k < 4; ++k) {
        mnuView_Change_Graph_Type[k] =
            addItem(graph, QStringLiteral("mnuView_Change_Graph_Type") + QString::number(k),
                    QString::fromUtf8(kGraphCaptions[k]), true);
    }

    mnuView_XAxis = addMenu(*view, "mnuView_XAxis", QStringLiteral("X軸"));
    QMenu* size = addMenu(*mnuView_XAxis, "mnuView_NumOfData", QStringLiteral("データの数"));
    for (std::size_t i = 0; i < monitor::kDataCounts.size(); ++i) {
        mnuView_NumOfData.items[i] =
            addItem(size, QStringLiteral("mnuView_NumOfData_Index") + QString::number(i),
                    QString::number(monitor::kDataCounts[i]), true);
    }
    mnuView_NumOfData.custom = addItem(size, QStringLiteral("mnuView_NumOfData_Custom"),
                                       QStringLiteral("ユーザー設定"), true);

    mnuView_YAxis = addMenu(*view, "mnuView_YAxis", QStringLiteral("Y軸"));
    QMenu* range =
        addMenu(*mnuView_YAxis, "mnuView_YAxis_DataScale", QStringLiteral("データの範囲"));
    mnuView_YAxis_DataScale_Auto = addItem(range, QStringLiteral("mnuView_YAxis_DataScale_Auto"),
                                           QStringLiteral("自動"), true);
    mnuView_YAxis_DataScale_Custom =
        addItem(range, QStringLiteral("mnuView_YAxis_DataScale_Custom"),
                QStringLiteral("ユーザー設定"), true);

    QMenu* interval =
        addMenu(*view, "mnuView_UpdateInterval", QStringLiteral("画面の更新間隔(&I)"));
    for (std::size_t i = 0; i < kUpdateSeconds.size(); ++i) {
        const QString caption = i == 0 ? QStringLiteral("データを受信したときに更新する")
                                       : QString::number(kUpdateSeconds[i]) + QStringLiteral("秒");
        mnuView_UpdateInterval_Index[i] =
            addItem(interval, QStringLiteral("mnuView_UpdateInterval_Index") + QString::number(i),
                    caption, true);
    }

    QMenu* setting = addMenu(bar, "mnuSetting", QStringLiteral("設定(&T)"));
    mnuTargetValSetting =
        addItem(setting, QStringLiteral("mnuTargetValSetting"), QStringLiteral("目標値の設定"));
    mnuSettingLogging = addItem(setting, QStringLiteral("mnuSettingLogging"),
                                QStringLiteral("データロギング設定(&L)"));

    mnuSearchKvx = bar.addAction(QStringLiteral("Korvex探索(&S)"));
    mnuSearchKvx->setObjectName(QStringLiteral("mnuSearchKvx"));

    help.build(bar);
}

void CounterMenus::checkDisplay(int kind) {
    for (int k = 0; k < 4; ++k) mnuView_Change_Graph_Type[k]->setChecked(k == kind);
}

void CounterMenus::checkYAxisAuto(bool automatic) {
    mnuView_YAxis_DataScale_Auto->setChecked(automatic);
    mnuView_YAxis_DataScale_Custom->setChecked(!automatic);
}

void CounterMenus::checkUpdateInterval(int index) {
    for (int i = 0; i < static_cast<int>(mnuView_UpdateInterval_Index.size()); ++i) {
        mnuView_UpdateInterval_Index[i]->setChecked(i == index);
    }
}

void CounterMenus::enableAxisMenus(bool on) {
    mnuView_XAxis->setEnabled(on);
    mnuView_YAxis->setEnabled(on);
}

}  // namespace counter
