#pragma once

#include "discovery/SearchOpener.h"

namespace analog {

class Form_PlotWithIPAddr;

// The analog monitor window as the search window sees it. One per window, a child of it, so
// it ends with the window.
class AnalogSearchOpener final : public discovery::SearchOpener {
    Q_OBJECT
  public:
    explicit AnalogSearchOpener(Form_PlotWithIPAddr& window);

    int ConnectState() const override;
    AddressParts addressFields() const override;
    void setAddressFields(const AddressParts& parts) override;
    bool connectEnabled() const override;
    bool disconnectEnabled() const override;
    void Run_TimerAutoConnect() override;
    void Run_TimerAutoDisConnect() override;
    void setFlg_SequenceConnect(bool on) override;
    bool getFlg_SequenceConnect() const override;
    bool isWindowVisible() const override;
    void bringToFront() override;
    QString targetAddress() const override;

  private:
    bool buttonEnabled(const char* name) const;

    Form_PlotWithIPAddr& window_;
};

// The window's adapter, made on first use.
AnalogSearchOpener& analogSearchOpener(Form_PlotWithIPAddr& window);

}  // namespace analog
