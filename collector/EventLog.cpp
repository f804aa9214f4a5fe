/*
 * Builds one timestamped line per event and folds any line breaks into separators, so each event
 * stays one line; each write is flushed at once.
 */
#include "collector/EventLog.h"

#include <QDateTime>
#include <cstdio>

namespace collector {

void logEvent(const QString& who, const QString& text) {
    QString line = QDateTime::currentDateTime().toString(Qt::ISODate) + u' ' + who + u' ' + text;
    // Pairs are replaced before lone line feeds, so a "\r\n" break becomes one separator rather
    // than two.
    line.replace(QStringLiteral("\r\n"), QStringLiteral(" / "));
    line.replace(u'\n', QStringLiteral(" / "));
    line += u'\n';
    const QByteArray bytes = line.toUtf8();
    std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stderr);
    std::fflush(stderr);
}

}  // namespace collector
