#pragma once

#include <QByteArray>
#include <QStringList>
#include <memory>
#include <string>
#include <vector>

#include "link/CommandSession.h"
#include "tests/support/ScriptedPrompt.h"

namespace testlink {

// A command session with every hook of its owning window recorded, in the order they ran.
struct WatchedSession {
    explicit WatchedSession(QByteArray terminator = "\r\n");

    // Every analog record handed over so far.
    std::vector<std::string> records() const;
    // Waits until at least this many chunks were handed on.
    bool waitForChunks(size_t n, int timeoutMs = 10000) const;
    bool waitForState(unitlink::ConnectState state, int timeoutMs = 10000) const;

    testsupport::ScriptedPrompt prompt;
    std::vector<QByteArray> chunks;
    std::vector<bool> loginSentAtChunk;  // Flg_LoginSent as each chunk was handed on
    QStringList events;                  // "closeFiles", "status <text>", "connectFailed"
    qsizetype promptsBeforeCloseFiles = -1;
    std::unique_ptr<unitlink::CommandSession> session;
};

}  // namespace testlink
