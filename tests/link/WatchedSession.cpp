/*
 * Builds a unitlink::CommandSession whose hooks, instead of acting, record into the struct's
 * public fields: each chunk with the login flag at that moment, closeFiles, status and
 * connectFailed as event strings, and failures as a status event plus a scripted prompt message.
 * Every hook captures `this`, so the object must keep one address while the session lives. Tests
 * read the results through records() or poll with waitForChunks and waitForState, which keep the
 * Qt event loop running.
 */
#include "tests/link/WatchedSession.h"

#include <QTest>

#include "monitor/core/SessionFailureReport.h"
#include "tests/link/AnalogRecordText.h"

namespace testlink {

WatchedSession::WatchedSession(QByteArray terminator) {
    unitlink::CommandSessionHooks hooks;
    hooks.chunkHandler = [this](QByteArrayView chunk) {
        chunks.push_back(chunk.toByteArray());
        // Reads `session`, which is assigned only on the constructor's last line.
        loginSentAtChunk.push_back(session->loginSent());
    };
    hooks.closeFiles = [this] {
        events << QStringLiteral("closeFiles");
        // Counts the prompts asked so far, so a test can tell whether a message came before or
        // after closing; it stays -1 if closeFiles never runs.
        promptsBeforeCloseFiles = prompt.asked().size();
    };
    hooks.status = [this](const QString& text) { events << QStringLiteral("status ") + text; };
    // Told as the monitor windows tell it.
    hooks.failed = [this](unitlink::SessionFailure failure) {
        const monitor::SessionFailureReport report =
            monitor::sessionFailureReport(failure, session->sectionIP());
        // An empty report status adds no event; the message box is shown either way.
        if (!report.status.isEmpty()) events << QStringLiteral("status ") + report.status;
        prompt.message(report.text, report.title, platform::PromptIcon::Exclamation,
                       platform::PromptButtons::Ok);
    };
    hooks.connectFailed = [this] { events << QStringLiteral("connectFailed"); };
    session = std::make_unique<unitlink::CommandSession>(std::move(terminator), std::move(hooks));
}

std::vector<std::string> WatchedSession::records() const {
    std::vector<std::string> all;
    for (const QByteArray& chunk : chunks) {
        // Records are flattened in chunk order; a chunk with no records adds nothing.
        for (std::string& r : recordsOf(chunk)) all.push_back(std::move(r));
    }
    return all;
}

bool WatchedSession::waitForChunks(size_t n, int timeoutMs) const {
    // qWaitFor processes events while it polls, so queued deliveries can land; it returns false on
    // timeout.
    return QTest::qWaitFor([&] { return chunks.size() >= n; }, timeoutMs);
}

bool WatchedSession::waitForState(unitlink::ConnectState state, int timeoutMs) const {
    return QTest::qWaitFor([&] { return session->connectState() == state; }, timeoutMs);
}

}  // namespace testlink
