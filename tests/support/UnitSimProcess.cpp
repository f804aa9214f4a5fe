/*
 * Runs the simulator as a child process and splits its standard output into lines that tests count
 * or wait for by fragment. Lines are collected only while Qt processes events, as inside waitFor,
 * through the connection that start makes. Destruction terminates a running child and kills it
 * when it has not ended after 3 s.
 */
#include "tests/support/UnitSimProcess.h"

#include <gtest/gtest.h>

#include <QHash>

#include <QTest>

namespace testsupport {

UnitSimProcess::~UnitSimProcess() {
    if (process_ && process_->state() != QProcess::NotRunning) {
        process_->terminate();
        if (!process_->waitForFinished(3000)) kill();
    }
}

QString UnitSimProcess::start(const QStringList& arguments, bool answerSearch) {
    process_ = std::make_unique<QProcess>();
    process_->setProcessChannelMode(QProcess::SeparateChannels);
    QObject::connect(process_.get(), &QProcess::readyReadStandardOutput, [this] { readOutput(); });
    process_->start(QStringLiteral(UNITSIM_PROGRAM),
                    answerSearch ? arguments : arguments + QStringList{"--no-search"});
    if (!process_->waitForStarted(5000)) return "unitsim did not start: " + process_->errorString();
    if (!waitFor(QStringLiteral("unitsim ready"), 1, 10000)) {
        return "unitsim not ready: " + output() + " " +
               QString::fromLocal8Bit(process_->readAllStandardError());
    }
    return {};
}

void UnitSimProcess::kill() {
    if (!process_) return;
    process_->kill();
    process_->waitForFinished(3000);
}

int UnitSimProcess::count(const QString& fragment) const {
    int n = 0;
    for (const QString& line : lines_) n += line.contains(fragment) ? 1 : 0;
    return n;
}

bool UnitSimProcess::waitFor(const QString& fragment, int times, int timeoutMs) {
    return QTest::qWaitFor([&] { return count(fragment) >= times; }, timeoutMs);
}

QString UnitSimProcess::addressForCurrentTest(int salt) {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    const QString name =
        info ? QString::fromUtf8(info->test_suite_name()) + u'.' + QString::fromUtf8(info->name())
             : QString();
    // Salt enters the hash seed, so one test can get several distinct addresses.
    const size_t h = qHash(name, static_cast<size_t>(salt) * 7919u + 17u);
    // With h = 100000 the octets are 10+160 = 170, 416%256 = 160 and 2+1 = 3; the offsets keep the
    // second octet in 10..249 and the last in 2..251.
    return QStringLiteral("127.%1.%2.%3")
        .arg(10 + h % 240)
        .arg((h / 240) % 256)
        .arg(2 + (h / 61440) % 250);
}

void UnitSimProcess::readOutput() {
    pending_ += process_->readAllStandardOutput();
    qsizetype end;
    // A trailing partial line stays pending until a later read brings its newline.
    while ((end = pending_.indexOf('\n')) >= 0) {
        lines_ << QString::fromUtf8(pending_.left(end));
        pending_.remove(0, end + 1);
    }
}

}  // namespace testsupport
