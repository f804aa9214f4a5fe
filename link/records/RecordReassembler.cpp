#include "link/records/RecordReassembler.h"

#include <algorithm>
#include <utility>

namespace unitlink {

RecordReassembler::RecordReassembler(QByteArray terminator, qsizetype tailCap)
    : terminator_(std::move(terminator)), tailCap_(std::max(tailCap, qsizetype(0))) {
    Q_ASSERT(!terminator_.isEmpty());
}

void RecordReassembler::feed(QByteArrayView bytes,
                             const std::function<void(QByteArrayView)>& complete) {
    // Without a tail the bytes are handed on in place; a tail costs one copy.
    QByteArray joined;
    QByteArrayView data = bytes;
    if (!tail_.isEmpty()) {
        joined = std::exchange(tail_, {});
        joined.append(bytes);
        data = joined;
    }
    const qsizetype termSize = terminator_.size();
    if (discarding_) {
        const qsizetype end = data.indexOf(terminator_);
        if (end < 0) {
            // Keep just enough to see a terminator that the next bytes complete.
            tail_ = data.last(std::min(data.size(), termSize - 1)).toByteArray();
            return;
        }
        discarding_ = false;
        data = data.sliced(end + termSize);
    }
    const qsizetype last = data.lastIndexOf(terminator_);
    const qsizetype cut = last < 0 ? 0 : last + termSize;
    const QByteArrayView rest = data.sliced(cut);
    if (rest.size() > tailCap_) {
        discarding_ = true;
        tail_ = rest.last(std::min(rest.size(), termSize - 1)).toByteArray();
    } else {
        tail_ = rest.toByteArray();
    }
    // The tail is settled before the handler runs, so the handler may feed or clear.
    if (cut > 0) complete(data.first(cut));
}

void RecordReassembler::clear() {
    tail_.clear();
    discarding_ = false;
}

}  // namespace unitlink
