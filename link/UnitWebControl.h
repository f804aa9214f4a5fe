#pragma once

#include <qcoro/qcorotask.h>
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <memory>

#include "platform/HtmlPage.h"

namespace platform {
class PageSession;
class UserPrompt;
}  // namespace platform

namespace unitlink {

// The counter unit's work schedule as its system settings page shows it.
struct WorkSchedule {
    bool Switch = false;
    int startHour = 0;
    int startMinute = 0;
    int endHour = 0;
    int endMinute = 0;
    int weekBits = 0;  // Sun 1, Mon 2, Tue 4, Wed 8, Thu 16, Fri 32, Sat 64
};

// What the sequences need of their monitor window.
class UnitWebControlHost {
  public:
    virtual ~UnitWebControlHost() = default;
    virtual void setLog(const QString& text) = 0;  // the status line
    virtual void abortConnect() = 0;               // idle again, connect button enabled
    virtual void abortDisconnect() = 0;            // disconnect button enabled
    virtual void bringWindowToFront() = 0;
    virtual void showUnitName(const QString& unitName) = 0;
};

// Starts and stops a unit's tasks through its web pages, as a user would with a browser.
class UnitWebControl : public QObject {
    Q_OBJECT
  public:
    enum class Kind { Analog, Counter };

    static inline const QString kFallbackRootPassword = QStringLiteral("pqzx");

    UnitWebControl(Kind kind, UnitWebControlHost& host, platform::UserPrompt& prompt,
                   QObject* parent = nullptr);
    ~UnitWebControl() override;

    // address: the unit's address text, e.g. "127.0.0.2".
    QCoro::Task<bool> runConnectSequence(QString address);
    QCoro::Task<bool> runDisconnectSequence(QString sectionIP);

    const QString& UnitName() const { return unitName_; }
    const QString& RootPassword() const { return rootPassword_; }
    bool Flg_CmndsRunning() const { return cmndsRunning_; }
    const WorkSchedule& fetchedWorkSchedule() const { return schedule_; }

    // Tests shorten the page time limit; the program takes the default.
    void setPageTimeoutMs(int ms);

  private:
    using ElementTest = std::function<bool(const platform::HtmlElement&)>;
    using PageTest = std::function<bool()>;

    void prepareBrowser();
    QCoro::Task<bool> loadPage(QString url, QString waitingText);
    QCoro::Task<bool> clickFirst(ElementTest test, QString waitingText = {});
    QCoro::Task<std::optional<bool>> startTaskByMarker(PageTest goal, ElementTest button,
                                                       QString attemptText);
    struct TaskStep {
        PageTest goal;
        ElementTest button;
        QString attemptText;
        QString failedText;
    };
    QCoro::Task<bool> runTaskStep(TaskStep step, bool connecting);
    QCoro::Task<std::optional<bool>> runAdcLoop(bool start);
    QCoro::Task<std::optional<bool>> adcOnBothAddresses(QString address, bool start);

    const platform::HtmlElement* firstInput(const ElementTest& test) const;
    bool bodyMatches(const QString& pattern) const;
    void readUnitNameAndPassword();
    void readWorkSchedule();
    void abortDisconnect();

    Kind kind_;
    UnitWebControlHost& host_;
    platform::UserPrompt& prompt_;
    std::unique_ptr<platform::PageSession> session_;
    int pageTimeoutMs_;
    QString unitName_;
    QString rootPassword_;
    bool cmndsRunning_ = false;
    WorkSchedule schedule_;
};

}  // namespace unitlink
