#include "csvout/FileOutputService.h"

#include <QCoreApplication>
#include <QDir>
#include <QTimer>
#include <algorithm>
#include <condition_variable>
#include <deque>
#include <iterator>
#include <limits>
#include <map>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

#include "platform/AppFolders.h"

namespace csvout {
namespace {

using Clock = std::chrono::steady_clock;
constexpr quint64 kNoSeq = std::numeric_limits<quint64>::max();

// Why a block is on its way to the fallback folder: whose report counts it.
enum class Move { None, Bound, Finish, Exit };

struct Job {
    quint64 seq = 0;
    quint64 owner = 0;
    CsvBlock block;
    QString homeFolder;  // where the block was meant to go
    Move move = Move::None;
    bool failedOnce = false;
    bool abandoned = false;  // copied into the fallback folder at the end while being written
};

struct Lane {
    std::deque<Job> jobs;
    std::map<quint64, int> perOwner;
    bool busy = false;      // a worker writes its head
    bool fallback = false;  // writes into the fallback folder: one attempt, then lost
    int failures = 0;       // in a row
    bool noted = false;     // failed since it was last empty: its blocks show as waiting
    Clock::time_point busySince{};
    Clock::time_point retryAt{};
    Clock::time_point failingSince{};
    QString reason;

    bool failing() const { return failures > 0 && !fallback; }
    int of(quint64 owner) const {
        const auto it = perOwner.find(owner);
        return it == perOwner.end() ? 0 : it->second;
    }
};

struct OwnerCounts {
    int pending = 0;
    int moved = 0;
    int lost = 0;
};

// A finish in progress: before its deadline it waits for the last attempt; after it, for the
// blocks it moved to reach the fallback folder.
struct Finishing {
    bool pastDeadline = false;
    bool doneQueued = false;
    int outstanding = 0;
    FinishReport report;
};

struct Event {
    enum class Kind { Written, Failed, OwnerDone } kind;
    quint64 owner = 0;
    QString text;
    bool announce = false;
};

QString defaultFallbackFolder() {
    QString data = platform::appFolders().data;
    if (data.isEmpty()) data = QDir::homePath() + QStringLiteral("/.local/share");
    return data + QStringLiteral("/PlotKorvexData/未出力");
}

// Blocks on their way to the fallback folder queue apart from any folder of the user's.
QString laneKey(const QString& folder, bool toFallback) {
    const QString key = folder.trimmed().isEmpty() ? QString() : QDir::cleanPath(folder);
    return toFallback ? QChar(u'\0') + key : key;
}

FileOutputService* sharedOverride = nullptr;
std::unique_ptr<FileOutputService> sharedOwn;

}  // namespace

struct FileOutputService::State {
    Options options;
    QString fallbackRoot;

    std::mutex mutex;
    std::condition_variable work;      // workers wait for a lane to become ready
    std::condition_variable progress;  // waits for blocks to be written
    std::map<QString, Lane> lanes;
    std::map<quint64, OwnerCounts> owners;
    std::map<quint64, Finishing> finishing;
    quint64 nextSeq = 1;
    quint64 nextOwner = 1;
    qint64 heldBytes = 0;      // in the folders' own queues
    qint64 fallbackBytes = 0;  // on their way to the fallback folder
    int blocks = 0;
    int mostBlocks = 0;
    int exitOutstanding = 0;
    FinishReport exitReport;
    bool started = false;
    bool stopping = false;
    int running = 0;
    FileOutputService* service = nullptr;  // cleared when the service goes
    bool posted = false;
    std::vector<Event> events;
    std::set<quint64> dirty;

    // --- under the lock

    QString fallbackFor(const QString& home) const {
        QString name = QDir::cleanPath(home);
        while (name.startsWith(QLatin1Char('/'))) name.remove(0, 1);
        name = safeFileNamePart(name);
        if (name.isEmpty() || name == QLatin1String(".")) name = QStringLiteral("出力先なし");
        return fallbackRoot + QLatin1Char('/') + name;
    }

