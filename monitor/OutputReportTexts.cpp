/*
 * Turns the file output service's backlog and finish reports into Japanese status and message
 * texts; each part appears only when its count is above zero.
 */
#include "monitor/OutputReportTexts.h"

#include <QStringList>

namespace monitor {

QString outputBacklogText(const csvout::OutputBacklog& backlog) {
    QStringList parts;
    if (backlog.waiting > 0) {
        parts << QStringLiteral("未出力のログ %1件: %2: %3")
                     .arg(QString::number(backlog.waiting), backlog.folder, backlog.reason);
    }
    if (backlog.moved > 0) {
        parts << QStringLiteral("退避したログ %1件: %2")
                     .arg(QString::number(backlog.moved), backlog.fallbackFolder);
    }
    if (backlog.lost > 0) {
        parts << QStringLiteral("出力できなかったログ %1件").arg(backlog.lost);
    }
    // Example: 2 waiting blocks and 1 moved block give "未出力のログ 2件: folder: reason / 退避したログ 1件:
    // fallback".
    return parts.join(QStringLiteral(" / "));
}

QString lastAttemptText(int pending) {
    return QStringLiteral("未出力のログ %1件を出力しています...").arg(pending);
}

QString finishReportText(const csvout::FinishReport& report) {
    if (report.moved == 0 && report.lost == 0) return {};
    QString text;
    if (report.moved > 0) {
        text =
            QStringLiteral("出力先に書き込めなかったログ %1件を、次のフォルダに保存しました。\n%2")
                .arg(QString::number(report.moved), report.fallbackFolder);
    }
    if (report.lost > 0) {
        // The blank line is added only when a paragraph about moved blocks came first.
        if (!text.isEmpty()) text += QStringLiteral("\n\n");
        text += QStringLiteral("ログ %1件はどこにも保存できませんでした。").arg(report.lost);
    }
    return text;
}

}  // namespace monitor
