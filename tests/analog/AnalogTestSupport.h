#pragma once

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <string>

#include "analog/core/AnalogStores.h"
#include "analog/core/SamplePipeline.h"
#include "csvout/OutputContext.h"
#include "platform/Cp932.h"

namespace analogtest {

// The CP932 bytes of a text whose lines end with "\n" in the source, with CR LF in the file.
inline QByteArray crlfCp932(const QString& text) {
    QString withCrLf = text;
    withCrLf.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return platform::toCp932(withCrLf);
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
        return dir_.path() + QLatin1Char('/') + name;
    }
    // File names in a folder, sorted.
    static QStringList files(const QString& folder) {
        return QDir(folder).entryList(QDir::Files, QDir::Name);
    }
    QStringList files() const { return files(path()); }
    static QByteArray read(const QString& folder, const QString& name) {
        QFile file(folder + QLatin1Char('/') + name);
        if (!file.open(QIODevice::ReadOnly)) return {};
        return file.readAll();
    }
    // Rows of a file after its header lines.
    static QList<QByteArray> rows(const QString& folder, const QString& name, int headerLines) {
        QList<QByteArray> lines = read(folder, name).split('\n');
        if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
        return lines.mid(headerLines);
    }

    QDateTime now = QDateTime(QDate(2024, 5, 6), QTime(10, 0, 4));
    QStringList statuses;
    csvout::OutputContext context;

  private:
    QTemporaryDir dir_;
};

// One sample of a channel through the pipeline, texts as the unit sends them.
struct Sample {
    std::string time;
    std::string data;
    std::string scaled;
    std::string unit;
};

inline void feed(analog::AnalogStores& stores, int channel, const Sample& s, bool isLogging,
                 const csvout::OutputContext& context, const std::string& levelText = "0",
                 const std::string& levelScaleText = "0") {
    const analog::SampleTexts texts{s.data, s.scaled, s.unit, s.time, levelText, levelScaleText};
    analog::processChannelSample(stores.channel(channel), stores.ChAll, texts, isLogging, context);
}

// "10:00:01", "10:00:02", … for sample numbers from 1.
inline std::string timeOf(int n) {
    return QTime(10, 0, 0).addSecs(n).toString(QStringLiteral("HH:mm:ss")).toStdString();
}

}  // namespace analogtest
