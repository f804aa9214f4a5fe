#pragma once

#include <QWidget>
#include <array>

class QPlainTextEdit;
class QPushButton;

namespace analog {

// The two memo boxes `Text_Memo_Ch0`, `Text_Memo_Ch1` and their save button.
class MemoPanel : public QWidget {
    Q_OBJECT
  public:
    explicit MemoPanel(QWidget* parent = nullptr);

    QString memo(int channel) const;
    void setMemo(int channel, const QString& text);

  signals:
    // `Command_Save_Memo` was pressed.
    void saveRequested();

  private:
    std::array<QPlainTextEdit*, 2> memos_{};
};

}  // namespace analog
