#pragma once

#include <qcoro/qcorotask.h>
#include <QNetworkAccessManager>
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <memory>

#include "platform/HtmlPage.h"

#include <QNetworkReply>
#include <QTimer>

namespace platform {

class UserPrompt;

// Outcome of one page load or click.
struct PageLoad {
    bool ok = false;
    QString error;  // why the page could not be had
};

// The unit's web pages as a browser would use them: GET a page, "click" an input by submitting
// its form, answer the root login challenge through the prompt (remembered for this session's
// life, never stored). Each load ends within the time limit. Destroying the session ends any
// load in progress.
class PageSession : public QObject {
    Q_OBJECT
  public:
    static constexpr int kDefaultTimeoutMs = 15000;

    PageSession(UserPrompt& prompt, QObject* parent = nullptr);
    ~PageSession() override;

    void setPort(int port) { port_ = port; }
    void setTimeoutMs(int ms) { timeoutMs_ = ms; }
    // The login dialog's text names the unit being logged in to.
    void setLoginText(QString title, QString text);

    // address + path, e.g. "127.0.0.2" + "/index.htm"; plain HTTP on the configured port.
    QCoro::Task<PageLoad> load(QString addressAndPath);
    // Follows a link, or submits the form that holds the element; a page with neither stays
    // as it is.
    QCoro::Task<PageLoad> click(HtmlElement element);

    bool busy() const { return reply_ != nullptr; }
    const HtmlPage& page() const { return page_; }

  private:
    QCoro::Task<PageLoad> run(QNetworkReply* reply);
    void onAuthenticationRequired(QNetworkReply* reply, class QAuthenticator* authenticator);

    UserPrompt& prompt_;
    QNetworkAccessManager network_;
    HtmlPage page_;
    QPointer<QNetworkReply> reply_;
    std::unique_ptr<QTimer> timer_;
    int port_ = 80;
    int timeoutMs_ = kDefaultTimeoutMs;
    QString loginTitle_;
    QString loginText_;
    // The root login typed by the user, kept in memory for this session only.
    QString user_;
    QString password_;
    bool triedStored_ = false;
};

}  // namespace platform
