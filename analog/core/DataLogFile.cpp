/*
 * Turns one channel's collected data-log rows of one kind into CSV bytes and hands them out as one
 * file. writeDataLogCSVFile names the file from the context's clock, the kind's text and the
 * channel number, builds the bytes with dataLogCsvContent, clears the kind's row count and then
 * passes the block to the context's write. logKindText supplies the kind's words for both the
 * header and the file name.
 */
#include "analog/core/DataLogFile.h"

#include "csvout/CsvFileOutput.h"
#include "platform/NumberText.h"
#include "platform/ShortText.h"

namespace analog {

// SmthAvgScaleData, and any value outside the listed cases, falls through to the final return.
QString logKindText(LogKind kind) {
    switch (kind) {
        case LogKind::Data:
            return QStringLiteral("データ値");
        case LogKind::ScaleData:
            return QStringLiteral("スケール変換値");
        case LogKind::NmlAvgData:
            return QStringLiteral("単純平均データ値");
        case LogKind::NmlAvgScaleData:
            return QStringLiteral("単純平均スケール変換値");
        case LogKind::SmthAvgData:
            return QStringLiteral("移動平均データ値");
        case LogKind::SmthAvgScaleData:
            break;
    }
    return QStringLiteral("移動平均スケール変換値");
}

QByteArray dataLogCsvContent(const KorvexChannelClass& channel, LogKind kind) {
    const int ch = channel.channelNumber();
    QByteArray out = csvout::dataLogHeader(ch, logKindText(kind), channel.getUnit());
    const int rows = channel.logPoint(kind);
    // Rows are written straight into the buffer: a block can hold many thousand rows.
    qsizetype capacity = out.size();
    for (int i = 0; i < rows; ++i) {
        capacity += static_cast<qsizetype>(channel.logTime(kind, i).size()) +
                    platform::kCsvNumberMaxChars + 3;
    }
    qsizetype used = out.size();
    out.resize(capacity);
    char* p = out.data() + used;
    for (int i = 0; i < rows; ++i) {
        const std::string_view time = channel.logTime(kind, i);
        p = platform::writeText(p, time);
        *p++ = ',';
        // An empty cell leaves the field blank, so the row still reads as the time followed by a
        // bare comma.
        if (const Cell value = channel.logValue(kind, i)) {
            p = platform::writeCsvNumber(p, static_cast<float>(*value));
        }
        *p++ = '\r';
        *p++ = '\n';
    }
    // The real length is usually shorter than the reserve, so the unused tail is cut off.
    used = p - out.data();
    out.truncate(used);
    return out;
}

platform::Status writeDataLogCSVFile(KorvexChannelClass& channel, LogKind kind,
                                     const csvout::OutputContext& context) {
    // An empty kind writes no file and reports success.
    if (channel.logPoint(kind) == 0) return platform::Status::success();
    const QString baseName = csvout::creationStamp(context.now()) + QStringLiteral("ログ_") +
                             logKindText(kind) + QStringLiteral("_入力") +
                             QString::number(channel.channelNumber());
    csvout::CsvBlock block{channel.logFolder(kind), baseName, dataLogCsvContent(channel, kind)};
    // The count drops to zero once the bytes sit in the block and before the write, so the rows
    // leave the channel whatever the write returns.
    channel.setLogPoint(kind, 0);
    return context.write(std::move(block));
}

}  // namespace analog
