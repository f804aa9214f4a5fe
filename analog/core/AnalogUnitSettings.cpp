/*
 * Reads an analog unit's per-channel settings from its section: alert thresholds and the alert
 * CSV, averaging, big-view titles and the Y-axis mode. It also stores the big-view title.
 * readINI_FILE4Alert builds every key from the channel's name, so the names must already be set,
 * which AnalogStores does in its constructor. readINI_FILE4Average sets all four values of both
 * channels before either channel's IniAvgSetting is called.
 */
#include "analog/core/AnalogUnitSettings.h"

#include "analog/core/AnalogStores.h"
#include "platform/NumberText.h"
#include "platform/UserPrompt.h"
#include "settings/CommonMdl.h"
#include "settings/DefaultFolders.h"
#include "settings/IniFileMdl.h"
#include "settings/UnitKeys.h"

namespace analog {

namespace {

using settings::isMissing;
using settings::readKey;
using settings::writeKey;

// The prefix carries the opening parenthesis: ("Text_BigViewCh(", 1) gives "Text_BigViewCh(1)".
QString channelKey(const char* prefix, int channel) {
    return QLatin1String(prefix) + QString::number(channel) + u')';
}

// One threshold of a channel: "UpLimit" or "LowLimit".
struct Threshold {
    bool on = false;
    QString dataType;
    float value = 0.0f;
};

// For name "Ch0" and which "UpLimit", the keys read are "Check_Ch0UpLimit", then
// "Option_Ch0UpLimit(0)" and "(1)", then "Ch0UpLimitDataVal" or "Ch0UpLimitScaleDataVal". Option
// (0) takes precedence.
Threshold readThreshold(const QString& section, const QString& name, const QString& which) {
    Threshold t;
    if (readKey(section, QStringLiteral("Check_") + name + which) != u"1") return t;
    QString valueKey;
    if (readKey(section, QStringLiteral("Option_") + name + which + QStringLiteral("(0)")) ==
        u"True") {
        t.dataType = QStringLiteral("Data");
        valueKey = name + which + QStringLiteral("DataVal");
    } else if (readKey(section, QStringLiteral("Option_") + name + which + QStringLiteral("(1)")) ==
               u"True") {
        t.dataType = QStringLiteral("ScaleData");
        valueKey = name + which + QStringLiteral("ScaleDataVal");
    }
    // With the check on but neither option "True", the result is on with an empty data type. The
    // caller then keeps the channel's earlier type and value.
    t.on = true;
    if (valueKey.isEmpty()) return t;
    // A hand-edited value that is no number switches the check off rather than testing
    // every sample against a made-up limit.
    const std::optional<float> value = platform::typedSingle(readKey(section, valueKey));
    if (!value) {
        t.on = false;
        return t;
    }
    t.value = *value;
    return t;
}

}  // namespace

QString readBigViewTitle(const QString& section, int channel) {
    const QString title = readKey(section, channelKey("Text_BigViewCh(", channel));
    // A missing title falls back to the default label followed by the channel number.
    return isMissing(title) ? QStringLiteral("入力") + QString::number(channel) : title;
}

// Remembered for the next start, like the window's address and memos.
void writeBigViewTitle(const QString& section, int channel, const QString& title) {
    (void)writeKey(section, channelKey("Text_BigViewCh(", channel), title);
}

QString yAxisModeKey() {
    return QStringLiteral("mnuView_YAxis_DataScale");
}

QString yAxisModeText(YAxisMode mode) {
    return mode == YAxisMode::Custom ? QStringLiteral("CUSTOM") : QStringLiteral("AUTO");
}

YAxisMode readYAxisMode(const QString& section) {
    // Any text other than exactly "CUSTOM", including a missing key, selects Auto.
    return readKey(section, yAxisModeKey()) == yAxisModeText(YAxisMode::Custom) ? YAxisMode::Custom
                                                                                : YAxisMode::Auto;
}

void readINI_FILE4Alert(KorvexChannelClass& channel, const QString& section,
                        platform::UserPrompt& prompt) {
    const QString n = channel.getName();
    const Threshold up = readThreshold(section, n, QStringLiteral("UpLimit"));
    channel.setCheckUpLimit(up.on);
    // The type and value are set only when an option chose a data type. Otherwise the limit check
    // is still switched on with its earlier setting.
    if (up.on && !up.dataType.isEmpty()) {
        channel.setUpLimitValDataType(up.dataType);
        channel.setUpLimitVal(up.value);
    }
    const Threshold low = readThreshold(section, n, QStringLiteral("LowLimit"));
    channel.setCheckLowLimit(low.on);
    if (low.on && !low.dataType.isEmpty()) {
        channel.setLowLimitValDataType(low.dataType);
        channel.setLowLimitVal(low.value);
    }
    channel.setCheckUpLimitValIsAvg(readKey(section, "Check_" + n + "UpLimitValIsAvg") == u"1");
    channel.setCheckLowLimitValIsAvg(readKey(section, "Check_" + n + "LowLimitValIsAvg") == u"1");
    channel.setCheckCsv(readKey(section, "Check_" + n + "CSV") == u"1");
    const std::optional<int> size =
        platform::typedInt32Rounded(readKey(section, "Text_" + n + "CSVDataSize"));
    // A size that is missing or not a number gives 100 samples.
    channel.setCSVDataSize(size.value_or(100));
    // Only "1" selects type 1; any other text gives type 0.
    channel.setCsvDataType(readKey(section, "Combo_" + n + "CSVDataType") == u"1" ? 1 : 0);

    const QString folderKey = n + QStringLiteral("CSVOutputDir");
    QString folder = readKey(section, folderKey);
    // A missing key keeps its value unchanged. Only a folder that is recorded but no longer exists
    // is replaced by the desktop, after a message to the user.
    if (!isMissing(folder) && !settings::folderExists(folder)) {
        const QString label = n == u"Ch0" ? QStringLiteral("入力0") : QStringLiteral("入力1");
        prompt.message(
            label +
                QStringLiteral("のCSVファイルを保存するフォルダのパスが見つかりませんでした。\r\n"
                               "保存先をデスクトップに設定します。\r\n"
                               "保存先の変更は、「アラート設定」の出力先で指定できます。"),
            label + QStringLiteral("エラー"), platform::PromptIcon::Exclamation);
        folder = settings::getDesktopFolder();
        (void)writeKey(section, folderKey, folder);  // the desktop is used this time anyway
    }
    channel.setCSVOutputDir(folder);
    channel.setDoUseAvg4Alert(readKey(section, "Check_" + n + "UseAvg") == u"1");
}

void readINI_FILE4Average(AnalogStores& stores, const QString& section) {
    for (int k = 0; k < 2; ++k) {
        KorvexChannelClass& c = stores.channel(k);
        c.setCheckNmlAvg(
            platform::typedInt32Rounded(readKey(section, channelKey("Check_NmlAvg_Ch(", k)))
                .value_or(0));
        // An average length that is missing or not a number defaults to 10; the check flags
        // default to 0.
        c.setNumNmlAvg(
            platform::typedInt32Rounded(readKey(section, channelKey("Text_NmlAvg_Ch(", k)))
                .value_or(10));
        c.setCheckSmthAvg(
            platform::typedInt32Rounded(readKey(section, channelKey("Check_SmthAvg_Ch(", k)))
                .value_or(0));
        c.setNumSmthAvg(
            platform::typedInt32Rounded(readKey(section, channelKey("Text_SmthAvg_Ch(", k)))
                .value_or(10));
    }
    stores.Ch0.IniAvgSetting();
    stores.Ch1.IniAvgSetting();
}

}  // namespace analog
