#pragma once

#include <QAction>
#include <array>

#include "monitor/core/UserAnswers.h"

namespace monitor {

// The data-count items "10" .. "500" and "ユーザー設定" of a monitor window and the choice
// they show; exactly one item is ticked.
struct DataCountMenu {
    static constexpr int kCustom = 6;

    std::array<QAction*, 6> items{};  // kDataCounts
    QAction* custom = nullptr;
    int index = 3;  // 100; kCustom for the user's own count
    int customCount = 0;

    // The count the chosen item stands for.
    int count() const { return index < kCustom ? kDataCounts[index] : customCount; }
    // Ticks item `i` only (kCustom: the custom item).
    void tick(int i) const {
        for (int k = 0; k < kCustom; ++k) items[k]->setChecked(k == i);
        custom->setChecked(i == kCustom);
    }
    void choose(int i) {
        index = i;
        tick(i);
    }
    void chooseCustom(int count) {
        index = kCustom;
        customCount = count;
        tick(kCustom);
    }
};

}  // namespace monitor
