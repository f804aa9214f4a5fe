#pragma once

#include <QObject>
#include <QStringList>
#include <QTimer>

namespace demo {

// Answers the modal dialogs that come up while the scenario runs: the unit's root login is
// filled in and accepted; any other modal dialog (an error message) is noted and closed.
class ModalAnswerer final : public QObject {
  public:
    ModalAnswerer(QString user, QString password);

    int loginsAnswered() const { return logins_; }
    // The next login dialog is saved as a picture at `path` before it is answered.
    void shootNextLogin(QString path) { loginShot_ = std::move(path); }
    // Where the login dialog was saved; empty until then.
    const QString& loginShotTaken() const { return loginShotTaken_; }
    // "title: text" of every other dialog, in order.
    const QStringList& otherDialogs() const { return others_; }

  private:
    void look();

    QString user_;
    QString password_;
    QString loginShot_;
    QString loginShotTaken_;
    QTimer timer_;
    int logins_ = 0;
    QStringList others_;
};

}  // namespace demo
