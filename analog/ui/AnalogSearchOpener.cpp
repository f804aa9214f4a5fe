/*
 * Adapts the analog window to the search window's SearchOpener interface. Every override forwards
 * to the window or inspects its child buttons. analogSearchOpener keeps one adapter per window as
 * a child of that window.
 */
#include "analog/ui/AnalogSearchOpener.h"

#include <QPushButton>

#include "analog/ui/Form_PlotWithIPAddr.h"

namespace analog {

AnalogSearchOpener::AnalogSearchOpener(Form_PlotWithIPAddr& window)
    : discovery::SearchOpener(&window), window_(window) {
    setObjectName(QStringLiteral("AnalogSearchOpener"));
}

int AnalogSearchOpener::ConnectState() const {
    return window_.ConnectState();
}

discovery::SearchOpener::AddressParts AnalogSearchOpener::addressFields() const {
    return window_.addressFields();
}

void AnalogSearchOpener::setAddressFields(const AddressParts& parts) {
    window_.setAddressFields(parts);
}

bool AnalogSearchOpener::buttonEnabled(const char* name) const {
    // False when no QPushButton child has that objectName, as well as when that button is
    // disabled.
    const auto* button = window_.findChild<QPushButton*>(QLatin1String(name));
    return button && button->isEnabled();
}

bool AnalogSearchOpener::connectEnabled() const {
    return buttonEnabled("Command_AutoConnect");
}

bool AnalogSearchOpener::disconnectEnabled() const {
    return buttonEnabled("Command_AutoDisConnect");
}

void AnalogSearchOpener::Run_TimerAutoConnect() {
    window_.Run_TimerAutoConnect();
}

void AnalogSearchOpener::Run_TimerAutoDisConnect() {
    window_.Run_TimerAutoDisConnect();
}

void AnalogSearchOpener::setFlg_SequenceConnect(bool on) {
    window_.setFlg_SequenceConnect(on);
}

bool AnalogSearchOpener::getFlg_SequenceConnect() const {
    return window_.getFlg_SequenceConnect();
}

bool AnalogSearchOpener::isWindowVisible() const {
    return window_.isVisible();
}

void AnalogSearchOpener::bringToFront() {
    // Shown first so that a hidden window can then be raised and given focus.
    window_.show();
    window_.raise();
    window_.activateWindow();
}

QString AnalogSearchOpener::targetAddress() const {
    return window_.getSectionIP();
}

AnalogSearchOpener& analogSearchOpener(Form_PlotWithIPAddr& window) {
    // Only direct children are searched. The first call creates the adapter, and later calls on
    // the same window reuse it.
    if (auto* existing =
            window.findChild<AnalogSearchOpener*>(QString(), Qt::FindDirectChildrenOnly)) {
        return *existing;
    }
    return *new AnalogSearchOpener(window);  // owned by the window
}

}  // namespace analog
