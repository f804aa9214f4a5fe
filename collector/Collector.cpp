/*
 * Builds one UnitRunner per configured unit, starts them all, and on stop() lets two paths race:
 * either every runner reports stopped, or a kStopWait timer fires and closes the sessions still
 * open. Both paths end in finish(). finish() sends pending file output through the shared
 * FileOutputService, waits for retired publishers, and emits finished() with whether everything
 * ended cleanly. stopping_ makes stopped signals before stop() do nothing, and finished_ lets
 * finish() run once.
 */
#include "collector/Collector.h"

#include <QTimer>

#include "collector/EventLog.h"
#include "csvout/FileOutputService.h"
#include "monitor/core/UnitPublisher.h"

namespace collector {

Collector::Collector(const CollectorConfig& config, const std::optional<Credentials>& credentials,
                     QObject* parent)
    : QObject(parent) {
    for (const CollectorUnit& unit : config.units) {
        const QString address = monitor::joinAddress(unit.address);
        std::optional<QString> root;
        // The root password is looked up by the joined address; without a credentials file it
        // stays nullopt.
        if (credentials) root = credentials->rootPassword(address);
        units_.push_back(std::make_unique<UnitRunner>(unit, root));
        // Each runner's stopped signal checks again whether all units are done.
        connect(units_.back().get(), &UnitRunner::stopped, this, &Collector::unitStopped);
    }
}

Collector::~Collector() = default;

void Collector::start() {
    for (const auto& unit : units_) unit->start();
}

void Collector::stop() {
    // A second stop() returns here, so the timer is armed only once.
    if (stopping_) return;
    stopping_ = true;
    logEvent(QStringLiteral("collector"), QStringLiteral("終了します"));
    QTimer::singleShot(kStopWait, this, [this] {
        logEvent(QStringLiteral("collector"),
                 QStringLiteral("切断を待ちきれなかったユニットがあります"));
        for (const auto& unit : units_) {
            if (!unit->isStopped()) unit->session().closeSession();
        }
        finish(false);
    });
    for (const auto& unit : units_) unit->stop();
    // Called directly so that a collector with no units, or whose units had already stopped,
    // finishes without waiting for a signal.
    unitStopped();
}

void Collector::unitStopped() {
    if (!stopping_) return;
    for (const auto& unit : units_) {
        if (!unit->isStopped()) return;
    }
    finish(true);
}

void Collector::finish(bool clean) {
    // Both the last unitStopped() and the timer reach here; the flag keeps the flush and the
    // signal to one run.
    if (finished_) return;
    finished_ = true;
    // Whatever still waits for a slow folder goes to the fallback folder now, as when the
    // program's last window closes.
    const csvout::FinishReport left =
        csvout::FileOutputService::shared().finishAll(monitor::UnitSession::kOutputLastAttempt);
    // Any file moved to the fallback folder or lost turns the finish unclean, even if every unit
    // disconnected in time.
    if (left.moved > 0 || left.lost > 0) {
        logEvent(QStringLiteral("collector"),
                 QStringLiteral("書き込めなかったファイルがあります（%1 に退避 %2件、失敗 %3件）")
                     .arg(left.fallbackFolder)
                     .arg(left.moved)
                     .arg(left.lost));
        clean = false;
    }
    // A publisher wait that runs out is only logged and does not change clean.
    if (!monitor::UnitPublisher::waitRetired(monitor::UnitPublisher::kFinishWait)) {
        logEvent(QStringLiteral("collector"),
                 QStringLiteral("MQTT ブローカーに送りきれなかったメッセージがあります"));
    }
    emit finished(clean);
}

}  // namespace collector
