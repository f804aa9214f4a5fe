#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <chrono>
#include <functional>
#include <memory>

#include "csvout/CsvBlock.h"
#include "csvout/CsvFileOutput.h"

namespace csvout {

// What became of one owner's (one session's) blocks that are not simply written.
struct OutputBacklog {
    int waiting = 0;  // blocks held back by a folder whose last write failed
    QString folder;   // that folder (the one failing longest when there are several)
    QString reason;   // why its last write failed
    int moved = 0;    // blocks written into the fallback folder instead of their own
    int lost = 0;     // blocks that could be written nowhere
    QString fallbackFolder;

    bool operator==(const OutputBacklog&) const = default;
};

// The blocks that a finish could not write into their own folders.
struct FinishReport {
    int moved = 0;  // now in the fallback folder, same names and bytes
    int lost = 0;
    QString fallbackFolder;
};

// The file system seam of the output service: how one block is written.
using BlockWriter = std::function<CsvFileResult(const QString& folder, const QString& baseName,
                                                const QByteArray& bytes)>;

// At most this much of waiting blocks is held in memory (and as much again on its way to the
// fallback folder).
constexpr qint64 kDefaultMaxWaitingBytes = qint64(64) << 20;

struct FileOutputOptions {
    qint64 maxWaitingBytes = kDefaultMaxWaitingBytes;
    QString fallbackFolder;  // empty: <the user's data folder>/PlotKorvexData/未出力
    BlockWriter writer;      // empty: writeNewCsvFile
    std::chrono::milliseconds firstRetry{1000};
    std::chrono::milliseconds longestRetry{30000};
    int workers = 4;
};

// The one writer of every CSV file of the process. Sessions hand over finished blocks and go
// on at once; worker threads write them (writeNewCsvFile: whole, durable, never replacing).
//
// Blocks are kept in one queue per folder, in the order they were handed over, so the files of
// a folder are named and written in order. A write that fails keeps its block at the head of its
// folder's queue and is tried again after 1 s, 2 s, 4 s … up to 30 s; the blocks behind it wait,
// other folders go on. The blocks held in memory are bounded (kDefaultMaxWaitingBytes); past
// the bound the oldest go into the fallback folder (fallbackFolder()/<the folder's path, made
// a name>/, same names and bytes), and when that fails too they are counted as lost. Reports
// (file written, first failure of a block, backlog changes) arrive as signals on the service's
// thread, through FileOutputClient.
class FileOutputService : public QObject {
    Q_OBJECT
  public:
    using Options = FileOutputOptions;

    explicit FileOutputService(QObject* parent = nullptr);
    explicit FileOutputService(Options options, QObject* parent = nullptr);
    // Whatever still waits goes into the fallback folder first; nothing stays only in memory.
    ~FileOutputService() override;

    // The process's service, made on first use; `setShared` puts another in its place for tests
    // and benchmarks (null brings the process's own back).
    static FileOutputService& shared();
    static void setShared(FileOutputService* service);

    QString fallbackFolder() const;

    quint64 newOwner();
    void submit(quint64 owner, CsvBlock block);

    // Blocks of the owner not written yet (in any queue, being written included).
    int pending(quint64 owner) const;
    OutputBacklog backlog(quint64 owner) const;
    // Every owner's: blocks and bytes held, and the most blocks held at once so far.
    int waitingBlocks() const;
    qint64 waitingBytes() const;
    int mostWaitingBlocks() const;

    // Waits on the calling thread, at most `limit`, until every block of the owner is written,
    // held back by a failing folder, or behind a write that is slow (over kSlowWrite): on a
    // healthy disk the files are there when the caller goes on, a slow share costs little.
    // The reports of what was written are emitted before it returns. The number still pending.
    int settle(quint64 owner, std::chrono::milliseconds limit);
    static constexpr std::chrono::milliseconds kSlowWrite{100};
    // Until every block of every owner is written; false when `limit` passed first.
    bool waitAllWritten(std::chrono::milliseconds limit);

    // A last attempt now at the owner's blocks held by failing folders; those still held after
    // `limit` are written into the fallback folder by the workers (blocks of slow but working
    // folders stay queued: they will be written). `finished` follows once they are there (or
    // lost), at once when nothing was held. The caller never waits.
    void finish(quint64 owner, std::chrono::milliseconds limit);
    // The program is ending: waits on the calling thread up to `limit` for every block, then up
    // to `limit` again for what is left to reach the fallback folder; what still did not is
    // counted as lost.
    FinishReport finishAll(std::chrono::milliseconds limit);

    // The queues and their lock, shared with the worker threads (which may outlive the service
    // while a write hangs).
    struct State;

  signals:
    void written(quint64 owner, const QString& fileName, bool announce);
    // The first failure of a block: the status-line text with the file and the reason.
    void writeFailed(quint64 owner, const QString& text);
    void backlogChanged(quint64 owner);
    void finished(quint64 owner, const csvout::FinishReport& report);

  private:
    // Emits the reports gathered by the workers; `withFinishes` also ends the finishes due.
    void deliver(bool withFinishes);
    void finishDeadline(quint64 owner);
    void completeFinish(quint64 owner);

    std::shared_ptr<State> state_;
};

// One session's side of the service: hands its blocks over and hears only about its own.
// Blocks handed over stay the service's when the client goes.
class FileOutputClient : public QObject {
    Q_OBJECT
  public:
    // `service` null: the shared one.
    explicit FileOutputClient(QObject* parent = nullptr, FileOutputService* service = nullptr);

    void submit(CsvBlock block);
    int pending() const;
    OutputBacklog backlog() const;
    int settle(std::chrono::milliseconds limit);
    void finish(std::chrono::milliseconds limit);
    FileOutputService* service() const { return service_; }

  signals:
    void written(const QString& fileName);  // for blocks that announce themselves
    void writeFailed(const QString& text);
    void backlogChanged(const csvout::OutputBacklog& backlog);
    void finished(const csvout::FinishReport& report);

  private:
    QPointer<FileOutputService> service_;
    quint64 owner_ = 0;
};

}  // namespace csvout
