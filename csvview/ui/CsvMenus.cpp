/*
 * Builds the CSV window's menu bar: the File, View and Help menus, with a page-size submenu under
 * View and a home-page submenu under Help. Each created action is stored in a CsvMenus field,
 * which the window then connects. Every item and submenu carries its name as objectName. The
 * graph-save item and the page-size submenu start disabled until a file is plotted.
 * viewDataSizeItem finds a page size's item by its position in kViewDataSizes.
 */
#include "csvview/ui/CsvMenus.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

namespace csvview {
namespace {

QAction* item(QMenu* menu, const QString& name, const QString& caption, bool checkable = false) {
    QAction* a = menu->addAction(caption);
    a->setObjectName(name);
    a->setCheckable(checkable);
    return a;
}

QMenu* submenu(QMenu* parent, const QString& name, const QString& caption) {
    QMenu* m = parent->addMenu(caption);
    m->setObjectName(name);
    // The submenu's entry in its parent gets the same name, so it can be found by name as well as
    // the menu.
    m->menuAction()->setObjectName(name);
    return m;
}

QMenu* topMenu(QMenuBar& bar, const QString& name, const QString& caption) {
    QMenu* m = bar.addMenu(caption);
    m->setObjectName(name);
    m->menuAction()->setObjectName(name);
    return m;
}

}  // namespace

void CsvMenus::build(QMenuBar& bar) {
    QMenu* file = topMenu(bar, QStringLiteral("mnuFile"), QStringLiteral("ファイル(&F)"));
    mnuFile_Open = item(file, QStringLiteral("mnuFile_Open"), QStringLiteral("読み込む(&O)"));
    mnuFile_SaveGraph =
        item(file, QStringLiteral("mnuFile_SaveGraph"), QStringLiteral("グラフ保存(&S)"));
    mnuFile_SaveGraph->setEnabled(false);
    file->addSeparator();
    mnuFile_WakeUpAnother = item(file, QStringLiteral("mnuFile_WakeUpAnother"),
                                 QStringLiteral("画面をもうひとつ起動する"));
    file->addSeparator();
    mnuFile_Exit = item(file, QStringLiteral("mnuFile_Exit"), QStringLiteral("終了(&X)"));

    QMenu* view = topMenu(bar, QStringLiteral("mnuView"), QStringLiteral("表示(&V)"));
    QMenu* sizes =
        submenu(view, QStringLiteral("mnuView_viewDataSize"), QStringLiteral("表示データ数(&D)"));
    // Disabling this action greys out the whole submenu entry.
    mnuView_viewDataSize = sizes->menuAction();
    mnuView_viewDataSize->setEnabled(false);
    // Items follow kViewDataSizes order, so mnuView_viewDataSizeItems[i] belongs to
    // kViewDataSizes[i]. For example, 50 gives a checkable item named "mnuView_viewDataSize50"
    // with caption "50", and -1 gives the all-rows item.
    for (std::size_t i = 0; i < kViewDataSizes.size(); ++i) {
        const int n = kViewDataSizes[i];
        mnuView_viewDataSizeItems[i] =
            n < 0 ? item(sizes, QStringLiteral("mnuView_viewDataSizeAll"),
                         QStringLiteral("すべて(&A)"), true)
                  : item(sizes, QStringLiteral("mnuView_viewDataSize%1").arg(n), QString::number(n),
                         true);
    }

    QMenu* help = topMenu(bar, QStringLiteral("mnuHelp"), QStringLiteral("ヘルプ(&H)"));
    mnuHelp_VersionInfo =
        item(help, QStringLiteral("mnuHelp_VersionInfo"), QStringLiteral("バージョン情報(&A)"));
    help->addSeparator();
    QMenu* homePage =
        submenu(help, QStringLiteral("mnuHelp_HomePage"), QStringLiteral("公式サイト(&H)"));
    // Three browser items, in the order the window pairs by index with its browser names.
    mnuHelp_HomePage = {
        item(homePage, QStringLiteral("mnuHelp_HomePage_Firefox"), QStringLiteral("Firefoxで開く")),
        item(homePage, QStringLiteral("mnuHelp_HomePage_Chrome"),
             QStringLiteral("Google Chromeで開く")),
        item(homePage, QStringLiteral("mnuHelp_HomePage_IE"),
             QStringLiteral("Internet Explorerで開く")),
    };
}

// Linear search by value. A size not in the list, such as 30, returns null.
QAction* CsvMenus::viewDataSizeItem(int n) const {
    for (std::size_t i = 0; i < kViewDataSizes.size(); ++i) {
        if (kViewDataSizes[i] == n) return mnuView_viewDataSizeItems[i];
    }
    return nullptr;
}

}  // namespace csvview
