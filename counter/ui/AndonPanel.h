#pragma once

#include <QFrame>
#include <array>
#include <cstdint>
#include <optional>

#include "monitor/LabelUpdater.h"

class QLabel;
class QLineEdit;

namespace counter {

struct CounterStores;

// `Frame_Andon`, the production-management panel: per input its name, the target due now, the
// results so far and their difference, under the time stamp of the newest sample. Lays itself
// out by `andonLayout` on every resize, with fonts sized to be read from afar (shrunk only
// where a long number would not fit its box).
class AndonPanel : public QFrame {
    Q_OBJECT
  public:
    // Stored names longer than this are shown cut and are not written back.
    static constexpr int kInputNameMaxLength = 40;

    explicit AndonPanel(QWidget* parent = nullptr);

    // Results, target and difference of both inputs and the newest time stamp of input 0,
    // shown with the next screen frame (receptions may come faster than frames).
    void refresh(const CounterStores& stores);
    // Every value back to "---", at once.
    void resetValues();

    // `Text_Ch`(i).
    void setInputName(int input, const QString& name);
    QString inputName(int input) const;
    // The name to store, or nullopt when the box could not hold what the settings gave it and
    // the user has not typed since.
    std::optional<QString> inputNameToSave(int input) const;

    // Places the parts for the current size (also done on every resize).
    void relayout();

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    void showText(QLabel* label, const QString& text);
    void showTextNow(QLabel* label, const QString& text);
    void fitFont(QLabel* label);

    QLabel* Label_Timestamp_ = nullptr;
    std::array<QLabel*, 3> headers_{};  // Label_TargetValue, Label_NowValue, Label_Diff
    std::array<QLineEdit*, 2> Text_Ch_{};
    std::array<QFrame*, 2> Shape_Ch_{};
    // [input][row]: Label_TargetValueCh, Label_NowValueCh, Label_DiffCh
    std::array<std::array<QLabel*, 3>, 2> values_{};
    std::array<bool, 2> nameTooLong_{};
    monitor::LabelUpdater labels_;
    int valuePoints_ = 0;
    int timestampPoints_ = 0;
};

}  // namespace counter
