#include "counter/core/CounterDataLog.h"

#include <charconv>
#include <cstring>

#include "csvout/CsvFileOutput.h"

namespace counter {
namespace {

// Longest decimal int64, sign included.
constexpr int kInt64Chars = 20;

void appendRow(QByteArray& out, std::string_view time, std::int64_t value) {
    const qsizetype at = out.size();
    out.resize(at + static_cast<qsizetype>(time.size()) + kInt64Chars + 3);
    char* p = out.data() + at;
    std::memcpy(p, time.data(), time.size());
    p += time.size();
    *p++ = ',';
    p = std::to_chars(p, p + kInt64Chars, value).ptr;
    *p++ = '\r';
    *p++ = '\n';
    out.truncate(p - out.constData());
}

}  // namespace

QString counterLogKindText(CounterLogKind kind) {
    return kind == CounterLogKind::Results ? QStringLiteral("実績")
                                           : QStringLiteral("実績と目標値");
}

QString counterLogBaseName(CounterLogKind kind, int input, const csvout::OutputContext& context) {
    return csvout::creationStamp(context.now()) + QStringLiteral("ログ_") +
           counterLogKindText(kind) + QStringLiteral("_入力") + QString::number(input);
}

QByteArray resultsLogContent(const CTChannelClass& channel, int input) {
    QByteArray out = csvout::dataLogHeader(input, counterLogKindText(CounterLogKind::Results),
                                           QStringLiteral("実績"));
    const int rows = channel.getLogData_Top();
    qsizetype capacity = out.size();
    for (int i = 0; i < rows; ++i) {
        capacity +=
            static_cast<qsizetype>(channel.getLogData_Timestamp(i).size()) + kInt64Chars + 3;
    }
    out.reserve(capacity);
    for (int i = 0; i < rows; ++i) {
        appendRow(out, channel.getLogData_Timestamp(i), channel.getLogData_Results(i));
    }
    return out;
}

platform::Status writeResultsLog(CTChannelClass& channel, int input,
                                 const csvout::OutputContext& context) {
    if (channel.getLogData_Top() == 0) return platform::Status::success();
    const csvout::CsvFileResult result =
        csvout::writeNewCsvFile(channel.getLogData_OutputDir_CountVal(),
                                counterLogBaseName(CounterLogKind::Results, input, context),
                                resultsLogContent(channel, input));
    channel.setLogData_Top(0);
    context.report(csvout::csvStatusText(result));
    return result.status;
}

}  // namespace counter
