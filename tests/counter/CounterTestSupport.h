#pragma once

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <cstdint>
#include <string>

#include "csvout/OutputContext.h"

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

// A folder for output files, a clock the test sets, and the status texts the window would show.
class OutputFolder {
  public:
    OutputFolder() {
        context.clock = [this] { return now; };
        context.status = [this](const QString& text) { statuses << text; };
    }

    QString path() const { return dir_.path(); }
    QString sub(const QString& name) const {
        QDir(dir_.path()).mkpath(name);
        return dir_.path() + QLatin1Char('/') + name + QLatin1Char('/');
    }
    // File names in a folder, sorted; hidden files too, so a left-over temporary file shows.
    static QStringList files(const QString& folder) {
        return QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    }
    static QByteArray read(const QString& folder, const QString& name) {
        QFile file(QDir(folder).filePath(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QDateTime now = QDateTime(QDate(2015, 1, 31), QTime(17, 30, 5));
    QStringList statuses;
    csvout::OutputContext context;

  private:
    QTemporaryDir dir_;
};

}  // namespace countertest
