#include "analog/ui/PanelTexts.h"

#include "platform/NumberText.h"

namespace analog {

QString panelNumber(const Cell& value) {
    if (!value) return {};
    return QString::fromLatin1(platform::formatCsvNumber(static_cast<float>(*value)));
}

QString panelAverage(const Cell& value) {
    if (!value) return {};
    return QString::number(static_cast<double>(static_cast<float>(*value)), 'f', 4);
}

QString formatBigView(const QString& text) {
    constexpr int kWidth = 7;
    if (text.size() <= kWidth || !platform::typedNumber(text)) return text;
    // Cutting an exponent form would show another number, and keeping the old text for a whole
    // number would show a stale one: both are shown whole.
    if (text.contains(u'E') || text.contains(u'e')) return text;
    const qsizetype point = text.indexOf(u'.');
    if (point < 0) return text;
    if (point + 1 < kWidth) return text.left(kWidth);
    return text.left(point);  // the number truncated toward zero
}

}  // namespace analog
