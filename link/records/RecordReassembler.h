#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <functional>

namespace unitlink {

// Rebuilds records that a byte stream cut at arbitrary places: hands on only complete text,
// up to and including the last terminator seen, and keeps the unfinished tail for the next
// bytes. A tail longer than the cap is garbage (a peer that never ends its record): it is
// dropped, and so is everything up to and including the next terminator.
class RecordReassembler {
  public:
    static constexpr qsizetype kDefaultTailCap = qsizetype(1) << 20;

    explicit RecordReassembler(QByteArray terminator, qsizetype tailCap = kDefaultTailCap);

    // Calls `complete` at most once, with whole records only. The view is valid during the call.
    void feed(QByteArrayView bytes, const std::function<void(QByteArrayView)>& complete);

    // Forgets the tail, e.g. when a new connection starts a fresh stream.
    void clear();

    qsizetype tailSize() const { return tail_.size(); }
    const QByteArray& terminator() const { return terminator_; }

  private:
    QByteArray terminator_;
    qsizetype tailCap_;
    QByteArray tail_;
    bool discarding_ = false;
};

}  // namespace unitlink