    void post() {
        if (posted || service == nullptr) return;
        posted = true;
        FileOutputService* target = service;
        QMetaObject::invokeMethod(
            target, [target] { target->deliver(true); }, Qt::QueuedConnection);
    }

    void markLaneOwners(const Lane& lane) {
        for (const auto& [owner, count] : lane.perOwner) {
            if (count > 0) dirty.insert(owner);
        }
    }

    // Forgets a job that is written, lost, or copied at the end.
    void account(Lane& lane, const Job& job) {
        if (--lane.perOwner[job.owner] <= 0) lane.perOwner.erase(job.owner);
        (lane.fallback ? fallbackBytes : heldBytes) -= job.block.bytes.size();
        --blocks;
        --owners[job.owner].pending;
    }

    void enqueue(Job job, bool toFallback) {
        const QString key = laneKey(job.block.folder, toFallback);
        Lane& lane = lanes[key];
        lane.fallback = toFallback;
        ++lane.perOwner[job.owner];
        (toFallback ? fallbackBytes : heldBytes) += job.block.bytes.size();
        if (lane.noted && !toFallback) dirty.insert(job.owner);
        lane.jobs.push_back(std::move(job));
    }

    Job takeAt(Lane& lane, std::size_t i) {
        Job job = std::move(lane.jobs[i]);
        lane.jobs.erase(lane.jobs.begin() + static_cast<std::ptrdiff_t>(i));
        if (--lane.perOwner[job.owner] <= 0) lane.perOwner.erase(job.owner);
        (lane.fallback ? fallbackBytes : heldBytes) -= job.block.bytes.size();
        return job;
    }

    // Sends a job out of its folder's queue into the fallback folder's.
    void moveToFallback(Job job, Move why) {
        job.move = why;
        job.block.folder = fallbackFor(job.homeFolder);
        dirty.insert(job.owner);
        if (why == Move::Finish) ++finishing[job.owner].outstanding;
        if (why == Move::Exit) ++exitOutstanding;
        enqueue(std::move(job), true);
    }

    // Moves the jobs of a lane that no worker is writing, of one owner (0: everyone's).
    void moveIdle(Lane& lane, quint64 owner, Move why) {
        for (std::size_t i = lane.busy ? 1 : 0; i < lane.jobs.size();) {
            if (owner != 0 && lane.jobs[i].owner != owner) {
                ++i;
                continue;
            }
            moveToFallback(takeAt(lane, i), why);
        }
    }

    // The oldest job that no worker is writing, among the folders' own queues or among those
    // on their way to the fallback folder.
    std::pair<Lane*, std::size_t> oldestIdle(bool inFallback) {
        Lane* best = nullptr;
        std::size_t bestIndex = 0;
        quint64 bestSeq = kNoSeq;
        for (auto& [key, lane] : lanes) {
            if (lane.fallback != inFallback) continue;
            const std::size_t i = lane.busy ? 1 : 0;
            if (lane.jobs.size() > i && lane.jobs[i].seq < bestSeq) {
                best = &lane;
                bestIndex = i;
                bestSeq = lane.jobs[i].seq;
            }
        }
        return {best, bestIndex};
    }

    // Past the bound the oldest waiting blocks go to the fallback folder; when the blocks on
    // their way there pass it too, the oldest of those are lost.
    void enforceBound() {
        const qint64 bound = options.maxWaitingBytes;
        while (heldBytes > bound) {
            auto [lane, i] = oldestIdle(false);
            if (lane == nullptr) break;
            moveToFallback(takeAt(*lane, i), Move::Bound);
        }
        while (fallbackBytes > bound) {
            auto [lane, i] = oldestIdle(true);
            if (lane == nullptr) break;
            Job job = takeAt(*lane, i);
            --blocks;
            --owners[job.owner].pending;
            countFallback(job, false);
        }
        dropEmptyLanes();
    }

    // A block that reached the fallback folder, or could not.
    void countFallback(const Job& job, bool written) {
        OwnerCounts& o = owners[job.owner];
        (written ? o.moved : o.lost)++;
        dirty.insert(job.owner);
        if (job.move == Move::Finish) {
            if (const auto it = finishing.find(job.owner); it != finishing.end()) {
                --it->second.outstanding;
                (written ? it->second.report.moved : it->second.report.lost)++;
            }
        } else if (job.move == Move::Exit) {
            --exitOutstanding;
            (written ? exitReport.moved : exitReport.lost)++;
        }
    }

