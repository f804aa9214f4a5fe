#pragma once

#include <QString>
#include <QWidget>
#include <functional>

#include "monitor/core/SettingKeys.h"

class QBoxLayout;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
// Small pieces the settings dialogs of the monitor windows share.
namespace monitor::dialogparts {

using monitor::isMissing;
using monitor::KeyWrites;
using monitor::readKey;
using monitor::writeKey;

// "Check_Log_Ch" and 1 give "Check_Log_Ch(1)".
QString indexedKey(const char* name, int index);
// "Check_Log_Ch" and 1 give the control name "Check_Log_Ch1".
QString indexedName(const char* name, int index);
// "入力0" / "入力1".
QString channelLabel(int channel);

QCheckBox* makeCheck(QWidget* parent, const QString& name, const QString& caption);
QLineEdit* makeText(QWidget* parent, const QString& name);
QLabel* makeLabel(QWidget* parent, const QString& name, const QString& caption);
QPushButton* makeButton(QWidget* parent, const QString& name, const QString& caption);
// Ends a button row with "設定を保存" and "キャンセル" (which closes the dialog); returns the
// save button.
QPushButton* addSaveAndCancel(QWidget* dialog, QBoxLayout* row);
// A label whose text is the unit section: its text is the accessible name, its name the
// description.
QLabel* makeSectionLabel(QWidget* parent, const QString& section);

// Caption colour: grey RGB 150, 150, 150 or black.
void setGrey(QWidget* widget, bool grey);
bool isGrey(const QWidget* widget);

// Runs action when the widget is pressed with the mouse (a text box's "click").
void onPress(QWidget* widget, std::function<void()> action);

// "1" / "0".
inline QString flagText(bool on) {
    return on ? QStringLiteral("1") : QStringLiteral("0");
}

}  // namespace monitor::dialogparts
