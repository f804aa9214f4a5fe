#pragma once

#include <array>

class QAction;
class QMenuBar;

namespace csvview {

// The CSV window's menus; each item carries its name as objectName.
struct CsvMenus {
    // Page sizes of the items 10, 20, 50, 100, 200 and "すべて(&A)" (-1).
    static constexpr std::array<int, 6> kViewDataSizes = {10, 20, 50, 100, 200, -1};

    void build(QMenuBar& bar);
    // The page-size item of n, or null.
    QAction* viewDataSizeItem(int n) const;

    QAction* mnuFile_Open = nullptr;
    QAction* mnuFile_SaveGraph = nullptr;
    QAction* mnuFile_WakeUpAnother = nullptr;
    QAction* mnuFile_Exit = nullptr;
    QAction* mnuView_viewDataSize = nullptr;  // the submenu's own action
    std::array<QAction*, 6> mnuView_viewDataSizeItems{};
    QAction* mnuHelp_VersionInfo = nullptr;
    std::array<QAction*, 3> mnuHelp_HomePage{};  // Firefox, Chrome, IE
};

}  // namespace csvview
