/*
 * Flushes the partial CSV files of both channels on demand: alert files or data-log files, chosen
 * by the type text. Every file is attempted even after one fails.
 */
#include "analog/core/ForcedOutput.h"

#include <optional>

#include "analog/core/AlertCsvFile.h"
#include "analog/core/DataLogFile.h"

namespace analog {

platform::Status ForcedOutputCSVFileUnderConstruction(AnalogStores& stores, const QString& csvType,
                                                      bool isLogging,
                                                      const csvout::OutputContext& context) {
    std::optional<platform::Status> firstFailure;
    // keep stores only the first failed status; later failures and all successes are dropped, so
    // one bad folder does not stop the rest.
    const auto keep = [&firstFailure](platform::Status status) {
        if (!status.ok() && !firstFailure) firstFailure = std::move(status);
    };
    KorvexChannelClass* const channels[] = {&stores.Ch0, &stores.Ch1};
    if (csvType == QLatin1String("Alert")) {
        for (KorvexChannelClass* c : channels) {
            // A count-up of -1 is skipped, and no alert file is written for that channel.
            if (c->getAlertCntUp() != -1) {
                keep(writeAlertCSVFile(*c, c->getCSVWhichLimit(), context));
            }
        }
    } else if (csvType == QLatin1String("Datalog") && isLogging) {
        for (KorvexChannelClass* c : channels) {
            for (const LogKind kind : kLogKinds) keep(writeDataLogCSVFile(*c, kind, context));
        }
    }
    // With no failure recorded, or no file attempted, the result is success.
    return firstFailure.value_or(platform::Status::success());
}

}  // namespace analog
