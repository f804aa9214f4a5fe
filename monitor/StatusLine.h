#pragma once

#include <QWidget>

class QLabel;

namespace monitor {

// The monitor window's status line `Label_Log`, then `Label_OutputBacklog`, a lasting note on
// log files not yet written (shown until they are), `Label_Broker`, the state of the MQTT broker
// while the unit publishes, and at the right `Label_LoggingNow` ("データロギング中") shown
// while data logging runs.
class StatusLine : public QWidget {
    Q_OBJECT
  public:
    explicit StatusLine(QWidget* parent = nullptr);

    void setLog(const QString& text);
    void setLoggingShown(bool on);
    // Empty hides the note.
    void setOutputBacklog(const QString& text);
    // Empty hides it.
    void setBroker(const QString& text);

  private:
    QLabel* Label_Log_ = nullptr;
    QLabel* Label_OutputBacklog_ = nullptr;
    QLabel* Label_Broker_ = nullptr;
    QLabel* Label_LoggingNow_ = nullptr;
};

}  // namespace monitor
