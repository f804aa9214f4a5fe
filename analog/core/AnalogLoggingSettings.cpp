/*
 * Reads one input's data-log settings from a unit section into an AnalogLoggingSetting, and hands
 * them to the channel's store when logging starts. Rows 0 and 1 have fixed key names. The key
 * names of rows 2 and 3 depend on the input's averaging kind, and they are empty when no average
 * is on, which readLoggingSetting uses to skip those rows. Missing or vanished folders are
 * replaced by a default folder that is recorded in the section before it is read back.
 */
#include "analog/core/AnalogLoggingSettings.h"

#include "analog/core/KorvexChannelClass.h"
#include "platform/NumberText.h"
#include "settings/DefaultFolders.h"
#include "settings/UnitKeys.h"

namespace analog {

namespace {

using AverageKind = AnalogLoggingSetting::AverageKind;

// With "Check_Log_Ch" and channel 0, this gives "Check_Log_Ch(0)".
QString channelKey(const char* name, int channel) {
    return QLatin1String(name) + u'(' + QString::number(channel) + u')';
}

int flag(bool on) {
    return on ? 1 : 0;
}

}  // namespace

QString AnalogLoggingSetting::kindKey(int row) const {
    switch (row) {
        case 0:
            return QStringLiteral("Dir_Data");
        case 1:
            return QStringLiteral("Dir_ScaleData");
        default:
            break;
    }
    // Row 2 takes "Data" and row 3 takes "ScaleData". For example, a simple average on row 3 gives
    // "Dir_NmlAvgScaleData".
    const QString value = row == 2 ? QStringLiteral("Data") : QStringLiteral("ScaleData");
    switch (averageKind) {
        case AverageKind::Simple:
            return QStringLiteral("Dir_NmlAvg") + value;
        case AverageKind::Moving:
            return QStringLiteral("Dir_SmthAvg") + value;
        case AverageKind::None:
            break;
    }
    return {};
}

QString AnalogLoggingSetting::typeKey(int row, int channel) const {
    static constexpr std::array<const char*, 2> kPlain = {"Check_LogDataType_Data_Ch",
                                                          "Check_LogDataType_ScaleData_Ch"};
    if (row < 2) return channelKey(kPlain[static_cast<std::size_t>(row)], channel);
    switch (averageKind) {
        case AverageKind::Simple:
            return channelKey(row == 2 ? "Check_LogDataType_NmlAvgData_Ch"
                                       : "Check_LogDataType_NmlAvgScaleData_Ch",
                              channel);
        case AverageKind::Moving:
            return channelKey(row == 2 ? "Check_LogDataType_SmthAvgData_Ch"
                                       : "Check_LogDataType_SmthAvgScaleData_Ch",
                              channel);
        case AverageKind::None:
            break;
    }
    return {};
}

AverageKind readAverageKind(const QString& section, int channel) {
    // The comparison is on exact text, and simple is tested first, so it wins when both keys are
    // "1".
    if (settings::readKey(section, channelKey("Check_NmlAvg_Ch", channel)) == u"1") {
        return AverageKind::Simple;
    }
    if (settings::readKey(section, channelKey("Check_SmthAvg_Ch", channel)) == u"1") {
        return AverageKind::Moving;
    }
    return AverageKind::None;
}

AnalogLoggingSetting readLoggingSetting(const QString& section, int channel) {
    AnalogLoggingSetting s;
    s.averageKind = readAverageKind(section, channel);
    // Only a value that rounds to 1 turns logging on. Text that is not a number reads as 0.
    s.logged =
        platform::typedInt32Rounded(settings::readKey(section, channelKey("Check_Log_Ch", channel)))
            .value_or(0) == 1;
    for (int row = 0; row < AnalogLoggingSetting::kRows; ++row) {
        const QString key = s.typeKey(row, channel);
        s.types[static_cast<std::size_t>(row)] =
            !key.isEmpty() &&
            platform::typedInt32Rounded(settings::readKey(section, key)).value_or(0) == 1;
    }
    s.sizeText = settings::loadedLogDataSize(
        settings::readKey(section, channelKey("Text_LogDataSize_Ch", channel)));
    for (int row = 0; row < AnalogLoggingSetting::kRows; ++row) {
        const QString kind = s.kindKey(row);
        if (kind.isEmpty()) continue;
        const QString key = settings::dataLogFolderKey(kind, channel);
        const QString folder = settings::readKey(section, key);
        // A default folder is made and recorded in the section. The key is then read again below,
        // so that the recorded default is what gets shown.
        if (settings::isMissing(folder) || !settings::folderExists(folder)) {
            (void)settings::makeDefaultDataLogFolder(
                section, QStringLiteral("Ch") + QString::number(channel), kind,
                settings::kAnalogUnitKind);
        }
        const QString shown = settings::readKey(section, key);
        // A key that is still missing gives an empty folder.
        s.folders[static_cast<std::size_t>(row)] = settings::isMissing(shown) ? QString() : shown;
    }
    return s;
}

void handLoggingSetting(const AnalogLoggingSetting& setting, KorvexChannelClass& store) {
    store.setCheck_Log(flag(setting.logged));
    store.setCheck_LogDataType_Data(flag(setting.types[0]));
    store.setCheck_LogDataType_ScaleData(flag(setting.types[1]));
    // Rows 2 and 3 go to the average setters whichever averaging kind is on.
    store.setCheck_LogDataType_AvgData(flag(setting.types[2]));
    store.setCheck_LogDataType_AvgScaleData(flag(setting.types[3]));
    store.setText_LogDataSize(setting.sizeText);
    store.setText_LogOutputDir_Data(setting.folders[0]);
    store.setText_LogOutputDir_ScaleData(setting.folders[1]);
    store.setText_LogOutputDir_AvgData(setting.folders[2]);
    store.setText_LogOutputDir_AvgScaleData(setting.folders[3]);
    // A size text that is not a number hands the store 0.
    store.updateLogDataSize(platform::typedInt32Rounded(setting.sizeText).value_or(0));
}

}  // namespace analog
