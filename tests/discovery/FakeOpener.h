/*
 * Stands in for a monitor window behind discovery::SearchOpener. Tests set state, visible,
 * sequenceConnect and fields directly, and each action the search window takes is appended to
 * calls as text, so its order can be checked. The target address is fixed at construction.
 */
#pragma once

#include <QStringList>

#include "discovery/SearchOpener.h"

namespace discoverytest {

// A monitor window as the search window sees it; notes every call in order.
class FakeOpener final : public discovery::SearchOpener {
  public:
    explicit FakeOpener(QString address = QStringLiteral("127.0.0.9")) : address_(address) {}

    int ConnectState() const override { return state; }
    AddressParts addressFields() const override { return fields; }
    void setAddressFields(const AddressParts& parts) override {
        fields = parts;
        calls << QStringLiteral("setAddressFields ") +
                     QStringList(parts.begin(), parts.end()).join('.');
    }
    // State 0 enables connecting and state 2 disconnecting; any other state enables neither.
    bool connectEnabled() const override { return state == 0; }
    bool disconnectEnabled() const override { return state == 2; }
    void Run_TimerAutoConnect() override { calls << QStringLiteral("Run_TimerAutoConnect"); }
    void Run_TimerAutoDisConnect() override { calls << QStringLiteral("Run_TimerAutoDisConnect"); }
    void setFlg_SequenceConnect(bool on) override {
        sequenceConnect = on;
        calls << QStringLiteral("setFlg_SequenceConnect %1").arg(on);
    }
    bool getFlg_SequenceConnect() const override { return sequenceConnect; }
    bool isWindowVisible() const override { return visible; }
    void bringToFront() override { calls << QStringLiteral("bringToFront"); }
    QString targetAddress() const override { return address_; }

    int state = 0;
    bool visible = true;
    bool sequenceConnect = false;
    AddressParts fields;
    QStringList calls;

  private:
    QString address_;
};

}  // namespace discoverytest
