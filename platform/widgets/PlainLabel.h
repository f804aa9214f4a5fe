#pragma once

#include <QLabel>
#include <QString>

namespace platform {

// A label that shows text from a unit, a file or the program as it is (never rich text). Its
// text is its accessible name and its control name the accessible description, so assistive
// technology reads the value and still finds the control.
inline void setPlainLabel(QLabel* label, const QString& name) {
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    label->setAccessibleName(label->text());
    label->setAccessibleDescription(name);
}

inline void setLabelText(QLabel* label, const QString& text) {
    label->setText(text);
    label->setAccessibleName(text);
}

}  // namespace platform
