// The search window during the first phase of a full search, when 4,096 distinct units answer
// (anyone on the network can send that many). The answers come through the fake search socket
// in batches, as the kernel's receive buffer hands them over; each one is listed and
// acknowledged with a notice. The last line printed is
// "search answers=4096 window_thread_s=<cpu seconds>": the CPU time of the window's thread from
// the first answer until all the window does for them (rows, columns, notices, repaints) is
// done, median of the runs.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QEvent>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <cstdio>
#include <ctime>
#include <vector>

#include "bench/WindowBenchSupport.h"
#include "discovery/ui/Form_SearchedUnits.h"
#include "settings/IniFileMdl.h"
#include "tests/discovery/FakeDatagrams.h"

namespace {

constexpr int kAnswers = 4096;
constexpr int kBatch = 128;  // datagrams one read of the socket finds waiting

std::vector<double> threadSeconds;

double threadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

// 127.1.x.y: distinct addresses, distinct hardware addresses, names of full length.
QByteArray answerNumber(int i) {
    const QByteArray address =
        QStringLiteral("127.1.%1.%2").arg(i / 250).arg(i % 250 + 2).toLatin1();
    const QByteArray mac = QByteArray::number(0x020000000000LL + i, 16).rightJustified(12, '0');
    return discoverytest::unitAnswer(address.constData(), "BENCH-UNIT-" + QByteArray::number(i),
                                     "02010014", mac.constData());
}

void BM_SearchAnswers(benchmark::State& state) {
    windowbench::BenchEnvironment environment;
    settings::writePrivateProfileString(QStringLiteral("NETWORK"),
                                        QStringLiteral("SearchBroadcastAddress"),
                                        QStringLiteral("127.255.255.255"), settings::iniFilePath());
    std::vector<QByteArray> answers;
    for (int i = 0; i < kAnswers; ++i) answers.push_back(answerNumber(i));

    for (auto _ : state) {
        windowbench::BenchPrompt prompt;
        discoverytest::FakeNetwork network;
        discovery::SearchWindowServices services;
        services.prompt = &prompt;
        services.sockets = network.factory();
        auto window = std::make_unique<discovery::Form_SearchedUnits>(
            discovery::SearchWindowMode::FromStart, nullptr, services);
        window->show();
        // The opening simple search ends at once; the full search's first phase outlasts the
        // slowest run, so every answer is acknowledged.
        window->findChild<QTimer*>(QStringLiteral("Timer_Search1"))->setInterval(1);
        auto* search2 = window->findChild<QPushButton*>(QStringLiteral("Command_Search2"));
        if (!QTest::qWaitFor([&] { return search2->isEnabled(); }, 10000)) {
            state.SkipWithError("the opening search did not end");
            return;
        }
        window->findChild<QTimer*>(QStringLiteral("Timer_SearchLevel1"))->setInterval(3600000);
        search2->click();
        QCoreApplication::processEvents();

        const double before = threadCpuSeconds();
        for (int i = 0; i < kAnswers; ++i) {
            network.search()->deliver(answers[static_cast<std::size_t>(i)]);
            if ((i + 1) % kBatch == 0) QCoreApplication::processEvents();
        }
        // Whatever the window left for later (fitting the columns, repainting) runs now.
        QTest::qWait(300);
        const double seconds = threadCpuSeconds() - before;

        auto* list = window->findChild<QTreeWidget*>(QStringLiteral("ListView1"));
        if (list->topLevelItemCount() != kAnswers || network.notice()->sent.size() != kAnswers ||
            prompt.messages != 0) {
            state.SkipWithError("not every answer was listed and acknowledged");
            return;
        }
        threadSeconds.push_back(seconds);
        state.counters["window_thread_s"] = seconds;
        window.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}
BENCHMARK(BM_SearchAnswers)
    ->Iterations(windowbench::kRuns)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    return windowbench::runOffscreen(argc, argv, [] {
        std::printf("search answers=%d window_thread_s=%.3f\n", kAnswers,
                    windowbench::median(threadSeconds));
    });
}
