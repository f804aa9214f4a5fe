#pragma once

#include <QObject>
#include <QString>
#include <array>

namespace discovery {

// What the search window needs of the monitor window it hands a unit to. Each kind of monitor
// window implements it with a small adapter that lives as long as the window; the adapter's
// destruction tells the search window that its target has gone.
class SearchOpener : public QObject {
    Q_OBJECT
  public:
    using AddressParts = std::array<QString, 4>;

    using QObject::QObject;
    ~SearchOpener() override;

    // 0 idle, 1 connect sequence running, 2 connected.
    virtual int ConnectState() const = 0;
    // `Text1` .. `Text4`.
    virtual AddressParts addressFields() const = 0;
    virtual void setAddressFields(const AddressParts& parts) = 0;
    // Enabled state of `Command_AutoConnect` and `Command_AutoDisConnect`.
    virtual bool connectEnabled() const = 0;
    virtual bool disconnectEnabled() const = 0;
    virtual void Run_TimerAutoConnect() = 0;
    virtual void Run_TimerAutoDisConnect() = 0;
    virtual void setFlg_SequenceConnect(bool on) = 0;
    virtual bool getFlg_SequenceConnect() const = 0;
    virtual bool isWindowVisible() const = 0;
    virtual void bringToFront() = 0;
    // The unit the window shows (`SectionIP`), for the search window's caption.
    virtual QString targetAddress() const = 0;
};

}  // namespace discovery
