#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>
#include <memory>

namespace testsupport {

// The simulated unit as a child process on loopback addresses. Its output lines are kept, so
// a test can see what the unit received ("127.0.4.1 session login ok", "... session NOOP").
class UnitSimProcess {
  public:
    UnitSimProcess() = default;
    ~UnitSimProcess();
    UnitSimProcess(const UnitSimProcess&) = delete;
    UnitSimProcess& operator=(const UnitSimProcess&) = delete;

    // Waits for "unitsim ready". Empty on success, else what went wrong. Unless asked to
    // answer the unit search it adds --no-search: every simulator answering hears every search
    // on the loopback broadcast, so tests that search hold the CTest lock "unit_search".
    QString start(const QStringList& arguments, bool answerSearch = false);
    // Ends it at once, as a unit that loses power.
    void kill();

    // Output lines that contain `fragment`.
    int count(const QString& fragment) const;
    // Waits until `count(fragment)` reaches `times`.
    bool waitFor(const QString& fragment, int times = 1, int timeoutMs = 10000);
    QString output() const { return lines_.join('\n'); }

    // A loopback address of its own for the running test (127.x.y.z), so tests that run at
    // once never share a unit.
    static QString addressForCurrentTest(int salt = 0);

  private:
    void readOutput();

    std::unique_ptr<QProcess> process_;
    QByteArray pending_;
    QStringList lines_;
};

}  // namespace testsupport
