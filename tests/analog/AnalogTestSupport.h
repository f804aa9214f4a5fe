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
#include "tests/support/OutputFolder.h"

namespace analogtest {

// The CP932 bytes of a text whose lines end with "\n" in the source, with CR LF in the file.
inline QByteArray crlfCp932(const QString& text) {
    QString withCrLf = text;
    withCrLf.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return platform::toCp932(withCrLf);
}

// Output files of the analog tests start at 2024-05-06 10:00:04.
class OutputFolder : public testsupport::OutputFolder {
  public:
    OutputFolder() : testsupport::OutputFolder(QDateTime(QDate(2024, 5, 6), QTime(10, 0, 4))) {}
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
