#pragma once

#include <QString>
#include <array>

#include "analog/core/ChannelKinds.h"
#include "analog/core/DataKind.h"

namespace analog {

// The data-logging settings of one channel: the switch, which values are logged and where, by
// the value kinds of the logging dialog (data, scaled, average of data, average of scaled).
class ChannelLogSettings {
  public:
    bool on() const { return on_; }
    void setOn(bool on) { on_ = on; }
    bool logs(DataKind kind) const { return logs_[index(kind)]; }
    void setLogs(DataKind kind, bool on) { logs_[index(kind)] = on; }
    const QString& folder(DataKind kind) const { return folders_[index(kind)]; }
    void setFolder(DataKind kind, const QString& dir) { folders_[index(kind)] = dir; }
    // The folder of a log's files.
    const QString& folder(LogKind kind) const;
    // Kept only to be shown; the row count is the log buffer's.
    const QString& sizeText() const { return sizeText_; }
    void setSizeText(const QString& text) { sizeText_ = text; }

    // The average logs follow the value's own switch or the average switch, so ticking only
    // an average kind in the logging dialog logs that average.
    bool logsAverageOfData() const { return logs(DataKind::Data) || logs(DataKind::AvgData); }
    bool logsAverageOfScaled() const {
        return logs(DataKind::ScaleData) || logs(DataKind::AvgScaleData);
    }

  private:
    static constexpr std::size_t index(DataKind kind) { return static_cast<std::size_t>(kind); }

    bool on_ = false;
    std::array<bool, kDataKindCount> logs_{};
    std::array<QString, kDataKindCount> folders_;
    QString sizeText_;
};

}  // namespace analog
