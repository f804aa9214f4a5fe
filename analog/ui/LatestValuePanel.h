#pragma once

#include <QGroupBox>
#include <array>

class QLabel;

namespace analog {

class KorvexChannelClass;

// `Frame_Latest_Ch` item k: the newest sample of one channel as text.
class LatestValuePanel : public QGroupBox {
    Q_OBJECT
  public:
    LatestValuePanel(int channel, QWidget* parent = nullptr);

    // From the channel's store, by its data kind (raw, simple or moving average).
    void refresh(const KorvexChannelClass& store);
    // All four values "---".
    void resetValues();

    // Items 0 time, 1 data value, 2 scaled value, 3 alert count.
    QString valueText(int item) const;

  private:
    void setValue(int item, const QString& text);

    int channel_;
    std::array<QLabel*, 4> values_{};
};

}  // namespace analog
