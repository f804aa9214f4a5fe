/*
 * Builds the analog window's menu bar through the monitor helpers and keeps pointers to the
 * actions the window connects and ticks. build must run first, because it records the bar that
 * find searches; before it, find returns null and tickDataKind changes nothing. Each action's
 * objectName doubles as a lookup key, which lets the data-kind items be ticked by name through
 * tickDataKindItems.
 */
#include "analog/ui/AnalogMenus.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include "analog/ui/DataKindItems.h"
#include "monitor/MenuItems.h"
#include "monitor/MonitorMenus.h"
#include "monitor/core/UserAnswers.h"

namespace analog {

using monitor::addItem;
using monitor::addMenu;

void AnalogMenus::build(QMenuBar& bar) {
    bar_ = &bar;
    QMenu* file = addMenu(bar, "mnuFile", QStringLiteral("ファイル(&F)"));
    mnuFile_SaveGraph =
        addItem(file, QStringLiteral("mnuFile_SaveGraph"), QStringLiteral("グラフ保存(&S)"));
    // Stays disabled until the window first redraws the chart, which enables it.
    mnuFile_SaveGraph->setEnabled(false);
    mnuFile_ChangeSectionIP = addItem(file, QStringLiteral("mnuFile_ChangeSectionIP"),
                                      QStringLiteral("画面の切り替え(&R)"));
    monitor::addWindowItems(file, mnuFile_WakeUpAnother, mnuFile_Exit);

    QMenu* view = addMenu(bar, "mnuView", QStringLiteral("表示(&V)"));
    mnuView_Channel = addMenu(*view, "mnuView_Channel", QStringLiteral("表示する入力(&C)"));
    mnuView_Channel_0Only = addItem(mnuView_Channel, QStringLiteral("mnuView_Channel_0Only"),
                                    QStringLiteral("入力0のみ"), true);
    mnuView_Channel_1Only = addItem(mnuView_Channel, QStringLiteral("mnuView_Channel_1Only"),
                                    QStringLiteral("入力1のみ"), true);
    mnuView_Channel_All = addItem(mnuView_Channel, QStringLiteral("mnuView_Channel_All"),
                                  QStringLiteral("入力0と入力1"), true);

    QMenu* count = addMenu(*view, "mnuView_NumOfData", QStringLiteral("表示データ数(&D)"));
    monitor::addDataCountItems(
        count, dataCount,
        [](std::size_t i) {
            // Each fixed count item is named after its value in monitor::kDataCounts, so these
            // names follow that table.
            return QStringLiteral("mnuViewNumOfDataIs") + QString::number(monitor::kDataCounts[i]);
        },
        QStringLiteral("mnuViewNumOfDataIsUserCustom"));

    QMenu* range = addMenu(*view, "mnuView_YAxis_DataScale", QStringLiteral("データ範囲"));
    monitor::addYAxisRangeItems(range, mnuView_YAxis_DataScale_Auto,
                                mnuView_YAxis_DataScale_Custom);

    QMenu* interval =
        addMenu(*view, "mnuView_UpdateInterval", QStringLiteral("画面の更新間隔(&I)"));
    monitor::addUpdateIntervalItems(interval, mnuView_UpdateInterval_Index, kUpdateSeconds);
    view->addSeparator();
    mnuView_BigViewScaleData = addItem(view, QStringLiteral("mnuView_BigViewScaleData"),
                                       QStringLiteral("スケール変換値の拡大表示(&S)"), true);

    QMenu* setting = addMenu(bar, "mnuSetting", QStringLiteral("設定(&T)"));
    mnuSettingWatch =
        addItem(setting, QStringLiteral("mnuSettingWatch"), QStringLiteral("アラート設定(&A)"));
    mnuSettingAverage =
        addItem(setting, QStringLiteral("mnuSettingAverage"), QStringLiteral("平均化処理設定(&G)"));
    mnuSettingLogging = addItem(setting, QStringLiteral("mnuSettingLogging"),
                                QStringLiteral("データロギング設定(&L)"));
    setting->addSeparator();
    // The caption order must match DataKind numbering 0..3, because k is cast to DataKind for the
    // item name and also indexes this table.
    static const char* const kKindCaptions[4] = {"データ値", "スケール変換値", "平均化処理データ値",
                                                 "平均化処理スケール変換値"};
    for (int ch = 0; ch < 2; ++ch) {
        const QByteArray name = "mnuSettingCh" + QByteArray::number(ch);
        // arg fills both %1 markers with the channel, so channel 1 gives "入力1のグラフ化データ(&1)" with 1
        // as its mnemonic.
        QMenu* kinds = addMenu(*setting, name.constData(),
                               QStringLiteral("入力%1のグラフ化データ(&%1)").arg(ch));
        for (int k = 0; k < 4; ++k) {
            // Checkable items named by dataKindItemName, which is the name tickDataKindItems looks
            // each one up by.
            mnuSettingCh_ChangeData[ch][k] =
                addItem(kinds, dataKindItemName(ch, static_cast<DataKind>(k)),
                        QString::fromUtf8(kKindCaptions[k]), true);
        }
    }

    monitor::addSearchAndHelp(bar, mnuSearchKvx, help);
}

QAction* AnalogMenus::find(const QString& name) const {
    // Searches all descendants of the bar by objectName. It returns null before build or when no
    // action has that name.
    return bar_ ? bar_->findChild<QAction*>(name) : nullptr;
}

void AnalogMenus::tickDataKind(int channel, DataKind kind) {
    // Wraps find in a setter, so a name that has no action is skipped instead of failing.
    tickDataKindItems(
        [this](const QString& name, bool checked) {
            if (QAction* a = find(name)) a->setChecked(checked);
        },
        channel, kind);
}

}  // namespace analog
