/*
 * Turns SIGINT and SIGTERM into quitRequested on the event loop. The handler writes the signal
 * number as one byte into one end of a socket pair, and a notifier on the other end reads it and
 * emits.
 */
#include "platform/QuitSignals.h"

#include <sys/socket.h>
#include <unistd.h>
#include <QSocketNotifier>
#include <csignal>

namespace platform {
namespace {

int pipeFds[2] = {-1, -1};

// Runs in signal context, so it does only one write of one byte.
void onSignal(int number) {
    const char byte = static_cast<char>(number);
    [[maybe_unused]] const auto written = ::write(pipeFds[0], &byte, 1);
}

}  // namespace

QuitSignals::QuitSignals(QObject* parent) : QObject(parent) {
    // On failure no handler is installed and the default signal actions stay.
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, pipeFds) != 0) return;
    notifier_ = new QSocketNotifier(pipeFds[1], QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, [this] {
        char byte = 0;
        if (::read(pipeFds[1], &byte, 1) == 1) emit quitRequested(byte);
    });
    struct sigaction action = {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

QuitSignals::~QuitSignals() {
    // Defaults come back before the descriptors close, so a late signal never writes to a closed
    // descriptor.
    std::signal(SIGINT, SIG_DFL);
    std::signal(SIGTERM, SIG_DFL);
    delete notifier_;
    notifier_ = nullptr;
    for (int& fd : pipeFds) {
        if (fd >= 0) ::close(fd);
        fd = -1;
    }
}

}  // namespace platform
