/*
 * Parses alert-file lines into the detected row for each value kind and the output data type,
 * which picks the alert column.
 */
#include "csvview/AlertCSVFile4CSVCls.h"

#include <QStringList>

namespace csvview {

void AlertCSVFile4CSVCls::setDetectAlertData(const QString& line) {
    // The value is the text between the first and second "="; it is empty when the line has no
    // "=".
    const QStringList parts = line.split(QLatin1Char('='));
    const QString value = parts.value(1);
    if (line.contains(QStringLiteral("データ値"))) {
        DetectAlertData[0] = value;
    } else if (line.contains(QStringLiteral("スケール変換値"))) {
        DetectAlertData[1] = value;
    }
}

QString AlertCSVFile4CSVCls::getDetectAlertData(int index) const {
    // Other indexes give an empty string instead of reading out of range.
    return index == 0 || index == 1 ? DetectAlertData[static_cast<std::size_t>(index)] : QString();
}

void AlertCSVFile4CSVCls::setOutputDataType(const QString& line) {
    OutputDataType = line.split(QLatin1Char(':')).value(1);
}

int AlertCSVFile4CSVCls::alertColumn() const {
    static const QStringList kScaled = {QStringLiteral("スケール変換値"),
                                        QStringLiteral("単純平均スケール変換値"),
                                        QStringLiteral("移動平均スケール変換値")};
    // An empty or unrecognised type falls to column 0.
    return kScaled.contains(OutputDataType) ? 1 : 0;
}

}  // namespace csvview
