#pragma once

#include <QByteArray>
#include <QStringList>

#include "platform/Cp932.h"

namespace e2etest {

// A data-log file as the program writes it, analog or counter: the six header lines of the
// channel (input), the kind ("データ値", "実績", "実績と目標値", …) and its columns, then the
// rows; CP932, CR LF.
inline QByteArray dataLogFile(int channel, const QString& kind, const QString& columns,
                              const QStringList& rows) {
    const QString ch = QString::number(channel);
    QStringList lines = {QStringLiteral("Korvexデータグラフ化ツール / データログ情報"),
                         "Channel:" + ch + QStringLiteral(" ストリーミングデータ・データログ出力"),
                         QStringLiteral("入力") + ch + QStringLiteral("のデータログを出力しました"),
                         QString(),
                         QStringLiteral("出力データ:") + kind,
                         QStringLiteral("時刻,") + columns};
    lines += rows;
    return platform::toCp932(lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
}

}  // namespace e2etest
