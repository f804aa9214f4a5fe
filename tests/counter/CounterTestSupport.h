#pragma once

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <cstdint>
#include <string>

#include "csvout/OutputContext.h"
#include "tests/support/OutputFolder.h"

namespace countertest {

// The bytes of a fixture file named after its case.
inline QByteArray fixture(const QString& name) {
    QFile file(QStringLiteral(COUNTER_FIXTURES "/") + name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The text of one frame between "[[" and "]]", as a counter unit sends it.
inline QByteArray frameText(int channel, std::int64_t seq, std::int64_t countSum,
                            std::int64_t coeff, const std::string& stamp, int sampleSeconds = 60) {
    return QByteArray("sq=") + QByteArray::number(seq) + ",Ch=" + QByteArray::number(channel) +
           ",cs=" + QByteArray::number(countSum) + ",cp=1,cf=" + QByteArray::number(coeff) +
           ",ts=<" + QByteArray::fromStdString(stamp) + ">,ss=" + QByteArray::number(sampleSeconds);
}

// The same with its brackets, ready for a reception.
inline QByteArray frame(int channel, std::int64_t seq, std::int64_t countSum, std::int64_t coeff,
                        const std::string& stamp, int sampleSeconds = 60) {
    return "[[" + frameText(channel, seq, countSum, coeff, stamp, sampleSeconds) + "]]";
}

// Output files of the counter tests start at 2015-01-31 17:30:05; their folders are given as
// the default folders store them (with a separator at the end).
class OutputFolder : public testsupport::OutputFolder {
  public:
    OutputFolder() : testsupport::OutputFolder(QDateTime(QDate(2015, 1, 31), QTime(17, 30, 5))) {}
    QString sub(const QString& name) const {
        return testsupport::OutputFolder::sub(name) + QLatin1Char('/');
    }
};

}  // namespace countertest
