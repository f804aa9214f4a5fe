/*
 * Maps each of the six log kinds to one of the four dialog folders: the simple and moving averages
 * of data share the average-of-data folder, and both averages of scaled values share the
 * average-of-scaled folder.
 */
#include "analog/core/ChannelLogSettings.h"

namespace analog {

const QString& ChannelLogSettings::folder(LogKind kind) const {
    switch (kind) {
        case LogKind::Data:
            return folder(DataKind::Data);
        case LogKind::ScaleData:
            return folder(DataKind::ScaleData);
        case LogKind::NmlAvgData:
        case LogKind::SmthAvgData:
            return folder(DataKind::AvgData);
        case LogKind::NmlAvgScaleData:
        case LogKind::SmthAvgScaleData:
            break;
    }
    return folder(DataKind::AvgScaleData);
}

}  // namespace analog
