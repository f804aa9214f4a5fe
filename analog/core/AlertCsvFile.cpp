/*
 * Builds and writes the alert CSV file. alertFileKind chooses which window the file reports: raw
 * samples, or the simple or moving average. alertCsvContent turns that window into CP932 text with
 * CR LF line ends: header lines, the alert value at index AlertCntUp, and, for data types 0 and 1,
 * every value from oldest to newest. writeAlertCSVFile names the file from the creation stamp, the
 * channel and the alert's time, hands it to the output context, and closes the alert window.
 */
#include "analog/core/AlertCsvFile.h"

#include <QStringList>

#include "analog/core/AlertCheck.h"
#include "csvout/CsvFileOutput.h"
#include "platform/Cp932.h"
#include "platform/NumberText.h"

namespace analog {
namespace {

// The five phrases that differ between kinds: the opener of the threshold line, the two
// alert-value labels and the two output-data headings.
struct KindWords {
    const char16_t* thresholdWord;
    const char16_t* labelData;
    const char16_t* labelScale;
    const char16_t* outputData;
    const char16_t* outputScale;
};

// RawData, and any value outside the switch, falls through to the plain wording after it.
KindWords wordsOf(AlertKind kind) {
    switch (kind) {
        case AlertKind::NmlAvg:
            return {u"(単純平均", u"アラート値(単純平均データ値)=",
                    u"アラート値(単純平均スケール変換値)=", u"出力データ:単純平均データ値",
                    u"出力データ:単純平均スケール変換値"};
        case AlertKind::SmthAvg:
            return {u"(移動平均", u"アラート値(移動平均データ値)=",
                    u"アラート値(移動平均スケール変換値)=", u"出力データ:移動平均データ値",
                    u"出力データ:移動平均スケール変換値"};
        case AlertKind::RawData:
            break;
    }
    return {u"(", u"アラート値(データ値)=", u"アラート値(スケール変換値)=", u"出力データ:データ値",
            u"出力データ:スケール変換値"};
}

void appendText(QByteArray& out, const QString& text) {
    out += platform::toCp932(text);
}
void appendBytes(QByteArray& out, std::string_view bytes) {
    out.append(bytes.data(), static_cast<qsizetype>(bytes.size()));
}
void appendCell(QByteArray& out, const Cell& cell) {
    // An empty cell writes nothing, so the field after the comma stays blank.
    if (cell) platform::appendCsvNumber(out, static_cast<float>(*cell));
}
void endLine(QByteArray& out) {
    out += "\r\n";
}

QString channelLabel(const KorvexChannelClass& channel) {
    return channel.channelNumber() == 0 ? QStringLiteral("入力0") : QStringLiteral("入力1");
}

QString decode(std::string_view bytes) {
    return platform::fromCp932(QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())));
}

}  // namespace

AlertKind alertFileKind(const KorvexChannelClass& channel) {
    if (!channel.getDoUseAvg4Alert()) return AlertKind::RawData;
    // Once averages are used for alerts, any value of getCheckNmlAvg other than 1 selects the
    // moving average.
    return channel.getCheckNmlAvg() == 1 ? AlertKind::NmlAvg : AlertKind::SmthAvg;
}

QByteArray alertCsvContent(const KorvexChannelClass& channel, const QString& whichLimit) {
    const int t = channel.getCsvDataType();
    // Any limit text other than kUpperLimitText is treated as the lower limit.
    const bool upper = whichLimit == kUpperLimitText;
    const float limit = upper ? channel.getUpLimitVal() : channel.getLowLimitVal();
    const bool testsData = upper ? channel.upLimitTestsData() : channel.lowLimitTestsData();
    const QString valueWord =
        testsData ? QStringLiteral("データ値") : QStringLiteral("スケール変換値");
    const QString chLabel = channelLabel(channel);
    const AlertKind kind = alertFileKind(channel);
    const KindWords words = wordsOf(kind);
    // Index 0 of a window is its newest value, and the counter has grown by one for each sample
    // since the alert. So k is where the alert value now sits.
    const int k = channel.getAlertCntUp();
    const std::string_view timeK = channel.alertWindowTime(kind, k);

    QByteArray out;
    appendText(out, QStringLiteral("Korvexデータグラフ化ツール / アラート情報"));
    endLine(out);
    appendText(out, QStringLiteral("Channel:%1 ストリーミングデータ・アラート値検出")
                        .arg(channel.channelNumber()));
    endLine(out);
    appendText(out, chLabel + QStringLiteral("が") + whichLimit + QStringLiteral("を超えました"));
    endLine(out);
    appendText(out, whichLimit + QStringLiteral("="));
    platform::appendCsvNumber(out, limit);
    appendText(out, QString::fromUtf16(words.thresholdWord) + valueWord + QStringLiteral(")"));
    endLine(out);
    appendText(out, QString::fromUtf16(words.labelData));
    appendBytes(out, timeK);
    out += ',';
    appendCell(out, channel.alertWindowData(kind, k));
    endLine(out);
    appendText(out, QString::fromUtf16(words.labelScale));
    appendBytes(out, timeK);
    out += ',';
    appendCell(out, channel.alertWindowScaleData(kind, k));
    endLine(out);
    endLine(out);
    // Data type 0 lists data values and 1 lists scaled values. Any other type gives only the
    // header and the time/unit line, with no rows.
    if (t == 0 || t == 1) {
        appendText(out, QString::fromUtf16(t == 0 ? words.outputData : words.outputScale));
        endLine(out);
    }
    appendText(out, QStringLiteral("時刻,") + channel.getUnit());
    endLine(out);
    if (t == 0 || t == 1) {
        // Walking from the oldest index down to 0 lists the window oldest first.
        for (int i = channel.alertWindowOldestNo(kind); i >= 0; --i) {
            appendBytes(out, channel.alertWindowTime(kind, i));
            out += ',';
            appendCell(out, t == 0 ? channel.alertWindowData(kind, i)
                                   : channel.alertWindowScaleData(kind, i));
            endLine(out);
        }
    }
    return out;
}

platform::Status writeAlertCSVFile(KorvexChannelClass& channel, const QString& whichLimit,
                                   const csvout::OutputContext& context) {
    // Nothing was sampled since the last reset.
    if (channel.getTimeStamp4Alert(0).isEmpty()) return platform::Status::success();

    const AlertKind kind = alertFileKind(channel);
    // The alert's time is split on ':' into hour, minute and second. A time such as 12:34:56 gives
    // 12, 34 and 56, and any missing part becomes empty.
    const QStringList parts =
        decode(channel.alertWindowTime(kind, channel.getAlertCntUp())).split(QLatin1Char(':'));
    const auto part = [&parts](int i) {
        return i < parts.size() ? csvout::safeFileNamePart(parts[i]) : QString();
    };
    const QString baseName = csvout::creationStamp(context.now()) + QStringLiteral("アラート_") +
                             channelLabel(channel) + QLatin1Char('_') + part(0) +
                             QStringLiteral("時") + part(1) + QStringLiteral("分") + part(2) +
                             QStringLiteral("秒");
    // The content reads AlertCntUp, so it has to be built here, before the counter is reset below.
    csvout::CsvBlock block{channel.getCSVOutputDir(), baseName,
                           alertCsvContent(channel, whichLimit)};
    // The window closes before the write, so it is closed whether or not the write succeeds.
    channel.setAlertCntUp(-1);
    return context.write(std::move(block));
}

}  // namespace analog
