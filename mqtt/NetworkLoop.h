#pragma once

#include <chrono>
#include <memory>

namespace mqtt {

// What a client of the network loop waits for next.
struct LoopInterest {
    int fd = -1;       // the socket to poll, -1 for none
    short events = 0;  // poll() events on `fd`
    // The latest time the client wants to be served again even without any event.
    std::chrono::steady_clock::time_point serveBy = std::chrono::steady_clock::time_point::max();
    bool done = false;  // the client leaves the loop
};

class LoopClient {
  public:
    virtual ~LoopClient() = default;
    // Runs on the loop's thread: does what the socket's readiness (`revents`, 0 for none) and
    // the time call for, and says what it waits for next.
    virtual LoopInterest serve(short revents, std::chrono::steady_clock::time_point now) = 0;
};

// One thread for the whole process that polls the sockets of all its clients, so that many
// clients cost one thread and one wake-up serves all that are ready. It starts on first use and
// runs until the process ends (it is never destroyed, so it touches nothing static destruction
// takes away).
class NetworkLoop {
  public:
    static NetworkLoop& instance();

    // Has `client` served soon on the loop's thread; adds it if it is new. Thread-safe; the
    // first request after the loop went to sleep wakes it, later ones only join the batch.
    void serveSoon(std::shared_ptr<LoopClient> client);

    NetworkLoop(const NetworkLoop&) = delete;
    NetworkLoop& operator=(const NetworkLoop&) = delete;

  private:
    NetworkLoop();
    ~NetworkLoop() = default;
    void run();

    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace mqtt
