/*
 * Queues label texts and sets them together when a 16 ms single-shot timer fires. setText records
 * or replaces one pending entry per label and starts the timer if it is idle. flush empties the
 * queue and applies each entry, while setTextNow bypasses the queue. apply emits textChanged only
 * when the shown text really changes.
 */
#include "monitor/LabelUpdater.h"

#include <QLabel>
#include <algorithm>

#include "platform/widgets/PlainLabel.h"

namespace monitor {

LabelUpdater::LabelUpdater(QObject* parent) : QObject(parent) {
    setObjectName(QStringLiteral("LabelUpdater"));
    // Single shot: the timer is started by the first queued text of a frame, so a steady stream is
    // flushed once per interval.
    frame_.setSingleShot(true);
    frame_.setInterval(kFrameInterval);
    connect(&frame_, &QTimer::timeout, this, &LabelUpdater::flush);
}

std::vector<LabelUpdater::Pending>::iterator LabelUpdater::find(const QLabel* label) {
    return std::find_if(pending_.begin(), pending_.end(),
                        [label](const Pending& p) { return p.label == label; });
}

void LabelUpdater::setText(QLabel* label, const QString& text) {
    const auto waiting = find(label);
    if (waiting != pending_.end()) {
        // Back to what the label shows: nothing left to set.
        if (label->text() == text) {
            pending_.erase(waiting);
        } else {
            waiting->text = text;
        }
        return;
    }
    if (label->text() == text) return;
    pending_.push_back({label, text});
    // The timer is not restarted while it runs, so a continuing burst cannot keep pushing the
    // flush back.
    if (!frame_.isActive()) frame_.start();
}

void LabelUpdater::setTextNow(QLabel* label, const QString& text) {
    const auto waiting = find(label);
    if (waiting != pending_.end()) pending_.erase(waiting);
    apply(label, text);
}

QString LabelUpdater::text(const QLabel* label) const {
    for (const Pending& p : pending_) {
        if (p.label == label) return p.text;
    }
    return label->text();
}

void LabelUpdater::flush() {
    frame_.stop();
    std::vector<Pending> due;
    // The queue is swapped out first, so a setText made by a textChanged handler during this loop
    // is queued for the next frame instead of changing the vector being walked.
    due.swap(pending_);
    for (const Pending& p : due) {
        if (p.label) apply(p.label, p.text);  // a label may have gone with its window
    }
}

void LabelUpdater::apply(QLabel* label, const QString& text) {
    if (label->text() == text) return;
    platform::setLabelText(label, text);
    emit textChanged(label);
}

}  // namespace monitor