    void dropEmptyLanes() {
        for (auto it = lanes.begin(); it != lanes.end();) {
            it = it->second.jobs.empty() && !it->second.busy ? lanes.erase(it) : std::next(it);
        }
    }

    int heldByFailing(quint64 owner) const {
        int n = 0;
        for (const auto& [key, lane] : lanes) {
            if (lane.failing()) n += lane.of(owner);
        }
        return n;
    }

    // Queues the end of every finish that has nothing left to wait for.
    void checkFinishes() {
        for (auto& [owner, f] : finishing) {
            if (f.doneQueued) continue;
            if ((f.pastDeadline && f.outstanding > 0) || heldByFailing(owner) > 0) continue;
            f.doneQueued = true;
            events.push_back({Event::Kind::OwnerDone, owner, {}, false});
        }
    }

    // Which lane a worker takes next: ready, and holding the oldest block.
    Lane* nextReady(Clock::time_point now, Clock::time_point& wake) {
        Lane* best = nullptr;
        quint64 bestSeq = kNoSeq;
        for (auto& [key, lane] : lanes) {
            if (lane.busy || lane.jobs.empty()) continue;
            if (lane.retryAt > now) {
                wake = std::min(wake, lane.retryAt);
                continue;
            }
            if (lane.jobs.front().seq < bestSeq) {
                best = &lane;
                bestSeq = lane.jobs.front().seq;
            }
        }
        return best;
    }

    std::chrono::milliseconds retryPause(int failures) const {
        auto pause = options.firstRetry;
        for (int i = 1; i < failures && pause < options.longestRetry; ++i) pause *= 2;
        return std::min(pause, options.longestRetry);
    }

    void afterWrite(Lane& lane, const CsvFileResult& result) {
        lane.busy = false;
        Job& job = lane.jobs.front();
        if (job.abandoned) {
            lane.jobs.pop_front();
        } else if (lane.fallback) {
            const Job done = takeAt(lane, 0);
            --blocks;
            --owners[done.owner].pending;
            countFallback(done, result.status.ok());
        } else if (result.status.ok()) {
            events.push_back(
                {Event::Kind::Written, job.owner, result.fileName, job.block.announce});
            // Back at work: no more pauses, but the note stays until the queue is empty.
            lane.failures = 0;
            if (lane.noted) dirty.insert(job.owner);
            account(lane, job);
            lane.jobs.pop_front();
        } else {
            if (!job.failedOnce) {
                job.failedOnce = true;
                events.push_back({Event::Kind::Failed, job.owner, result.status.error(), false});
            }
            const Clock::time_point now = Clock::now();
            if (!lane.noted) {
                lane.noted = true;
                lane.failingSince = now;
                markLaneOwners(lane);
            } else if (lane.reason != result.reason) {
                markLaneOwners(lane);
            }
            ++lane.failures;
            lane.reason = result.reason;
            lane.retryAt = now + retryPause(lane.failures);
            // A session past its last attempt does not wait for the next one.
            for (auto& [owner, f] : finishing) {
                if (f.pastDeadline && lane.of(owner) > 0) moveIdle(lane, owner, Move::Finish);
            }
        }
        dropEmptyLanes();
        checkFinishes();
        progress.notify_all();
        work.notify_all();
        if (!events.empty() || !dirty.empty()) post();
    }

    CsvFileResult writeOne(const Job& job, bool toFallback) const {
        if (toFallback && !QDir().mkpath(job.block.folder)) {
            const QString reason = QStringLiteral("フォルダを作れません");
            return {platform::Status::failure(QStringLiteral("\"%1\"を出力できませんでした: %2")
                                                  .arg(job.block.folder, reason)),
                    {},
                    job.block.folder,
                    reason};
        }
        if (options.writer) {
            return options.writer(job.block.folder, job.block.baseName, job.block.bytes);
        }
        return writeNewCsvFile(job.block.folder, job.block.baseName, job.block.bytes);
    }

