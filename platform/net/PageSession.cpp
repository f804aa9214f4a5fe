/*
 * Loads the unit's pages over plain HTTP as coroutines. load and click build a request, run the
 * loopback guard on its URL, then hand the reply to run. run waits through ReplyDone, turns a
 * timeout, a transport failure or any HTTP answer into a PageLoad, and parses the body into page_.
 * reply_ holds the one reply in flight: the single-shot timer aborts it, and a login challenge is
 * answered first with the remembered login, then through the prompt.
 */
#include "platform/net/PageSession.h"

#include <QAuthenticator>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <coroutine>

#include "platform/UserPrompt.h"
#include "platform/net/NetworkGuard.h"

namespace platform {
namespace {

// Resumes the awaiting coroutine from the event loop once the reply has finished or is gone,
// never from inside the signal, so whoever destroys the session is not re-entered.
struct ReplyDone {
    QNetworkReply* reply;

    // A null or already finished reply resumes at once, without connecting anything.
    bool await_ready() const { return reply == nullptr || reply->isFinished(); }
    void await_suspend(std::coroutine_handle<> awaiting) const {
        // finished and destroyed can both fire for one reply; the shared flag lets only the first
        // one resume the coroutine.
        auto resumed = std::make_shared<bool>(false);
        auto resume = [awaiting, resumed] {
            if (std::exchange(*resumed, true)) return;
            QTimer::singleShot(0, [awaiting] { awaiting.resume(); });
        };
        QObject::connect(reply, &QNetworkReply::finished, resume);
        QObject::connect(reply, &QObject::destroyed, resume);
    }
    void await_resume() const {}
};

}  // namespace

PageSession::PageSession(UserPrompt& prompt, QObject* parent)
    : QObject(parent), prompt_(prompt), timer_(std::make_unique<QTimer>()) {
    timer_->setSingleShot(true);
    // The mark lets run tell this abort from the destructor's, which has no mark.
    connect(timer_.get(), &QTimer::timeout, this, [this] {
        if (reply_) {
            reply_->setProperty("timedOut", true);
            reply_->abort();
        }
    });
    connect(&network_, &QNetworkAccessManager::authenticationRequired, this,
            &PageSession::onAuthenticationRequired);
    loginTitle_ = QStringLiteral("Root Login Password");
    loginText_ = QStringLiteral("ユニットの root パスワードを入力してください");
}

PageSession::~PageSession() {
    // The waiting coroutine resumes later from the event loop and sees this session gone.
    if (reply_) reply_->abort();
}

void PageSession::setLoginText(QString title, QString text) {
    loginTitle_ = std::move(title);
    loginText_ = std::move(text);
}

QCoro::Task<PageLoad> PageSession::load(QString addressAndPath) {
    QUrl url(QStringLiteral("http://") + addressAndPath);
    url.setPort(port_);
    if (const Status allowed = checkUrl(url); !allowed.ok()) {
        // A refused load clears the page, so the earlier one is not shown as the result.
        page_ = HtmlPage();
        co_return PageLoad{false, allowed.error()};
    }
    QNetworkRequest request(url);
    co_return co_await run(network_.get(request));
}

QCoro::Task<PageLoad> PageSession::click(HtmlElement element) {
    std::optional<FormSubmission> submission;
    if (element.tag == u"a" && element.hasAttribute(QStringLiteral("href"))) {
        submission =
            FormSubmission{"GET", page_.url().resolved(QUrl(element.attribute("href"))), {}};
    } else {
        submission = page_.submissionFor(element);
    }
    // Nothing to follow or submit counts as success and leaves the page as it is.
    if (!submission) co_return PageLoad{true, {}};
    if (const Status allowed = checkUrl(submission->url); !allowed.ok()) {
        page_ = HtmlPage();
        co_return PageLoad{false, allowed.error()};
    }
    QNetworkRequest request(submission->url);
    request.setRawHeader("Referer", page_.url().toEncoded());
    QNetworkReply* reply = nullptr;
    if (submission->method == "POST") {
        request.setHeader(QNetworkRequest::ContentTypeHeader,
                          QByteArrayLiteral("application/x-www-form-urlencoded"));
        reply = network_.post(request, submission->body);
    } else {
        reply = network_.get(request);
    }
    co_return co_await run(reply);
}

QCoro::Task<PageLoad> PageSession::run(QNetworkReply* started) {
    QPointer<PageSession> self(this);
    QPointer<QNetworkReply> reply(started);
    reply_ = reply;
    // Each load may try the remembered login once before prompting.
    triedStored_ = false;
    timer_->start(timeoutMs_);

    co_await ReplyDone{started};

    // The session was destroyed while waiting; its members must not be touched.
    if (!self) co_return PageLoad{false, QStringLiteral("closed")};
    timer_->stop();
    reply_ = nullptr;
    if (!reply) co_return PageLoad{false, QStringLiteral("closed")};
    // Deleted later from the event loop, so the reply can still be read below.
    reply->deleteLater();

    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    // Checked first: a timed-out reply was aborted and may carry no status.
    if (reply->property("timedOut").toBool()) {
        page_ = HtmlPage();
        co_return PageLoad{false,
                           QStringLiteral("応答がありません（%1秒）").arg(timeoutMs_ / 1000)};
    }
    if (!status.isValid()) {  // no HTTP answer at all: refused, reset, unreachable
        page_ = HtmlPage();
        co_return PageLoad{false, reply->errorString()};
    }
    // An error status still brings a page, as a browser shows its error page.
    const QString contentType = reply->header(QNetworkRequest::ContentTypeHeader).toString();
    QString charset;
    if (const qsizetype at =
            contentType.indexOf(QStringLiteral("charset="), 0, Qt::CaseInsensitive);
        at >= 0) {
        // 8 is the length of "charset=": text/html; charset="Shift_JIS" gives Shift_JIS.
        charset = contentType.mid(at + 8).section(u';', 0, 0).trimmed().remove(u'"');
    }
    page_ = HtmlPage::parse(reply->readAll(), charset, reply->url());
    co_return PageLoad{true, {}};
}

void PageSession::onAuthenticationRequired(QNetworkReply* reply, QAuthenticator* authenticator) {
    // A second challenge in the same load means the remembered login was refused, so the user is
    // asked.
    if (!triedStored_ && !password_.isEmpty()) {
        triedStored_ = true;
        authenticator->setUser(user_);
        authenticator->setPassword(password_);
        return;
    }
    // The time limit is for the unit, not for the user typing.
    timer_->stop();
    const std::optional<LoginAnswer> answer =
        prompt_.login(loginTitle_, loginText_, QStringLiteral("root"));
    // The prompt can take any time; the clock restarts only if this reply is still the current one
    // and running.
    if (reply == reply_ && reply->isRunning()) timer_->start(timeoutMs_);
    if (!answer) return;  // the reply ends with the server's refusal page
    user_ = answer->user;
    password_ = answer->password;
    // A refused typed login leads to a new prompt rather than to sending the same password again.
    triedStored_ = true;
    authenticator->setUser(user_);
    authenticator->setPassword(password_);
}

}  // namespace platform
