#pragma once

#include <QGroupBox>
#include <array>

#include "monitor/core/UnitAddressSettings.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace monitor {

// The monitor window's caption: "IPアドレスでプロットする - " + unit name + "(" + address + ")".
QString windowCaption(const QString& unitName, const QString& address);

// `Frame1`: the unit's address boxes, the connect and disconnect buttons, the section and the
// unit name. It shows what the window tells it; the window decides.
class UnitFrame : public QGroupBox {
    Q_OBJECT
  public:
    explicit UnitFrame(QWidget* parent = nullptr);

    AddressFields addressFields() const;
    // Also while read-only: other windows hand a unit over through the boxes.
    void setAddressFields(const AddressFields& fields);
    void setAddressEditable(bool on);
    void setConnectEnabled(bool on);
    void setDisconnectEnabled(bool on);
    bool connectEnabled() const;
    bool disconnectEnabled() const;
    void showSectionIP(const QString& sectionIP);
    // `Label_UnitName` and the caption "ユニット名：" + name + "(" + address + ")".
    void showUnit(const QString& unitName, const QString& address);

  signals:
    void connectClicked();
    void disconnectClicked();

  private:
    std::array<QLineEdit*, 4> Text_{};
    QPushButton* Command_AutoConnect_ = nullptr;
    QPushButton* Command_AutoDisConnect_ = nullptr;
    QLabel* Label_SectionIP_ = nullptr;
    QLabel* Label_UnitName_ = nullptr;
};

}  // namespace monitor
