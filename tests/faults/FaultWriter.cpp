// A writer for the fault tests, run as a child process so a test can kill it mid-write or give
// it a small file-size limit (writes then fail as on a full disk).
//   fault_writer settings FILE
//       changes one key of FILE over and over, its value alternating between two long texts
//   fault_writer datalog FOLDER [--blocks N] [--fsize BYTES] [--lift-after K]
//       logs channel 0 through the sample pipeline into FOLDER, one file per block of
//       kRowsPerBlock samples, N blocks (0: without end), and prints every status text;
//       --fsize limits files to BYTES (SIGXFSZ ignored), --lift-after lifts it after K texts
#include <sys/resource.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QStringList>
#include <csignal>
#include <cstdio>
#include <string>

#include "analog/core/AnalogStores.h"
#include "analog/core/SamplePipeline.h"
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

int writeDataLog(const QString& folder, long long blocks, long long fsize, long long liftAfter) {
    analog::AnalogStores stores;
    analog::KorvexChannelClass& ch = stores.Ch0;
    ch.setCheck_Log(1);
    ch.setCheck_LogDataType_Data(1);
    ch.setText_LogOutputDir_Data(folder.endsWith('/') ? folder : folder + '/');
    ch.setText_LogDataSize(QString::number(faults::kRowsPerBlock));
    ch.updateLogDataSize(faults::kRowsPerBlock);

    if (fsize > 0) {
        std::signal(SIGXFSZ, SIG_IGN);
        if (!limitFileSize(static_cast<rlim_t>(fsize))) {
            std::fprintf(stderr, "cannot limit the file size\n");
            return 1;
        }
    }
    long long texts = 0;
    csvout::OutputContext context;
    context.clock = [] { return QDateTime(QDate(2024, 5, 6), QTime(10, 0, 0)); };
    context.status = [&](const QString& text) {
        std::printf("%s\n", text.toUtf8().constData());
        std::fflush(stdout);
        if (++texts == liftAfter) liftFileSizeLimit();
    };
    std::printf("ready\n");
    std::fflush(stdout);
    for (long long n = 0; blocks == 0 || n < blocks * faults::kRowsPerBlock; ++n) {
        const int row = static_cast<int>(n % faults::kRowsPerBlock);
        const std::string data = faults::rowValue(row);
        const std::string time = faults::rowTime(row);
        analog::SampleTexts texts{data, {}, "mA", time, {}, {}};
        analog::processChannelSample(ch, stores.ChAll, texts, true, context);
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() >= 3 && args[1] == QLatin1String("settings")) return writeSettings(args[2]);
    if (args.size() >= 3 && args[1] == QLatin1String("datalog")) {
        long long blocks = 0;
        long long fsize = 0;
        long long liftAfter = -1;
        for (int i = 3; i + 1 < args.size(); i += 2) {
            const long long v = args[i + 1].toLongLong();
            if (args[i] == QLatin1String("--blocks")) blocks = v;
            if (args[i] == QLatin1String("--fsize")) fsize = v;
            if (args[i] == QLatin1String("--lift-after")) liftAfter = v;
        }
        return writeDataLog(args[2], blocks, fsize, liftAfter);
    }
    std::fprintf(stderr, "usage: fault_writer settings FILE | datalog FOLDER [options]\n");
    return 2;
}
