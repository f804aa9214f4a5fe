#pragma once

#include <QGroupBox>
#include <array>

class QLabel;

namespace monitor {
class LabelUpdater;
}

namespace analog {

class KorvexChannelClass;

// `Frame_Latest_Ch` item k: the newest sample of one channel as text.
class LatestValuePanel : public QGroupBox {
    Q_OBJECT
  public:
    // The values go through `labels`, which sets them at most once per screen frame.
    LatestValuePanel(int channel, monitor::LabelUpdater& labels, QWidget* parent = nullptr);

    // From the channel's store, by its data kind (raw, simple or moving average).
    void refresh(const KorvexChannelClass& store);
    // All four values "---", at once.
    void resetValues();

    // Items 0 time, 1 data value, 2 scaled value, 3 alert count; the newest text, also while
    // it waits for the next frame.
    QString valueText(int item) const;

  private:
    void setValue(int item, const QString& text);

    int channel_;
    monitor::LabelUpdater& labels_;
    std::array<QLabel*, 4> values_{};
};

}  // namespace analog
