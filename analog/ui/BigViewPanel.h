#pragma once

#include <QFrame>

class QLabel;
class QLineEdit;

namespace analog {

// `Frame_BigViewCh` item k: the scaled value in large type under an editable title.
class BigViewPanel : public QFrame {
    Q_OBJECT
  public:
    BigViewPanel(int channel, QWidget* parent = nullptr);

    // The panel's scaled text, shortened by the seven-character rule.
    void showValue(const QString& scaledText);
    void showUnit(const QString& unit);

    QString title() const;
    void setTitle(const QString& title);
    QString valueText() const;

  private:
    QLineEdit* title_;
    QLabel* value_;
    QLabel* unit_;
};

}  // namespace analog
