#include "mqtt/NetworkLoop.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <vector>

namespace mqtt {

namespace {

using Clock = std::chrono::steady_clock;

// A client is served at least this often, whatever it asked for.
constexpr auto kLongestSleep = std::chrono::seconds(1);

struct Entry {
    std::shared_ptr<LoopClient> client;
    LoopInterest interest;
    short revents = 0;
    bool requested = false;
};

}  // namespace

struct NetworkLoop::State {
    int wakeFd = -1;
    std::mutex mutex;
    std::vector<std::shared_ptr<LoopClient>> requests;  // guarded by mutex
    bool signalled = false;                             // guarded by mutex
};

NetworkLoop& NetworkLoop::instance() {
    // Deliberately never destroyed: its detached thread runs until the process ends.
    static NetworkLoop* const loop = new NetworkLoop();
    return *loop;
}

NetworkLoop::NetworkLoop() : state_(std::make_unique<State>()) {
    state_->wakeFd = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    std::thread([this] { run(); }).detach();
}

void NetworkLoop::serveSoon(std::shared_ptr<LoopClient> client) {
    State& s = *state_;
    const std::lock_guard lock(s.mutex);
    s.requests.push_back(std::move(client));
    if (s.signalled) return;
    s.signalled = true;
    const std::uint64_t one = 1;
    // Fails only when the counter is full, and then the loop is woken anyway.
    (void)!write(s.wakeFd, &one, sizeof one);
}

void NetworkLoop::run() {
    State& s = *state_;
    std::unordered_map<LoopClient*, Entry> entries;
    std::vector<pollfd> fds;
    std::vector<Entry*> polled;  // the entry of fds[i + 1]
    std::vector<std::shared_ptr<LoopClient>> requests;
    for (;;) {
        const Clock::time_point now = Clock::now();
        Clock::time_point wakeAt = now + kLongestSleep;
        fds.clear();
        polled.clear();
        fds.push_back({s.wakeFd, POLLIN, 0});
        for (auto& [key, entry] : entries) {
            wakeAt = std::min(wakeAt, entry.interest.serveBy);
            if (entry.interest.fd < 0) continue;
            fds.push_back({entry.interest.fd, entry.interest.events, 0});
            polled.push_back(&entry);
        }
        const auto timeout = std::chrono::ceil<std::chrono::milliseconds>(wakeAt - now);
        const int ready =
            poll(fds.data(), fds.size(),
                 static_cast<int>(std::max<long>(0, static_cast<long>(timeout.count()))));
        if (ready < 0) {
            for (pollfd& f : fds) f.revents = 0;  // interrupted: served as after a timeout
        }

        // Without an eventfd the requests are taken up at the next timeout at the latest.
        if (fds[0].revents != 0 || s.wakeFd < 0) {
            std::uint64_t count = 0;
            (void)!read(s.wakeFd, &count, sizeof count);
            const std::lock_guard lock(s.mutex);
            s.signalled = false;
            requests.swap(s.requests);
        }
        for (std::size_t i = 1; i < fds.size(); ++i) polled[i - 1]->revents = fds[i].revents;
        for (std::shared_ptr<LoopClient>& client : requests) {
            Entry& entry = entries[client.get()];
            if (!entry.client) entry.client = std::move(client);
            entry.requested = true;
        }
        requests.clear();

        const Clock::time_point served = Clock::now();
        for (auto it = entries.begin(); it != entries.end();) {
            Entry& entry = it->second;
            if (entry.revents != 0 || entry.requested || entry.interest.serveBy <= served) {
                const short revents = entry.revents;
                entry.revents = 0;
                entry.requested = false;
                entry.interest = entry.client->serve(revents, served);
                if (entry.interest.done) {
                    it = entries.erase(it);
                    continue;
                }
            }
            ++it;
        }
    }
}

}  // namespace mqtt
