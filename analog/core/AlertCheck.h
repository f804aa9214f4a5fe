#pragma once

#include <QString>

#include "analog/core/CombinedChannelStore.h"
#include "analog/core/KorvexChannelClass.h"
#include "csvout/OutputContext.h"
#include "platform/Status.h"

namespace analog {

inline const QString kUpperLimitText = QStringLiteral("上限しきい値");
inline const QString kLowerLimitText = QStringLiteral("下限しきい値");

// Tests one value of `channel` (Ch0 or Ch1) against its thresholds, keeps the markers of the
// channel and of the combined store `all`, and runs the alert window, writing the alert file
// when enough values have followed the alert. A NaN value is unknown: it trips nothing.
void checkAlertThresholds(KorvexChannelClass& channel, CombinedChannelStore& all, AlertKind kind,
                          float value, float scaledValue, const csvout::OutputContext& context);

}  // namespace analog
