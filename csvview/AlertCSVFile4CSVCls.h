#pragma once

#include <QString>
#include <array>

namespace csvview {

// What an alert file says about its alert: whether the file read is one, the data row at which
// the alert was detected (index 0 for a data value, 1 for a scaled value) and the kind of
// value in its rows. A new one is made for every read, so nothing of an earlier file stays.
class AlertCSVFile4CSVCls {
  public:
    void setIsAlertCSVFile(bool on) { IsAlertCSVFile = on; }
    bool getIsAlertCSVFile() const { return IsAlertCSVFile; }
    // From a line "アラート値(…)=row": the row text after "=" goes to index 0 when the line
    // names a data value ("データ値"), else to index 1 when it names a scaled value.
    void setDetectAlertData(const QString& line);
    QString getDetectAlertData(int index) const;
    // From a line "出力データ:kind".
    void setOutputDataType(const QString& line);
    const QString& getOutputDataType() const { return OutputDataType; }
    // 0 for data values ("データ値" and its averages), 1 for scaled values.
    int alertColumn() const;

  private:
    bool IsAlertCSVFile = false;
    std::array<QString, 2> DetectAlertData;
    QString OutputDataType;
};

}  // namespace csvview
