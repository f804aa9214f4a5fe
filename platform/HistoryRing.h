#pragma once

#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

namespace platform {

// A newest-first history of highest index n (n + 1 entries). Shifting a value in moves the
// origin instead of the entries, so a shift costs the same whatever the size.
template <typename T>
class HistoryRing {
  public:
    HistoryRing() { reset(0, T()); }

    // All entries become `fill`.
    void reset(int highest, const T& fill) {
        slots_.assign(static_cast<std::size_t>(std::max(highest, 0)) + 1, fill);
        head_ = 0;
    }

    // Keeps entries 0..min(old, new highest); new entries are `fill`.
    void resize(int highest, const T& fill) {
        std::vector<T> next(static_cast<std::size_t>(std::max(highest, 0)) + 1, fill);
        const std::size_t keep = std::min(next.size(), slots_.size());
        for (std::size_t i = 0; i < keep; ++i) next[i] = std::move(slotAt(i));
        slots_ = std::move(next);
        head_ = 0;
    }

    int highest() const { return static_cast<int>(slots_.size()) - 1; }
    bool contains(int i) const { return i >= 0 && i <= highest(); }

    // Drops the entry at the highest index and returns entry 0, to be overwritten in place
    // (texts keep their capacity, so steady-state shifts do not allocate).
    T& shiftInPlace() {
        head_ = (head_ == 0 ? slots_.size() : head_) - 1;
        return slots_[head_];
    }
    void shiftIn(const T& value) { shiftInPlace() = value; }

    // i must be within 0..highest().
    const T& operator[](int i) const { return slotAt(static_cast<std::size_t>(i)); }
    T& operator[](int i) { return slotAt(static_cast<std::size_t>(i)); }

  private:
    T& slotAt(std::size_t i) {
        std::size_t p = head_ + i;
        if (p >= slots_.size()) p -= slots_.size();
        return slots_[p];
    }
    const T& slotAt(std::size_t i) const {
        std::size_t p = head_ + i;
        if (p >= slots_.size()) p -= slots_.size();
        return slots_[p];
    }

    std::vector<T> slots_;
    std::size_t head_ = 0;
};

}  // namespace platform
