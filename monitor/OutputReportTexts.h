#pragma once

#include <QString>

#include "csvout/FileOutputService.h"

namespace monitor {

// The status line's lasting note on files not written where they belong: waiting blocks with
// their folder and reason, blocks put into the fallback folder, blocks lost. Empty when all is
// written.
QString outputBacklogText(const csvout::OutputBacklog& backlog);

// Shown in the status line while a disconnect or close gives the waiting blocks a last attempt.
QString lastAttemptText(int pending);

// The one message after a disconnect, a close or the program's end that could not write every
// block into its own folder. Empty when everything was written.
QString finishReportText(const csvout::FinishReport& report);
inline const QString kFinishReportTitle = QStringLiteral("ログの出力");

}  // namespace monitor
