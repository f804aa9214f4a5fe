#pragma once

#include <QLabel>
#include <algorithm>

namespace platform {

// A wrapping label asks for little width, so a dialog would break a short sentence in two;
// this asks for its one-line width, up to `widest`, and wraps only beyond it.
inline void fitWrappedLabel(QLabel* label, int widest) {
    label->setWordWrap(true);
    label->setMinimumWidth(
        std::min(label->fontMetrics().horizontalAdvance(label->text()) + 8, widest));
}

}  // namespace platform
