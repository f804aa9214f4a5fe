#pragma once

#include <QHostAddress>
#include <QObject>
#include <QString>

#include "tools/unitsim/Options.h"

namespace unitsim {

enum class Task { Command, Adc, Stream };

// The state one simulated unit shares between its pages and its command session.
class Unit : public QObject {
    Q_OBJECT
  public:
    Unit(const UnitSpec& setup, const QString& sessionPassword, QObject* parent = nullptr);

    UnitKind kind() const { return kind_; }
    const QHostAddress& address() const { return address_; }
    QString addressText() const { return address_.toString(); }
    const QString& name() const { return name_; }
    void setName(const QString& name) { name_ = name; }
    const QString& sessionPassword() const { return sessionPassword_; }
    void setSessionPassword(const QString& pw) { sessionPassword_ = pw; }

    bool running(Task task) const;
    void setRunning(Task task, bool on);
    // The unit streams only while all of its tasks run.
    bool streaming() const;
    // Prefixes the unit's address, so several units in one output stay apart.
    void log(const QString& text) const;

    static QString taskName(Task task);

  signals:
    void streamingChanged(bool on);

  private:
    UnitKind kind_;
    QHostAddress address_;
    QString name_;
    QString sessionPassword_;
    bool command_ = false;
    bool adc_ = false;
    bool stream_ = false;
};

}  // namespace unitsim
