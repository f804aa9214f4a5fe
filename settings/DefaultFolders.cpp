/*
 * Builds the default alert and data-log folder trees under the documents folder and records folder
 * paths in the settings file. The tree runs base, then the unit-kind folder for data logs, then
 * the unit, then one folder per input, then the data-log kind. Each level is made in order, and
 * the work stops at the first folder that cannot be made. The DataLogKind tables drive both the
 * kind folder names and the settings keys.
 */
#include "settings/DefaultFolders.h"

#include <QDir>
#include <QFileInfo>
#include <span>

#include "settings/CommonMdl.h"
#include "settings/IniFileMdl.h"

namespace settings {

namespace {

// kindKey is the name callers pass; folderName is decoded with fromUtf8 before use.
struct DataLogKind {
    const char* kindKey;
    const char* folderName;  // UTF-8
    const char* keyHead;     // the key is keyHead + digit + keyTail
    const char* keyTail;
};

// In the order the folders are made.
constexpr DataLogKind kAnalogKinds[] = {
    {"Dir_Data", "データ値", "Text_LogOutputDir_Data_Ch(", ")"},
    {"Dir_ScaleData", "スケール変換値", "Text_LogOutputDir_ScaleData_Ch(", ")"},
    {"Dir_NmlAvgData", "単純平均データ値", "Text_LogOutputDir_NmlAvgData_Ch(", ")"},
    {"Dir_NmlAvgScaleData", "単純平均スケール変換値", "Text_LogOutputDir_NmlAvgScaleData_Ch(", ")"},
    {"Dir_SmthAvgData", "移動平均データ値", "Text_LogOutputDir_SmthAvgData_Ch(", ")"},
    {"Dir_SmthAvgScaleData", "移動平均スケール変換値", "Text_LogOutputDir_SmthAvgScaleData_Ch(",
     ")"},
};
// The second entry puts the channel digit in the middle of its key: "Ch(" + "1" +
// ")_Text_TargetDatalogOutput".
constexpr DataLogKind kCounterKinds[] = {
    {"Dir_CountVal", "実績", "Text_LogOutputDir_CountVal_Ch(", ")"},
    {"Dir_Target", "実績と目標値", "Ch(", ")_Text_TargetDatalogOutput"},
};

// Any unit kind other than the counter kind, including an empty or unknown one, gets the analog
// kinds.
std::span<const DataLogKind> kindsOf(const QString& unitKind) {
    if (unitKind == kCounterUnitKind) return kCounterKinds;
    return kAnalogKinds;
}

// Linear search; nullptr when no entry has that key.
const DataLogKind* findKind(std::span<const DataLogKind> kinds, const QString& kindKey) {
    for (const DataLogKind& kind : kinds) {
        if (kindKey == QLatin1String(kind.kindKey)) return &kind;
    }
    return nullptr;
}

QString keyOf(const DataLogKind& kind, int channel) {
    return QLatin1String(kind.keyHead) + QString::number(channel) + QLatin1String(kind.keyTail);
}

// Made only when missing; false when it is still not there.
bool ensureFolder(const QString& path) {
    // QDir::mkdir makes only the last level, so callers must make each parent first, which is why
    // they go level by level.
    QDir dir(path);
    return dir.exists() || dir.mkdir(path);
}

QString inputFolder(int channel) {
    // Ends in '/' so callers can append the next level directly.
    return QStringLiteral("入力") + QString::number(channel) + u'/';
}

}  // namespace

bool folderExists(const QString& path) {
    return !path.isEmpty() && QFileInfo(path).isDir();
}

QString unitFolderName(const QString& section) {
    QString address = section;
    // "(CT)" is four characters, so remove(0, 4) drops exactly the prefix.
    if (address.startsWith(QLatin1String("(CT)"))) address.remove(0, 4);
    return address.split(u'.').join(u'_');
}

bool makeDefaultAlertFolder(const QString& section, const QString& channelName, bool writeKey) {
    const QString base = getMyDocumentsFolder() + QStringLiteral("/Korvexアラートフォルダ/");
    const QString unitDir = base + unitFolderName(section) + u'/';
    bool made = ensureFolder(base) && ensureFolder(unitDir);
    // The && made condition stops the loop at the first input folder that fails.
    for (int ch = 0; ch < 2 && made; ++ch) made = ensureFolder(unitDir + inputFolder(ch));
    if (!made) return false;
    // Any other channel name still gets both input folders but writes no key. The write's result
    // is ignored, so true only means the folders exist.
    if (writeKey && (channelName == u"Ch0" || channelName == u"Ch1")) {
        const int ch = channelName == u"Ch1" ? 1 : 0;
        writePrivateProfileString(section, channelName + QStringLiteral("CSVOutputDir"),
                                  unitDir + inputFolder(ch), iniFilePath());
    }
    return true;
}

bool makeDefaultDataLogFolder(const QString& section, const QString& channelName,
                              const QString& kindKey, const QString& unitKind) {
    QString base = getMyDocumentsFolder() + QStringLiteral("/Korvexデータログフォルダ/");
    if (!ensureFolder(base)) return false;
    // Only the two known kinds get their own level. Any other kind puts the unit folder directly
    // under the base, with the analog kind folders inside.
    if (unitKind == kAnalogUnitKind || unitKind == kCounterUnitKind) {
        base += unitKind + u'/';
        if (!ensureFolder(base)) return false;
    }
    const QString unitDir = base + unitFolderName(section) + u'/';
    if (!ensureFolder(unitDir)) return false;
    const std::span<const DataLogKind> kinds = kindsOf(unitKind);
    for (int ch = 0; ch < 2; ++ch) {
        if (!ensureFolder(unitDir + inputFolder(ch))) return false;
        for (const DataLogKind& kind : kinds) {
            const QString folder =
                unitDir + inputFolder(ch) + QString::fromUtf8(kind.folderName) + u'/';
            if (!ensureFolder(folder)) return false;
        }
    }
    const DataLogKind* kind = findKind(kinds, kindKey);
    // An unknown kindKey is not a failure: the folders are made and no key is written.
    if (!kind) return true;
    // Every channel name except "Ch1" records input 0.
    const int n = channelName == u"Ch1" ? 1 : 0;
    writePrivateProfileString(section, keyOf(*kind, n),
                              unitDir + inputFolder(n) + QString::fromUtf8(kind->folderName) + u'/',
                              iniFilePath());
    return true;
}

QString dataLogFolderKey(const QString& kindKey, int channel) {
    // Analog kinds are searched first, then counter kinds; the two tables share no kindKey.
    const DataLogKind* kind = findKind(kAnalogKinds, kindKey);
    if (!kind) kind = findKind(kCounterKinds, kindKey);
    return kind ? keyOf(*kind, channel) : QString();
}

}  // namespace settings
