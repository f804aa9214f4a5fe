/*
 * These tests cover writeNewCsvFile, which writes a byte block as a new .csv file in a folder and
 * never replaces an existing file: a taken name gets " (2)", " (3)" and so on, and an empty or
 * missing folder fails with a text from csvStatusText that names the intended path. The durability
 * tests pass a DurableSteps whose syncFile, rename and syncFolder hooks log what the folder holds
 * at each step. They show that the data is synced in a dot-prefixed .tmp file, then renamed to its
 * name, then the folder is synced, and that a failing step leaves no file. WorkerThread lets
 * writes to one folder come from two threads, to show that numbering follows the folder and the
 * order of writing. safeFileNamePart and creationStamp, which build the parts of the name, are
 * checked at the end.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cerrno>
#include <condition_variable>
#include <cstring>
#include <functional>
#include <mutex>
#include <thread>

#include "csvout/CsvFileOutput.h"
#include "tests/support/QtPrinters.h"

namespace {

using csvout::writeNewCsvFile;

// Every entry of the folder, hidden ones included, so a left-over temporary file shows.
QStringList entries(const QString& folder) {
    // QDir::Name sorts by plain character codes, so the expected lists are in code order. For
    // example, " (2).csv" comes before ".csv" because a space (0x20) is below '.' (0x2E).
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

QByteArray read(const QString& path) {
    QFile file(path);
    // An unreadable or missing file yields an empty array, which fails against any non-empty
    // expected content.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The first write takes the plain name and the next two take " (2)" and " (3)". The first file
// still holds "one", so later writes never reuse a taken name.
TEST(CsvFileOutputTest, TakenNamesGetANumberAndEarlierFilesStay) {
    QTemporaryDir dir;
    const QString base = QStringLiteral("[2015年01月31日17時30分05秒作成]ログ_実績_入力0");
    for (const QByteArray& bytes :
         {QByteArray("one\r\n"), QByteArray("two\r\n"), QByteArray("three\r\n")}) {
        const auto result = writeNewCsvFile(dir.path(), base, bytes);
        ASSERT_TRUE(result.status.ok()) << result.status.error().toStdString();
        EXPECT_EQ(read(result.path), bytes);
    }
    EXPECT_EQ(entries(dir.path()),
              QStringList({base + " (2).csv", base + " (3).csv", base + ".csv"}));
    EXPECT_EQ(read(dir.path() + "/" + base + ".csv"), "one\r\n");
    EXPECT_EQ(read(dir.path() + "/" + base + " (3).csv"), "three\r\n");
}

// A file created before the first call counts as taken in the same way. A trailing '/' on the
// folder does not reach fileName. On success, the status text quotes the file name alone.
TEST(CsvFileOutputTest, AForeignFileUnderTheNameIsNeverReplaced) {
    QTemporaryDir dir;
    QFile foreign(dir.path() + QStringLiteral("/a.csv"));
    ASSERT_TRUE(foreign.open(QIODevice::WriteOnly));
    foreign.write("keep");
    foreign.close();
    const auto result =
        writeNewCsvFile(dir.path() + QStringLiteral("/"), QStringLiteral("a"), "new");
    ASSERT_TRUE(result.status.ok());
    EXPECT_EQ(result.fileName, QStringLiteral("a (2).csv"));
    EXPECT_EQ(read(dir.path() + QStringLiteral("/a.csv")), "keep");
    EXPECT_EQ(read(dir.path() + QStringLiteral("/a (2).csv")), "new");
    EXPECT_EQ(csvout::csvStatusText(result), QStringLiteral("\"a (2).csv\"を出力しました"));
}

// The failure text quotes the whole intended path, folder plus "/a.csv", followed by the reason.
// The hidden-inclusive listing shows that no temporary file is left behind.
TEST(CsvFileOutputTest, AMissingFolderIsReportedWithPathAndNothingIsLeft) {
    QTemporaryDir dir;
    const QString folder = dir.path() + QStringLiteral("/missing");
    const auto result = writeNewCsvFile(folder, QStringLiteral("a"), "x");
    ASSERT_FALSE(result.status.ok());
    EXPECT_TRUE(csvout::csvStatusText(result).startsWith(
        QStringLiteral("\"%1/a.csv\"を出力できませんでした: ").arg(folder)))
        << result.status.error().toStdString();
    EXPECT_TRUE(entries(dir.path()).isEmpty());
}

// The working folder is moved into the temporary dir so that a write resolved against it would
// show up here. It is restored before any check, so a failed expectation cannot leave it changed.
// With no folder, the text quotes just "a.csv".
TEST(CsvFileOutputTest, AnEmptyFolderTextIsRefusedNotTheWorkingFolder) {
    QTemporaryDir dir;
    const QString before = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(dir.path()));
    const auto result = writeNewCsvFile(QString(), QStringLiteral("a"), "x");
    QDir::setCurrent(before);
    EXPECT_FALSE(result.status.ok());
    EXPECT_EQ(result.status.error(),
              "\"a.csv\"を出力できませんでした: 出力先のフォルダが設定されていません");
    EXPECT_TRUE(entries(dir.path()).isEmpty());
}

// Folder texts come as picked (no separator at the end) or as the default folders store them
// (with one); both name the same folder.
TEST(CsvFileOutputTest, FolderWithOrWithoutSeparatorAtTheEnd) {
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("出力"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString expectedPath = folder + QStringLiteral("/[x]ログ.csv");
    for (const QString& text : {folder, folder + u'/'}) {
        // Removing the first variant's file lets the second variant take the plain name again
        // instead of " (2)".
        QFile::remove(expectedPath);
        const auto result = writeNewCsvFile(text, QStringLiteral("[x]ログ"), "a,b\r\n");
        ASSERT_TRUE(result.status.ok()) << result.status.error().toStdString();
        EXPECT_EQ(result.path, expectedPath) << text.toStdString();
        EXPECT_EQ(read(expectedPath), "a,b\r\n");
    }
}

TEST(CsvFileOutputTest, AWrittenFileIsReadableLikeAnyOther) {
    QTemporaryDir dir;
    const auto result = writeNewCsvFile(dir.path(), QStringLiteral("a"), "x");
    ASSERT_TRUE(result.status.ok());
    // The written file must carry the others-read permission bit.
    EXPECT_TRUE(QFile::permissions(result.path) & QFileDevice::ReadOther);
}

// A thread of its own that runs one job at a time, as a worker of the output service does:
// whatever a thread keeps between writes stays with it.
class WorkerThread {
  public:
    // thread_ is declared last, so mutex_, changed_, job_ and pending_ exist before loop() starts
    // using them.
    WorkerThread() : thread_([this] { loop(); }) {}
    ~WorkerThread() {
        // An empty job makes loop() return, so the join below cannot hang.
        run({});
        thread_.join();
    }
    // Runs the job there and waits for it; an empty job ends the thread.
    void run(std::function<void()> job) {
        // One condition variable signals in both directions. run() sets pending_ and then waits
        // until loop() clears it, which happens only after the job has finished.
        std::unique_lock lock(mutex_);
        job_ = std::move(job);
        pending_ = true;
        changed_.notify_all();
        changed_.wait(lock, [this] { return !pending_; });
    }

  private:
    void loop() {
        for (;;) {
            std::unique_lock lock(mutex_);
            changed_.wait(lock, [this] { return pending_; });
            // Stopping is decided before the call, so an empty job is never invoked. The job runs
            // with mutex_ held.
            const bool stop = !job_;
            if (job_) job_();
            pending_ = false;
            changed_.notify_all();
            if (stop) return;
        }
    }
    std::mutex mutex_;
    std::condition_variable changed_;
    std::function<void()> job_;
    bool pending_ = false;
    std::thread thread_;
};

// The blocks of a folder are written one after another, by whichever worker is free. After the
// folder was emptied (deleted and made again), the names start over and still follow the
// order of writing, so sorting by name shows the files in their order.
TEST(CsvFileOutputTest, NamesFollowTheOrderOfWritingWhicheverThreadWritesAfterTheFolderWasEmptied) {
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("logs"));
    ASSERT_TRUE(QDir().mkpath(folder));
    WorkerThread a;
    WorkerThread b;
    QStringList names;
    // The job captures bytes and names by reference. This works because run() returns only after
    // the job has ended, so the references are still alive and the two threads never touch names
    // at the same time.
    const auto writeOn = [&](WorkerThread& worker, const QByteArray& bytes) {
        worker.run([&] {
            const auto result = writeNewCsvFile(folder, QStringLiteral("log"), bytes);
            EXPECT_TRUE(result.status.ok()) << result.status.error().toStdString();
            names << result.fileName;
        });
    };
    writeOn(a, "1");
    writeOn(a, "2");
    writeOn(b, "3");
    writeOn(b, "4");
    EXPECT_EQ(names, QStringList({"log.csv", "log (2).csv", "log (3).csv", "log (4).csv"}));

    // Once the folder has been emptied, numbering restarts from the plain name. The third write,
    // on thread a again, gets " (3)" and holds "7".
    ASSERT_TRUE(QDir(folder).removeRecursively() && QDir().mkpath(folder));
    names.clear();
    writeOn(a, "5");
    writeOn(b, "6");
    writeOn(a, "7");
    EXPECT_EQ(names, QStringList({"log.csv", "log (2).csv", "log (3).csv"}));
    EXPECT_EQ(read(folder + QStringLiteral("/log (3).csv")), QByteArray("7"));
}

// --- what makes a finished file survive a power cut

// The steps of the system, each noted with what the folder holds at that moment.
struct NotedSteps {
    // Each hook logs a line and then calls the real step from DurableSteps::system(), unless it is
    // told to fail. system is captured by reference, so the object it names must outlive the
    // hooks.
    explicit NotedSteps(const QString& folder, const QByteArray& bytes)
        : folder_(folder), bytes_(bytes) {
        const csvout::DurableSteps& system = csvout::DurableSteps::system();
        steps.syncFile = [this, &system](int fd) {
            // The file is inspected before the sync, so "all bytes" means that every byte was
            // written before the data was flushed.
            calls << QStringLiteral("syncFile: ") + (fileHolds(fd) ? "all bytes" : "not all bytes");
            if (failSyncFile) {
                // Setting errno to EIO makes the caller's reason strerror(EIO), which the failure
                // test expects word for word.
                errno = EIO;
                return false;
            }
            return system.syncFile(fd);
        };
        steps.rename = [this, &system](const QString& from, const QString& to, QString* error) {
            // A temporary name is one that starts with '.' and ends in ".tmp". The log says "the
            // whole temporary file" only if it holds exactly the expected bytes at the moment it
            // is renamed.
            const bool temporary = QFileInfo(from).fileName().startsWith(QLatin1Char('.')) &&
                                   from.endsWith(QStringLiteral(".tmp"));
            calls << QStringLiteral("rename: %1 to %2")
                         .arg(temporary && read(from) == bytes_ ? "the whole temporary file"
                                                                : "something else",
                              QFileInfo(to).fileName());
            if (failRename) {
                // The reason goes back through the error out-parameter and is expected as
                // result.reason without change.
                if (error) *error = QStringLiteral("Read-only file system");
                return platform::RenameOutcome::Failed;
            }
            return system.rename(from, to, error);
        };
        steps.syncFolder = [this, &system](const QString& folder) {
            // The listing taken at the folder sync shows what the name already points to, and
            // whether a temporary file is still present.
            calls << QStringLiteral("syncFolder: %1, %2")
                         .arg(QDir::cleanPath(folder) == folder_ ? "its folder" : folder,
                              entries(folder_).join(' '));
            system.syncFolder(folder);
        };
    }

    bool fileHolds(int fd) const {
        struct stat st {};
        // The size comes from fstat and the bytes are read with pread at offset 0, so the
        // descriptor's file position used by the code under test stays where it was.
        if (::fstat(fd, &st) != 0 || st.st_size != bytes_.size()) return false;
        QByteArray seen(bytes_.size(), '\0');
        return ::pread(fd, seen.data(), static_cast<size_t>(seen.size()), 0) == seen.size() &&
               seen == bytes_;
    }

    csvout::DurableSteps steps;
    QStringList calls;
    bool failSyncFile = false;
    bool failRename = false;

  private:
    const QString folder_;
    const QByteArray bytes_;
};

// The order is sync the data, then rename the complete temporary file, then sync the folder. At
// the folder sync only "a.csv" is listed, so the temporary file has already been renamed away.
TEST(CsvFileOutputDurability, DataIsOnTheDiskBeforeItTakesItsNameAndTheNameAfter) {
    QTemporaryDir dir;
    const QByteArray bytes = "時刻,mA\r\n10:00:01,1.25\r\n";
    NotedSteps noted(dir.path(), bytes);
    const auto result = writeNewCsvFile(dir.path() + '/', QStringLiteral("a"), bytes, noted.steps);
    ASSERT_TRUE(result.status.ok()) << result.status.error().toStdString();
    EXPECT_EQ(noted.calls, QStringList({
                               "syncFile: all bytes",
                               "rename: the whole temporary file to a.csv",
                               "syncFolder: its folder, a.csv",
                           }));
    EXPECT_EQ(read(result.path), bytes);
}

// A step that fails leaves neither a file under the name nor the temporary file, and says why.
TEST(CsvFileOutputDurability, AFailedStepLeavesNothingBehind) {
    struct Case {
        const char* name;
        bool failSyncFile;
        bool failRename;
        QStringList calls;
        QString reason;
    };
    // A failed sync stops before the rename, so one call is logged. A failed rename stops before
    // the folder sync, so two calls are logged. In both cases the reason ends the status text.
    const Case cases[] = {
        {"flushing the data fails",
         true,
         false,
         {"syncFile: all bytes"},
         QString::fromLocal8Bit(std::strerror(EIO))},
        {"naming the file fails",
         false,
         true,
         {"syncFile: all bytes", "rename: the whole temporary file to a.csv"},
         "Read-only file system"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        NotedSteps noted(dir.path(), "x\r\n");
        noted.failSyncFile = c.failSyncFile;
        noted.failRename = c.failRename;
        const auto result = writeNewCsvFile(dir.path(), QStringLiteral("a"), "x\r\n", noted.steps);
        EXPECT_FALSE(result.status.ok());
        EXPECT_EQ(result.reason, c.reason);
        EXPECT_EQ(
            csvout::csvStatusText(result),
            QStringLiteral("\"%1/a.csv\"を出力できませんでした: %2").arg(dir.path(), c.reason));
        EXPECT_EQ(noted.calls, c.calls);
        // The listing includes hidden files, so a left-over ".tmp" would show up here.
        EXPECT_TRUE(entries(dir.path()).isEmpty()) << entries(dir.path()).join(' ').toStdString();
    }
}

// '/', ':', '\', '*', '?', '"', '<', '>', '|', tab and DEL each become '_'. Spaces, brackets and
// non-ASCII characters such as "～" are kept.
TEST(CsvFileOutputTest, FileNamePartsFromAUnitAreMadeSafe) {
    const struct {
        const char16_t* in;
        const char16_t* out;
    } cases[] = {
        {u"15/01/31(Sat)08:45:10", u"15_01_31(Sat)08_45_10"},
        {u"a\\b*c?d\"e<f>g|h", u"a_b_c_d_e_f_g_h"},
        {u"tab\there\x7f", u"tab_here_"},
        {u"入力0 ～", u"入力0 ～"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(csvout::safeFileNamePart(QString::fromUtf16(c.in)), QString::fromUtf16(c.out))
            << QString::fromUtf16(c.in).toStdString();
    }
}

TEST(CsvFileOutputTest, CreationStampHasTwoDigitFields) {
    // Single-digit fields are zero-padded: month 1 becomes "01" and second 5 becomes "05".
    EXPECT_EQ(csvout::creationStamp(QDateTime(QDate(2015, 1, 31), QTime(17, 30, 5))),
              QStringLiteral("[2015年01月31日17時30分05秒作成]"));
}

}  // namespace
