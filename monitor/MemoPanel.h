#pragma once

#include <QWidget>
#include <array>

#include "platform/Status.h"

class QPlainTextEdit;
class QPushButton;

namespace monitor {

// The two memo boxes `Text_Memo_Ch0`, `Text_Memo_Ch1` and their save button.
class MemoPanel : public QWidget {
    Q_OBJECT
  public:
    explicit MemoPanel(QWidget* parent = nullptr);

    QString memo(int channel) const;
    void setMemo(int channel, const QString& text);
    // Both memos from / into the unit section; a missing key empties the box.
    void loadFrom(const QString& section);
    // The first failed write, if any (the other memo is still tried).
    platform::Status saveTo(const QString& section) const;

  signals:
    // `Command_Save_Memo` was pressed.
    void saveRequested();

  private:
    std::array<QPlainTextEdit*, 2> memos_{};
};

}  // namespace monitor
