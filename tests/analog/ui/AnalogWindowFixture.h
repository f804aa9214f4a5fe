#pragma once

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QStringList>
#include <memory>

#include "analog/ui/Form_PlotWithIPAddr.h"
#include "tests/support/ScriptedPrompt.h"
#include "tests/support/TempFolders.h"
#include "tests/support/UnitSimProcess.h"

namespace analogtest {

// A fresh settings folder, a simulated unit of the test's own on loopback, and an analog
// monitor window whose address boxes already name that unit.
class AnalogWindowFixture {
  public:
    static constexpr int kWebPort = 18280;

    ~AnalogWindowFixture();

    // Starts the unit (extra unitsim options may follow; "{address}" in them becomes the
    // unit's address) and writes its address and web port
    // to the settings before the window exists. Empty on success.
    QString startUnit(const QStringList& extra = {});
    void openWindow();

    // Presses "接続" and waits until the session is connected and plotting.
    bool connectToUnit();
    // Presses "切断" and waits for "接続を切断しました".
    bool disconnectFromUnit();

    QPushButton* button(const char* name) const;
    QLabel* label(const char* name) const;
    QLineEdit* lineEdit(const char* name) const;
    QAction* action(const char* name) const;
    QString log() const { return label("Label_Log")->text(); }
    // Triggers a menu item as a click does (a checkable item flips its tick first).
    void trigger(const char* name) const;

    testsupport::TempFolders folders;
    testsupport::ScriptedPrompt prompt;
    std::unique_ptr<testsupport::UnitSimProcess> unit;
    QString address;
    QPointer<analog::Form_PlotWithIPAddr> window;
};

}  // namespace analogtest
