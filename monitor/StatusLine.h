#pragma once

#include <QWidget>

class QLabel;

namespace monitor {

// The monitor window's status line `Label_Log` and, at its right, `Label_LoggingNow`
// ("データロギング中") shown while data logging runs.
class StatusLine : public QWidget {
    Q_OBJECT
  public:
    explicit StatusLine(QWidget* parent = nullptr);

    void setLog(const QString& text);
    void setLoggingShown(bool on);

  private:
    QLabel* Label_Log_ = nullptr;
    QLabel* Label_LoggingNow_ = nullptr;
};

}  // namespace monitor
