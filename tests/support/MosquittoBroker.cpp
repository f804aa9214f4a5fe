/*
 * Runs the mosquitto broker as a child process for tests. start() picks a loopback port and calls
 * startOnce(), which has writeConfig() write the configuration, plus a password file for a named
 * user, into the temporary folder. startOnce() then launches the broker and waits until the port
 * accepts TCP connections. The process output is gathered into log_ as it arrives. stop() ends the
 * broker with a terminate so it saves its sessions, kill() ends it at once, and both wait for the
 * process.
 */
#include "tests/support/MosquittoBroker.h"

#include <pwd.h>
#include <unistd.h>

#include <QFile>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

namespace testsupport {

namespace {

const QString kProgram = QStringLiteral("/usr/sbin/mosquitto");

// Listens on port 0 to get a free port from the system. The server closes when it goes out of
// scope, so the port is only known to be free at that moment. Returns 0 when listening fails.
quint16 freeLoopbackPort() {
    QTcpServer server;
    if (!server.listen(QHostAddress::LocalHost, 0)) return 0;
    return server.serverPort();
}

// Run as root, mosquitto drops to the user "mosquitto" unless told otherwise, and could not
// write its persistence to our folder; as anyone else it ignores the option.
QString currentUserName() {
    const passwd* entry = getpwuid(geteuid());
    // Falls back to root when the effective user id has no password entry.
    return entry ? QString::fromLocal8Bit(entry->pw_name) : QStringLiteral("root");
}

// Connects and aborts at once; a connection within one second means the broker is listening.
bool accepts(quint16 port) {
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, port);
    const bool connected = socket.waitForConnected(1000);
    socket.abort();
    return connected;
}

}  // namespace

MosquittoBroker::MosquittoBroker(const QString& userName, const QString& password)
    : port_(freeLoopbackPort()), userName_(userName), password_(password) {}

MosquittoBroker::~MosquittoBroker() {
    stop();
}

QString MosquittoBroker::writeConfig() {
    if (!dir_.isValid()) return QStringLiteral("no temporary folder: ") + dir_.errorString();
    QByteArray conf;
    conf += "listener " + QByteArray::number(port_) + " 127.0.0.1\n";
    conf += "persistence true\n";
    conf += "persistence_location " + QFile::encodeName(dir_.path()) + "/\n";
    conf += "user " + currentUserName().toLocal8Bit() + "\n";
    // Tests queue more for a subscriber that is away than the default 1000.
    conf += "max_queued_messages 100000\n";
    conf += "log_dest stderr\n";
    if (userName_.isEmpty()) {
        conf += "allow_anonymous true\n";
    } else {
        const QString passwords = dir_.filePath(QStringLiteral("passwords"));
        // Any earlier password file is removed before mosquitto_passwd creates it with -c, taking
        // the user name and password from the command line with -b.
        if (QFile::exists(passwords)) QFile::remove(passwords);
        const int rc = QProcess::execute(QStringLiteral("/usr/bin/mosquitto_passwd"),
                                         {"-b", "-c", passwords, userName_, password_});
        // A nonzero exit code is returned as the error, and no configuration file is written.
        if (rc != 0) return QStringLiteral("mosquitto_passwd failed: %1").arg(rc);
        conf += "allow_anonymous false\n";
        conf += "password_file " + QFile::encodeName(passwords) + "\n";
    }
    QFile file(dir_.filePath(QStringLiteral("mosquitto.conf")));
    // A short write counts as a failure too.
    if (!file.open(QIODevice::WriteOnly) || file.write(conf) != conf.size()) {
        return QStringLiteral("cannot write %1: %2").arg(file.fileName(), file.errorString());
    }
    return {};
}

QString MosquittoBroker::start() {
    if (running()) return {};
    // Until it first ran, the port was only free when it was picked: another program may
    // have taken it since, so a first start tries a few.
    QString error;
    // After the first success the port is kept, so clients find the broker again after a restart,
    // and only one attempt is made. Before that, up to five attempts are made, and each one after
    // the first picks a new port.
    for (int attempt = 0; attempt < (startedOnce_ ? 1 : 5); ++attempt) {
        if (!startedOnce_ && attempt > 0) port_ = freeLoopbackPort();
        error = startOnce();
        if (error.isEmpty()) {
            startedOnce_ = true;
            return {};
        }
    }
    return error;
}

QString MosquittoBroker::startOnce() {
    if (port_ == 0) return QStringLiteral("no free port");
    if (QString error = writeConfig(); !error.isEmpty()) return error;
    process_ = std::make_unique<QProcess>();
    process_->setProcessChannelMode(QProcess::MergedChannels);
    // Output is gathered as it arrives, so a failed start can include it in the error.
    QObject::connect(process_.get(), &QProcess::readyRead, [this] { log_ += process_->readAll(); });
    process_->start(kProgram, {"-c", dir_.filePath(QStringLiteral("mosquitto.conf"))});
    if (!process_->waitForStarted(5000)) {
        return QStringLiteral("mosquitto did not start: ") + process_->errorString();
    }
    const bool up = QTest::qWaitFor(
        [&] { return process_->state() != QProcess::Running || accepts(port_); }, 30000);
    if (!up || process_->state() != QProcess::Running) {
        kill();
        return QStringLiteral("mosquitto is not listening on %1: %2").arg(port_).arg(output());
    }
    return {};
}

void MosquittoBroker::stop() {
    if (!running()) return;
    process_->terminate();
    // Falls back to kill when the broker has not finished 30 seconds after the terminate.
    if (!process_->waitForFinished(30000)) kill();
    log_ += process_->readAll();
}

void MosquittoBroker::kill() {
    if (!running()) return;
    process_->kill();
    process_->waitForFinished(30000);
    log_ += process_->readAll();
}

bool MosquittoBroker::running() const {
    return process_ && process_->state() != QProcess::NotRunning;
}

QString MosquittoBroker::output() const {
    return QString::fromLocal8Bit(log_);
}

}  // namespace testsupport
