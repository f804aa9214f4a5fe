#pragma once

#include <QProcess>
#include <QString>
#include <QTemporaryDir>
#include <memory>

namespace testsupport {

// Debian's mosquitto broker as a child process on 127.0.0.1 at a free port, with its
// configuration and persistence in a temporary folder. Started again after stop() it keeps
// the port and restores the persistent sessions and their queued messages.
class MosquittoBroker {
  public:
    // With a user name, only that user with `password` may connect.
    explicit MosquittoBroker(const QString& userName = {}, const QString& password = {});
    ~MosquittoBroker();
    MosquittoBroker(const MosquittoBroker&) = delete;
    MosquittoBroker& operator=(const MosquittoBroker&) = delete;

    // Empty once the port accepts connections, else what went wrong.
    QString start();
    // Ends it as a service stop would (SIGTERM), so its sessions are saved.
    void stop();
    // Ends it at once; nothing is saved.
    void kill();

    quint16 port() const { return port_; }
    bool running() const;
    // What it wrote (its log).
    QString output() const;

  private:
    QString writeConfig();
    QString startOnce();

    QTemporaryDir dir_;
    quint16 port_ = 0;
    bool startedOnce_ = false;
    QString userName_;
    QString password_;
    std::unique_ptr<QProcess> process_;
    QByteArray log_;
};

}  // namespace testsupport
