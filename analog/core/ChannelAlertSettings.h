#pragma once

#include <QString>
#include <cstdint>

namespace analog {

// One threshold of a channel: whether it is tested, its value, and whether it compares the data
// value ("Data") or the scaled value.
class AlertThreshold {
  public:
    bool on() const { return on_; }
    void setOn(bool on) { on_ = on; }
    float value() const { return value_; }
    void setValue(float v) { value_ = v; }
    // Shown by the alert dialog only.
    bool valueIsAvg() const { return valueIsAvg_; }
    void setValueIsAvg(bool on) { valueIsAvg_ = on; }
    const QString& dataType() const { return dataType_; }
    void setDataType(const QString& type) {
        dataType_ = type;
        testsData_ = type == QLatin1String("Data");
    }
    bool testsData() const { return testsData_; }

    // Off with value 0; the data type stays.
    void reset() {
        on_ = valueIsAvg_ = false;
        value_ = 0.0f;
    }

  private:
    bool on_ = false;
    float value_ = 0.0f;
    bool valueIsAvg_ = false;
    QString dataType_;
    bool testsData_ = false;
};

// The alert settings of one channel: both thresholds, whether averages are tested, and the alert
// file's switch, value type and folder.
class ChannelAlertSettings {
  public:
    AlertThreshold& upper() { return upper_; }
    const AlertThreshold& upper() const { return upper_; }
    AlertThreshold& lower() { return lower_; }
    const AlertThreshold& lower() const { return lower_; }

    bool useAverages() const { return useAverages_; }
    void setUseAverages(bool on) { useAverages_ = on; }
    bool writesFiles() const { return writesFiles_; }
    void setWritesFiles(bool on) { writesFiles_ = on; }
    // 0: data values, 1: scaled values; the settings file's combo index.
    std::int32_t fileValueType() const { return fileValueType_; }
    void setFileValueType(std::int32_t t) { fileValueType_ = t; }
    const QString& folder() const { return folder_; }
    void setFolder(const QString& dir) { folder_ = dir; }

    // Switches, values and the file's value type go back to their start; the data types and the
    // folder stay.
    void reset() {
        upper_.reset();
        lower_.reset();
        useAverages_ = writesFiles_ = false;
        fileValueType_ = 0;
    }

  private:
    AlertThreshold upper_;
    AlertThreshold lower_;
    bool useAverages_ = false;
    bool writesFiles_ = false;
    std::int32_t fileValueType_ = 0;
    QString folder_;
};

}  // namespace analog
