#pragma once

#include <QByteArray>
#include <QString>
#include <cmath>
#include <cstdint>
#include <string_view>

#include "analog/core/Cell.h"

namespace analog {

// The latest-sample fields of one channel: the unit, the extremes of the data and scaled values,
// and the level values.
class ChannelLatest {
  public:
    // The unit and the data extremes are forgotten; the scaled extremes and levels stay.
    void reset();

    const QString& unit() const { return unit_; }
    const QByteArray& unitBytes() const { return unitBytes_; }
    // The unit's CP932 bytes; decoded only when they change.
    void setUnit(std::string_view cp932);

    Cell dataMax() const { return cellOf(dataMax_); }
    Cell dataMin() const { return cellOf(dataMin_); }
    // Empty cells take no part in the extremes: they come only from damaged texts.
    void updateDataMax(const Cell& v) {
        if (v && (std::isnan(dataMax_) || static_cast<float>(*v) > dataMax_)) {
            dataMax_ = static_cast<float>(*v);
        }
    }
    void updateDataMin(const Cell& v) {
        if (v && (std::isnan(dataMin_) || static_cast<float>(*v) < dataMin_)) {
            dataMin_ = static_cast<float>(*v);
        }
    }

    // Whole numbers, halves to even, held within the int32 range.
    float scaledMax() const { return static_cast<float>(scaledMax_); }
    float scaledMin() const { return static_cast<float>(scaledMin_); }
    void updateScaledMax(float v) {
        if (v > static_cast<float>(scaledMax_)) scaledMax_ = rounded(v);
    }
    void updateScaledMin(float v) {
        if (v < static_cast<float>(scaledMin_)) scaledMin_ = rounded(v);
    }

    float level() const { return level_; }
    void setLevel(float v) { level_ = v; }
    float levelScaled() const { return levelScaled_; }
    void setLevelScaled(float v) { levelScaled_ = v; }

  private:
    static std::int32_t rounded(float v);

    QString unit_;
    QByteArray unitBytes_;
    float dataMax_ = kEmptyFloat;
    float dataMin_ = kEmptyFloat;
    std::int32_t scaledMax_ = 0;
    std::int32_t scaledMin_ = 0;
    float level_ = 0.0f;
    float levelScaled_ = 0.0f;
};

}  // namespace analog
