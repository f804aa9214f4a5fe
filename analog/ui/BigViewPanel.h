#pragma once

#include <QFrame>

class QLabel;
class QLineEdit;

namespace monitor {
class LabelUpdater;
}

namespace analog {

// `Frame_BigViewCh` item k: the scaled value in large type under an editable title.
class BigViewPanel : public QFrame {
    Q_OBJECT
  public:
    // The value and the unit go through `labels`, which sets them at most once per frame.
    BigViewPanel(int channel, monitor::LabelUpdater& labels, QWidget* parent = nullptr);

    // The panel's scaled text, shortened by the seven-character rule.
    void showValue(const QString& scaledText);
    void showUnit(const QString& unit);

    QString title() const;
    void setTitle(const QString& title);
    // The newest text, also while it waits for the next frame.
    QString valueText() const;

  private:
    monitor::LabelUpdater& labels_;
    QLineEdit* title_;
    QLabel* value_;
    QLabel* unit_;
};

}  // namespace analog