    // Whether a caller may stop waiting for the owner: nothing of it is queued in a working
    // folder, or such a folder is busy with a slow write.
    bool settled(quint64 owner, Clock::time_point now) const {
        bool queued = false;
        for (const auto& [key, lane] : lanes) {
            if (lane.failing() || lane.fallback || lane.of(owner) == 0) continue;
            if (lane.busy && now - lane.busySince > FileOutputService::kSlowWrite) return true;
            queued = true;
        }
        return !queued;
    }
};

namespace {

void runWorker(const std::shared_ptr<FileOutputService::State>& s) {
    std::unique_lock lock(s->mutex);
    while (!s->stopping) {
        Clock::time_point wake = Clock::time_point::max();
        const Clock::time_point now = Clock::now();
        auto* lane = s->nextReady(now, wake);
        if (lane == nullptr) {
            if (wake == Clock::time_point::max()) {
                s->work.wait(lock);
            } else {
                s->work.wait_until(lock, wake);
            }
            continue;
        }
        lane->busy = true;
        lane->busySince = now;
        const Job job = lane->jobs.front();  // the bytes are shared, not copied
        const bool toFallback = lane->fallback;
        lock.unlock();
        const CsvFileResult result = s->writeOne(job, toFallback);
        lock.lock();
        // A busy lane is never dropped, so the pointer still holds.
        s->afterWrite(*lane, result);
    }
    --s->running;
    s->progress.notify_all();
}

}  // namespace

FileOutputService::FileOutputService(QObject* parent) : FileOutputService(Options{}, parent) {}

FileOutputService::FileOutputService(Options options, QObject* parent)
    : QObject(parent), state_(std::make_shared<State>()) {
    state_->options = std::move(options);
    state_->options.workers = std::max(1, state_->options.workers);
    state_->fallbackRoot = state_->options.fallbackFolder.isEmpty()
                               ? defaultFallbackFolder()
                               : QDir::cleanPath(state_->options.fallbackFolder);
    state_->service = this;
}

FileOutputService::~FileOutputService() {
    (void)finishAll(std::chrono::milliseconds(1000));
    std::unique_lock lock(state_->mutex);
    state_->service = nullptr;
    state_->stopping = true;
    state_->work.notify_all();
    // A worker caught in a write that never returns keeps the state alive on its own.
    state_->progress.wait_for(lock, std::chrono::seconds(2),
                              [this] { return state_->running == 0; });
}

FileOutputService& FileOutputService::shared() {
    if (sharedOverride != nullptr) return *sharedOverride;
    if (!sharedOwn) {
        sharedOwn = std::make_unique<FileOutputService>();
        // Before the application goes, while its event loop's objects still exist.
        qAddPostRoutine([] { sharedOwn.reset(); });
    }
    return *sharedOwn;
}

void FileOutputService::setShared(FileOutputService* service) {
    sharedOverride = service;
}

QString FileOutputService::fallbackFolder() const {
    return state_->fallbackRoot;
}

quint64 FileOutputService::newOwner() {
    std::lock_guard lock(state_->mutex);
    return state_->nextOwner++;
}

void FileOutputService::submit(quint64 owner, CsvBlock block) {
    State& s = *state_;
    std::lock_guard lock(s.mutex);
    if (!s.started) {
        s.started = true;
        for (int i = 0; i < s.options.workers; ++i) {
            ++s.running;
            std::thread([state = state_] { runWorker(state); }).detach();
        }
    }
    Job job;
    job.seq = s.nextSeq++;
    job.owner = owner;
    job.homeFolder = block.folder;
    job.block = std::move(block);
    ++s.owners[owner].pending;
    ++s.blocks;
    s.mostBlocks = std::max(s.mostBlocks, s.blocks);
    s.enqueue(std::move(job), false);
    s.enforceBound();
    s.work.notify_one();
    if (!s.dirty.empty() || !s.events.empty()) s.post();
}

int FileOutputService::pending(quint64 owner) const {
    std::lock_guard lock(state_->mutex);
    const auto it = state_->owners.find(owner);
    return it == state_->owners.end() ? 0 : it->second.pending;
}

OutputBacklog FileOutputService::backlog(quint64 owner) const {
    const State& s = *state_;
    std::lock_guard lock(state_->mutex);
    OutputBacklog b;
    b.fallbackFolder = s.fallbackRoot;
    Clock::time_point since = Clock::time_point::max();
    for (const auto& [key, lane] : s.lanes) {
        if (!lane.noted || lane.fallback) continue;
        const auto it = lane.perOwner.find(owner);
        if (it == lane.perOwner.end()) continue;
        b.waiting += it->second;
        if (lane.failingSince < since) {
            since = lane.failingSince;
            b.folder = lane.jobs.empty() ? key : lane.jobs.front().homeFolder;
            b.reason = lane.reason;
        }
    }
    if (const auto it = s.owners.find(owner); it != s.owners.end()) {
        b.moved = it->second.moved;
        b.lost = it->second.lost;
    }
    return b;
}

int FileOutputService::waitingBlocks() const {
    std::lock_guard lock(state_->mutex);
    return state_->blocks;
}

qint64 FileOutputService::waitingBytes() const {
    std::lock_guard lock(state_->mutex);
    return state_->heldBytes + state_->fallbackBytes;
}

int FileOutputService::mostWaitingBlocks() const {
    std::lock_guard lock(state_->mutex);
    return state_->mostBlocks;
}

int FileOutputService::settle(quint64 owner, std::chrono::milliseconds limit) {
    State& s = *state_;
    std::unique_lock lock(s.mutex);
    const Clock::time_point deadline = Clock::now() + limit;
    // A write turns slow by time alone, so the wait looks again now and then.
    for (Clock::time_point now = Clock::now(); !s.settled(owner, now) && now < deadline;
         now = Clock::now()) {
        s.progress.wait_until(lock, std::min(deadline, now + kSlowWrite / 4));
    }
    const int left = s.owners[owner].pending;
    lock.unlock();
    // The files' reports come before whatever the caller says next.
    deliver(false);
    return left;
}

bool FileOutputService::waitAllWritten(std::chrono::milliseconds limit) {
    State& s = *state_;
    std::unique_lock lock(s.mutex);
    return s.progress.wait_for(lock, limit, [&] { return s.blocks == 0; });
}

void FileOutputService::finish(quint64 owner, std::chrono::milliseconds limit) {
    State& s = *state_;
    {
        std::lock_guard lock(s.mutex);
        Finishing& f = s.finishing[owner];
        if (f.doneQueued || f.pastDeadline) return;  // one finish at a time
        // The last attempt: now, not at the end of the pause.
        const Clock::time_point now = Clock::now();
        for (auto& [key, lane] : s.lanes) {
            if (lane.failing() && lane.of(owner) > 0) lane.retryAt = now;
        }
        s.work.notify_all();
        s.checkFinishes();
        s.post();
    }
    QTimer::singleShot(limit, this, [this, owner] { finishDeadline(owner); });
}

void FileOutputService::finishDeadline(quint64 owner) {
    State& s = *state_;
    std::lock_guard lock(s.mutex);
    const auto it = s.finishing.find(owner);
    if (it == s.finishing.end() || it->second.doneQueued) return;
    it->second.pastDeadline = true;
    // A block being tried right now moves when that try fails too.
    for (auto& [key, lane] : s.lanes) {
        if (lane.failing() && lane.of(owner) > 0) s.moveIdle(lane, owner, Move::Finish);
    }
    s.dropEmptyLanes();
    s.checkFinishes();
    s.work.notify_all();
    s.post();
}

void FileOutputService::completeFinish(quint64 owner) {
    FinishReport report;
    {
        std::lock_guard lock(state_->mutex);
        const auto it = state_->finishing.find(owner);
        if (it == state_->finishing.end()) return;
        report = it->second.report;
        state_->finishing.erase(it);
    }
    report.fallbackFolder = state_->fallbackRoot;
    emit finished(owner, report);
}

FinishReport FileOutputService::finishAll(std::chrono::milliseconds limit) {
    State& s = *state_;
    std::unique_lock lock(s.mutex);
    const Clock::time_point now = Clock::now();
    for (auto& [key, lane] : s.lanes) {
        if (!lane.fallback) lane.retryAt = now;
    }
    s.work.notify_all();
    s.progress.wait_for(lock, limit, [&] { return s.blocks == 0; });

    // Everything left goes to the fallback folder; a block whose write hangs is copied there.
    s.exitReport = {};
    s.exitOutstanding = 0;
    std::vector<Job> copies;
    for (auto& [key, lane] : s.lanes) {
        if (lane.fallback) continue;
        s.moveIdle(lane, 0, Move::Exit);
        if (lane.busy && !lane.jobs.empty() && !lane.jobs.front().abandoned) {
            Job& head = lane.jobs.front();
            s.account(lane, head);
            head.abandoned = true;
            Job copy = head;
            copy.abandoned = false;
            ++s.owners[copy.owner].pending;
            ++s.blocks;
            copies.push_back(std::move(copy));
        }
    }
    for (Job& copy : copies) s.moveToFallback(std::move(copy), Move::Exit);
    s.dropEmptyLanes();
    s.work.notify_all();
    s.progress.wait_for(lock, limit, [&] { return s.exitOutstanding == 0; });
    FinishReport report = s.exitReport;
    report.lost += s.exitOutstanding;
    report.fallbackFolder = s.fallbackRoot;
    return report;
}

void FileOutputService::deliver(bool withFinishes) {
    std::vector<Event> events;
    std::set<quint64> dirty;
    {
        std::lock_guard lock(state_->mutex);
        if (withFinishes) {
            events.swap(state_->events);
            state_->posted = false;
        } else {
            // The ends of finishes stay for the event loop: they may close a window.
            auto& queued = state_->events;
            const auto reports = std::stable_partition(
                queued.begin(), queued.end(),
                [](const Event& e) { return e.kind == Event::Kind::OwnerDone; });
            events.assign(std::make_move_iterator(reports), std::make_move_iterator(queued.end()));
            queued.erase(reports, queued.end());
        }
        dirty.swap(state_->dirty);
    }
    for (const Event& e : events) {
        switch (e.kind) {
            case Event::Kind::Written:
                emit written(e.owner, e.text, e.announce);
                break;
            case Event::Kind::Failed:
                emit writeFailed(e.owner, e.text);
                break;
            case Event::Kind::OwnerDone:
                completeFinish(e.owner);
                break;
        }
    }
    for (const quint64 owner : dirty) emit backlogChanged(owner);
}

// --- the client

FileOutputClient::FileOutputClient(QObject* parent, FileOutputService* service)
    : QObject(parent), service_(service != nullptr ? service : &FileOutputService::shared()) {
    owner_ = service_->newOwner();
    connect(service_, &FileOutputService::written, this,
            [this](quint64 owner, const QString& fileName, bool announce) {
                if (owner == owner_ && announce) emit written(fileName);
            });
    connect(service_, &FileOutputService::writeFailed, this,
            [this](quint64 owner, const QString& text) {
                if (owner == owner_) emit writeFailed(text);
            });
    connect(service_, &FileOutputService::backlogChanged, this, [this](quint64 owner) {
        if (owner == owner_) emit backlogChanged(service_->backlog(owner_));
    });
    connect(service_, &FileOutputService::finished, this,
            [this](quint64 owner, const FinishReport& report) {
                if (owner == owner_) emit finished(report);
            });
}

void FileOutputClient::submit(CsvBlock block) {
    if (service_) service_->submit(owner_, std::move(block));
}

int FileOutputClient::pending() const {
    return service_ ? service_->pending(owner_) : 0;
}

OutputBacklog FileOutputClient::backlog() const {
    return service_ ? service_->backlog(owner_) : OutputBacklog{};
}

int FileOutputClient::settle(std::chrono::milliseconds limit) {
    return service_ ? service_->settle(owner_, limit) : 0;
}

void FileOutputClient::finish(std::chrono::milliseconds limit) {
    if (service_) {
        service_->finish(owner_, limit);
    } else {
        emit finished({});
    }
}

}  // namespace csvout
