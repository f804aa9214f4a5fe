// A writer for the fault tests, run as a child process so a test can kill it mid-write or give
// it a small file-size limit (writes then fail as on a full disk).
//   fault_writer settings FILE
//       changes one key of FILE over and over, its value alternating between two long texts
//   fault_writer datalog FOLDER [--blocks N] [--fsize BYTES] [--lift-after K] [--service]
//       logs channel 0 through the sample pipeline into FOLDER, one file per block of
//       kRowsPerBlock samples, N blocks (0: without end), and prints every status text;
//       --fsize limits files to BYTES (SIGXFSZ ignored), --lift-after lifts it after K texts;
//       --service hands the blocks to an output service (pauses of 10 ms to 40 ms between
//       attempts, fallback folder FOLDER-fallback) whose worker threads write them; there
//       --lift-after counts failed attempts, and the writer ends once every block is written
#include <sys/resource.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QStringList>
#include <QThread>
#include <atomic>
#include <csignal>
#include <cstdio>
#include <memory>
#include <string>

#include "analog/core/AnalogStores.h"
#include "analog/core/SamplePipeline.h"
#include "csvout/CsvFileOutput.h"
#include "csvout/FileOutputService.h"
#include "platform/ProfileFile.h"
#include "tests/faults/FaultWriterValues.h"

namespace {

int writeSettings(const QString& path) {
    const platform::ProfileFile file(path);
    for (long long n = 0;; ++n) {
        const platform::Status s = file.write(QString::fromLatin1(faults::kSettingsSection),
                                              QString::fromLatin1(faults::kSettingsKey),
                                              faults::settingsValue(static_cast<int>(n % 2)));
        if (!s.ok()) {
            std::fprintf(stderr, "%s\n", qPrintable(s.error()));
            return 1;
        }
        if (n == 0) {
            std::printf("ready\n");
            std::fflush(stdout);
        }
    }
}

bool limitFileSize(rlim_t bytes) {
    rlimit limit{};
    if (getrlimit(RLIMIT_FSIZE, &limit) != 0) return false;
    limit.rlim_cur = bytes;
    return setrlimit(RLIMIT_FSIZE, &limit) == 0;
}

bool liftFileSizeLimit() {
    rlimit limit{};
    if (getrlimit(RLIMIT_FSIZE, &limit) != 0) return false;
    limit.rlim_cur = limit.rlim_max;
    return setrlimit(RLIMIT_FSIZE, &limit) == 0;
}

void print(const QString& text) {
    std::printf("%s\n", text.toUtf8().constData());
    std::fflush(stdout);
}

struct DataLogOptions {
    long long blocks = 0;
    long long fsize = 0;
    long long liftAfter = -1;
    bool service = false;
};

// Hands the blocks to the service as they fill, without outrunning its writers by more than a
// few blocks, then waits until each is written and told.
class ServiceOutput {
  public:
    ServiceOutput(const QString& folder, long long liftAfter) {
        csvout::FileOutputOptions options;
        options.firstRetry = std::chrono::milliseconds(10);
        options.longestRetry = std::chrono::milliseconds(40);
        options.fallbackFolder = folder + QStringLiteral("-fallback");
        options.writer = [this, liftAfter](const QString& f, const QString& base,
                                           const QByteArray& bytes) {
            csvout::CsvFileResult result = csvout::writeNewCsvFile(f, base, bytes);
            if (!result.status.ok() && ++failures_ == liftAfter) liftFileSizeLimit();
            return result;
        };
        service_ = std::make_unique<csvout::FileOutputService>(options);
        client_ = std::make_unique<csvout::FileOutputClient>(nullptr, service_.get());
        QObject::connect(client_.get(), &csvout::FileOutputClient::written,
                         [this](const QString& name) {
                             ++written_;
                             print(QStringLiteral("\"%1\"を出力しました").arg(name));
                         });
        QObject::connect(client_.get(), &csvout::FileOutputClient::writeFailed, &print);
    }
    csvout::FileOutputClient* client() const { return client_.get(); }

    void keepUp() {
        QCoreApplication::processEvents();
        while (service_->waitingBlocks() > 8) {
            QThread::msleep(1);
            QCoreApplication::processEvents();
        }
    }
    bool waitForAll(long long blocks) {
        QDeadlineTimer deadline(10000);
        while (written_ < blocks && !deadline.hasExpired()) {
            QThread::msleep(1);
            QCoreApplication::processEvents();
        }
        return written_ >= blocks;
    }

  private:
    std::atomic<long long> failures_{0};
    long long written_ = 0;
    std::unique_ptr<csvout::FileOutputService> service_;
    std::unique_ptr<csvout::FileOutputClient> client_;
};

int writeDataLog(const QString& folder, const DataLogOptions& o) {
    analog::AnalogStores stores;
    analog::KorvexChannelClass& ch = stores.Ch0;
    ch.setCheck_Log(1);
    ch.setCheck_LogDataType_Data(1);
    ch.setText_LogOutputDir_Data(folder.endsWith('/') ? folder : folder + '/');
    ch.setText_LogDataSize(QString::number(faults::kRowsPerBlock));
    ch.updateLogDataSize(faults::kRowsPerBlock);

    if (o.fsize > 0) {
        std::signal(SIGXFSZ, SIG_IGN);
        if (!limitFileSize(static_cast<rlim_t>(o.fsize))) {
            std::fprintf(stderr, "cannot limit the file size\n");
            return 1;
        }
    }
    long long texts = 0;
    csvout::OutputContext context;
    context.clock = [] { return QDateTime(QDate(2024, 5, 6), QTime(10, 0, 0)); };
    context.status = [&](const QString& text) {
        print(text);
        if (++texts == o.liftAfter) liftFileSizeLimit();
    };
    std::unique_ptr<ServiceOutput> service;
    if (o.service) {
        service = std::make_unique<ServiceOutput>(folder, o.liftAfter);
        context.output = service->client();
    }
    print(QStringLiteral("ready"));
    for (long long n = 0; o.blocks == 0 || n < o.blocks * faults::kRowsPerBlock; ++n) {
        const std::string data = faults::rowValue(n);
        const std::string time = faults::rowTime(n);
        analog::SampleTexts sample{data, {}, "mA", time, {}, {}};
        analog::processChannelSample(ch, stores.ChAll, sample, true, context);
        if (service && (n + 1) % faults::kRowsPerBlock == 0) service->keepUp();
    }
    if (service && !service->waitForAll(o.blocks)) {
        std::fprintf(stderr, "not every block was written\n");
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() >= 3 && args[1] == QLatin1String("settings")) return writeSettings(args[2]);
    if (args.size() >= 3 && args[1] == QLatin1String("datalog")) {
        DataLogOptions options;
        for (int i = 3; i < args.size(); ++i) {
            if (args[i] == QLatin1String("--service")) {
                options.service = true;
                continue;
            }
            if (i + 1 >= args.size()) break;
            const long long v = args[++i].toLongLong();
            if (args[i - 1] == QLatin1String("--blocks")) options.blocks = v;
            if (args[i - 1] == QLatin1String("--fsize")) options.fsize = v;
            if (args[i - 1] == QLatin1String("--lift-after")) options.liftAfter = v;
        }
        return writeDataLog(args[2], options);
    }
    std::fprintf(stderr, "usage: fault_writer settings FILE | datalog FOLDER [options]\n");
    return 2;
}
