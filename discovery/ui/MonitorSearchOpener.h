#pragma once

#include "discovery/SearchOpener.h"

namespace discovery {

// A monitor window (analog or counter) as the search window sees it. Both windows offer the
// same operations, so one adapter serves both. One per window, a child of it, so it ends with
// the window.
template <class Window>
class MonitorSearchOpener final : public SearchOpener {
  public:
    explicit MonitorSearchOpener(Window& window) : SearchOpener(&window), window_(window) {
        setObjectName(QStringLiteral("MonitorSearchOpener"));
    }

    int ConnectState() const override { return window_.ConnectState(); }
    AddressParts addressFields() const override { return window_.addressFields(); }
    void setAddressFields(const AddressParts& parts) override { window_.setAddressFields(parts); }
    bool connectEnabled() const override { return window_.connectEnabled(); }
    bool disconnectEnabled() const override { return window_.disconnectEnabled(); }
    void Run_TimerAutoConnect() override { window_.Run_TimerAutoConnect(); }
    void Run_TimerAutoDisConnect() override { window_.Run_TimerAutoDisConnect(); }
    void setFlg_SequenceConnect(bool on) override { window_.setFlg_SequenceConnect(on); }
    bool getFlg_SequenceConnect() const override { return window_.getFlg_SequenceConnect(); }
    bool isWindowVisible() const override { return window_.isVisible(); }
    void bringToFront() override {
        window_.show();
        window_.raise();
        window_.activateWindow();
    }
    QString targetAddress() const override { return window_.getSectionIP(); }

  private:
    Window& window_;
};

// The window's adapter, made on first use.
template <class Window>
SearchOpener& searchOpenerOf(Window& window) {
    if (auto* existing =
            window.template findChild<SearchOpener*>(QString(), Qt::FindDirectChildrenOnly)) {
        return *existing;
    }
    return *new MonitorSearchOpener<Window>(window);  // owned by the window
}

}  // namespace discovery
