#pragma once

#include <QString>

#include "link/CommandSession.h"

namespace monitor {

// How a command session that ended on its own is told: the status line, then a message box
// (`text`, `title`). `status` is empty where only the box tells.
struct SessionFailureReport {
    QString status;
    QString text;
    QString title;
};

// `sectionIP` names the unit the session belonged to.
SessionFailureReport sessionFailureReport(unitlink::SessionFailure failure,
                                          const QString& sectionIP);

}  // namespace monitor
