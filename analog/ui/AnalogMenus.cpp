#include "analog/ui/AnalogMenus.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

namespace analog {

namespace {

QMenu* menu(QWidget& parent, const char* name, const QString& caption) {
    QMenu* m = nullptr;
    if (auto* bar = qobject_cast<QMenuBar*>(&parent)) {
        m = bar->addMenu(caption);
    } else {
        m = static_cast<QMenu&>(parent).addMenu(caption);
    }
    m->setObjectName(QLatin1String(name));
    m->menuAction()->setObjectName(QLatin1String(name));
    return m;
}

QAction* item(QMenu* m, const QString& name, const QString& caption, bool checkable = false) {
    QAction* a = m->addAction(caption);
    a->setObjectName(name);
    a->setCheckable(checkable);
    return a;
}

const std::array<QString, 3> kBrowserCaptions = {QStringLiteral("Firefoxで開く"),
                                                 QStringLiteral("Google Chromeで開く"),
                                                 QStringLiteral("Internet Explorerで開く")};
const std::array<QString, 3> kBrowserSuffixes = {QStringLiteral("_Firefox"),
                                                 QStringLiteral("_Chrome"), QStringLiteral("_IE")};

}  // namespace

void AnalogMenus::build(QMenuBar& bar) {
    bar_ = &bar;
    QMenu* file = menu(bar, "mnuFile", QStringLiteral("ファイル(&F)"));
    mnuFile_SaveGraph =
        item(file, QStringLiteral("mnuFile_SaveGraph"), QStringLiteral("グラフ保存(&S)"));
    mnuFile_SaveGraph->setEnabled(false);
    mnuFile_ChangeSectionIP =
        item(file, QStringLiteral("mnuFile_ChangeSectionIP"), QStringLiteral("画面の切り替え(&R)"));
    mnuFile_WakeUpAnother = item(file, QStringLiteral("mnuFile_WakeUpAnother"),
                                 QStringLiteral("画面をもうひとつ起動する(&W)"));
    file->addSeparator();
    mnuFile_Exit = item(file, QStringLiteral("mnuFile_Exit"), QStringLiteral("終了(&X)"));

    QMenu* view = menu(bar, "mnuView", QStringLiteral("表示(&V)"));
    mnuView_Channel = menu(*view, "mnuView_Channel", QStringLiteral("表示する入力(&C)"));
    mnuView_Channel_0Only = item(mnuView_Channel, QStringLiteral("mnuView_Channel_0Only"),
                                 QStringLiteral("入力0のみ"), true);
    mnuView_Channel_1Only = item(mnuView_Channel, QStringLiteral("mnuView_Channel_1Only"),
                                 QStringLiteral("入力1のみ"), true);
    mnuView_Channel_All = item(mnuView_Channel, QStringLiteral("mnuView_Channel_All"),
                               QStringLiteral("入力0と入力1"), true);

    QMenu* count = menu(*view, "mnuView_NumOfData", QStringLiteral("表示データ数(&D)"));
    for (size_t i = 0; i < kDataCounts.size(); ++i) {
        const QString n = QString::number(kDataCounts[i]);
        mnuViewNumOfDataIs[i] = item(count, QStringLiteral("mnuViewNumOfDataIs") + n, n, true);
    }
    mnuViewNumOfDataIsUserCustom = item(count, QStringLiteral("mnuViewNumOfDataIsUserCustom"),
                                        QStringLiteral("ユーザー設定"), true);

    QMenu* range = menu(*view, "mnuView_YAxis_DataScale", QStringLiteral("データ範囲"));
    mnuView_YAxis_DataScale_Auto =
        item(range, QStringLiteral("mnuView_YAxis_DataScale_Auto"), QStringLiteral("自動"), true);
    mnuView_YAxis_DataScale_Custom = item(range, QStringLiteral("mnuView_YAxis_DataScale_Custom"),
                                          QStringLiteral("ユーザー設定"), true);

    QMenu* interval = menu(*view, "mnuView_UpdateInterval", QStringLiteral("画面の更新間隔(&I)"));
    for (size_t i = 0; i < kUpdateSeconds.size(); ++i) {
        mnuView_UpdateInterval_Index[i] =
            item(interval, QStringLiteral("mnuView_UpdateInterval_Index") + QString::number(i),
                 QString::number(kUpdateSeconds[i]) + QStringLiteral("秒"), true);
    }
    view->addSeparator();
    mnuView_BigViewScaleData = item(view, QStringLiteral("mnuView_BigViewScaleData"),
                                    QStringLiteral("スケール変換値の拡大表示(&S)"), true);

    QMenu* setting = menu(bar, "mnuSetting", QStringLiteral("設定(&T)"));
    mnuSettingWatch =
        item(setting, QStringLiteral("mnuSettingWatch"), QStringLiteral("アラート設定(&A)"));
    mnuSettingAverage =
        item(setting, QStringLiteral("mnuSettingAverage"), QStringLiteral("平均化処理設定(&G)"));
    mnuSettingLogging = item(setting, QStringLiteral("mnuSettingLogging"),
                             QStringLiteral("データロギング設定(&L)"));
    setting->addSeparator();
    static const char* const kKindNames[4] = {"_ChangeData_BeforeScaling",
                                              "_ChangeData_AfterScaling", "_ChangeData_AvgData",
                                              "_ChangeData_AvgScaleData"};
    static const char* const kKindCaptions[4] = {"データ値", "スケール変換値", "平均化処理データ値",
                                                 "平均化処理スケール変換値"};
    for (int ch = 0; ch < 2; ++ch) {
        const QByteArray name = "mnuSettingCh" + QByteArray::number(ch);
        QMenu* kinds =
            menu(*setting, name.constData(), QStringLiteral("入力%1のグラフ化データ(&%1)").arg(ch));
        for (int k = 0; k < 4; ++k) {
            mnuSettingCh_ChangeData[ch][k] = item(kinds, QString::fromLatin1(name + kKindNames[k]),
                                                  QString::fromUtf8(kKindCaptions[k]), true);
        }
    }

    mnuSearchKvx = bar.addAction(QStringLiteral("Korvex探索(&S)"));
    mnuSearchKvx->setObjectName(QStringLiteral("mnuSearchKvx"));

    QMenu* help = menu(bar, "mnuHelp", QStringLiteral("ヘルプ(&H)"));
    mnuHelp_VersionInfo =
        item(help, QStringLiteral("mnuHelp_VersionInfo"), QStringLiteral("バージョン情報(&A)"));
    help->addSeparator();
    QMenu* goToKvx = menu(*help, "mnuHelp_GoToKvx", QStringLiteral("Korvex設定画面(&R)"));
    QMenu* homePage = menu(*help, "mnuHelp_HomePage", QStringLiteral("公式サイト(&H)"));
    for (int b = 0; b < 3; ++b) {
        mnuHelp_GoToKvx[b] = item(goToKvx, QStringLiteral("mnuHelp_GoToKvx") + kBrowserSuffixes[b],
                                  kBrowserCaptions[b]);
        mnuHelp_HomePage[b] =
            item(homePage, QStringLiteral("mnuHelp_HomePage") + kBrowserSuffixes[b],
                 kBrowserCaptions[b]);
    }
}

QAction* AnalogMenus::find(const QString& name) const {
    return bar_ ? bar_->findChild<QAction*>(name) : nullptr;
}

}  // namespace analog
