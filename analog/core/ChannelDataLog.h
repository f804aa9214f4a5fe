#pragma once

#include <QString>
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "analog/core/Cell.h"
#include "analog/core/ChannelKinds.h"
#include "platform/ShortText.h"

namespace analog {

// The data-log blocks of one channel: per log kind the rows of the file being filled (highest
// index = rows per file) and the next row to fill. A full block overwrites its last row until it
// is written.
class ChannelDataLog {
  public:
    // Every block empty with highest index n, filling from row 0.
    void resize(int n);
    // Every block fills from row 0 again; the rows stay until overwritten.
    void rewind();

    int highest() const { return static_cast<int>(blocks_[0].values.size()) - 1; }

    void add(LogKind kind, std::string_view time, float stored) {
        Block& block = blocks_[indexOf(kind)];
        const int last = static_cast<int>(block.values.size()) - 1;
        if (block.point < 0 || block.point > last) return;
        const auto p = static_cast<std::size_t>(block.point);
        block.values[p] = stored;
        platform::assignText(block.times[p], time);
        if (block.point < last) ++block.point;
    }

    // Inline: the file writer reads every row of a block.
    Cell value(LogKind kind, int i) const {
        const Block& block = blocks_[indexOf(kind)];
        if (i < 0 || i >= static_cast<int>(block.values.size())) return {};
        return cellOf(block.values[static_cast<std::size_t>(i)]);
    }
    std::string_view time(LogKind kind, int i) const {
        const Block& block = blocks_[indexOf(kind)];
        if (i < 0 || i >= static_cast<int>(block.times.size())) return {};
        return block.times[static_cast<std::size_t>(i)];
    }
    QString timeText(LogKind kind, int i) const;
    int point(LogKind kind) const { return blocks_[indexOf(kind)].point; }
    // Held within the block.
    void setPoint(LogKind kind, int p);

  private:
    struct Block {
        std::vector<float> values;
        std::vector<std::string> times;
        int point = 0;
    };
    std::array<Block, 6> blocks_;
};

}  // namespace analog
