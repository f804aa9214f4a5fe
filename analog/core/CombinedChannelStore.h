#pragma once

#include <QString>
#include <array>
#include <cstdint>
#include <string_view>

#include "analog/core/Cell.h"
#include "analog/core/ValueHistory.h"
#include "platform/HistoryRing.h"

namespace analog {

// What the "All" view shows of both inputs ("ChAll"): their samples in arrival order, each
// sample's channel and alert marker (1 for an alert of input 0, 2 of input 1, else 0), and per
// input a line through its own values across the other input's samples. Newest first; an index
// outside a history reads as its initial value.
class CombinedChannelStore {
  public:
    CombinedChannelStore();

    // Every history empty with the initial size.
    void Class_Initialize();
    int getDataSize() const { return samples_.highest(); }
    void updateDataSize(int n);

    // One sample of input `channel` (0 or 1), as the pipeline stores it: the sample, its
    // values on its input's lines and a gap on the other input's.
    void addSample(int channel, const Cell& data, const Cell& scaled, std::string_view time);

    void setChNo(std::int32_t channel) { channels_.shiftIn(channel); }
    std::int32_t getChNo(int i) const { return channels_.contains(i) ? channels_[i] : -1; }
    void setData(const Cell& v) { samples_.shiftData(storedFloat(v)); }
    Cell getData(int i) const { return samples_.data(i); }
    void setScaleData(const Cell& v) { samples_.shiftScaled(storedFloat(v)); }
    Cell getScaleData(int i) const { return samples_.scaled(i); }
    void setTimeStamp(std::string_view text) { samples_.shiftTime(text); }
    QString getTimeStamp(int i) const { return samples_.timeText(i); }
    void setAlert(std::int32_t marker) { alerts_.shiftIn(marker); }
    std::int32_t getAlert(int i) const { return alerts_.contains(i) ? alerts_[i] : 0; }
    int getOldestDataNo() const { return samples_.oldest(); }

    // A row gets its input's values with gaps where the other input's samples came; a new
    // value closes the gap behind it by linear interpolation. Rows other than 0 and 1 are
    // ignored.
    void setDataLine(int row, const Cell& v);
    Cell getDataLine(int row, int i) const;
    void setScaleDataLine(int row, const Cell& v);
    Cell getScaleDataLine(int row, int i) const;

  private:
    ValueHistory samples_;
    platform::HistoryRing<std::int32_t> alerts_;
    platform::HistoryRing<std::int32_t> channels_;
    std::array<platform::HistoryRing<double>, 2> dataLines_;
    std::array<platform::HistoryRing<float>, 2> scaledLines_;
};

}  // namespace analog
