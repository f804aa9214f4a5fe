/*
 * Creates the default alert and data-log folder trees under the documents folder and records one
 * chosen folder in the unit's INI section. A path is built from a base folder, the section with
 * its dots turned into underscores, and one input folder per channel; the data-log tree adds one
 * subfolder for each entry of `kDataLogKinds`. Creation stops at the first folder that cannot be
 * made, and then no key is written. `dataLogFolderKey` uses the same kind table to name the INI
 * key.
 */
#include "analog/ui/dialogs/DefaultFolders.h"

#include <QDir>
#include <array>

#include "settings/CommonMdl.h"
#include "settings/IniFileMdl.h"

namespace analog {

namespace {

// `kindKey` is the name callers pass in, `folderName` is the subfolder made on disk, and `keyStem`
// is the middle part of the INI key name.
struct DataLogKind {
    const char* kindKey;
    const char* folderName;  // UTF-8
    const char* keyStem;
};

// In the order the folders are made.
constexpr std::array<DataLogKind, 6> kDataLogKinds = {{
    {"Dir_Data", "データ値", "Data"},
    {"Dir_ScaleData", "スケール変換値", "ScaleData"},
    {"Dir_NmlAvgData", "単純平均データ値", "NmlAvgData"},
    {"Dir_NmlAvgScaleData", "単純平均スケール変換値", "NmlAvgScaleData"},
    {"Dir_SmthAvgData", "移動平均データ値", "SmthAvgData"},
    {"Dir_SmthAvgScaleData", "移動平均スケール変換値", "SmthAvgScaleData"},
}};

// A linear search; an unknown key gives nullptr, and both callers then write or return nothing.
const DataLogKind* findKind(const QString& kindKey) {
    for (const DataLogKind& kind : kDataLogKinds) {
        if (kindKey == QLatin1String(kind.kindKey)) return &kind;
    }
    return nullptr;
}

// Made only when missing; false when it is still not there.
bool ensureFolder(const QString& path) {
    QDir dir(path);
    // `mkdir` makes only the last level of the path, so callers create each parent folder first,
    // in order.
    return dir.exists() || dir.mkdir(path);
}

QString inputFolder(int channel) {
    // For example, channel 1 gives the prefix followed by "1/"; the trailing slash lets a
    // subfolder name be appended directly.
    return QStringLiteral("入力") + QString::number(channel) + u'/';
}

}  // namespace

QString unitFolderName(const QString& section) {
    // A section without dots comes back unchanged.
    return section.split(u'.').join(u'_');
}

bool makeDefaultAlertFolder(const QString& section, const QString& channelName, bool writeKey) {
    const QString base =
        settings::getMyDocumentsFolder() + QStringLiteral("/Korvexアラートフォルダ/");
    const QString unitDir = base + unitFolderName(section) + u'/';
    // `&&` and the loop condition stop at the first folder that fails, so no deeper folder is
    // tried after it.
    bool made = ensureFolder(base) && ensureFolder(unitDir);
    for (int ch = 0; ch < 2 && made; ++ch) made = ensureFolder(unitDir + inputFolder(ch));
    if (!made) return false;
    // Any other channel name still gets the folders made and true returned, but no key is written.
    // For "Ch1" the key is `Ch1CSVOutputDir` and its value is the unit folder plus the input-1
    // folder.
    if (writeKey && (channelName == u"Ch0" || channelName == u"Ch1")) {
        const int ch = channelName == u"Ch1" ? 1 : 0;
        settings::writePrivateProfileString(section, channelName + QStringLiteral("CSVOutputDir"),
                                            unitDir + inputFolder(ch), settings::iniFilePath());
    }
    return true;
}

bool makeDefaultDataLogFolder(const QString& section, const QString& channelName,
                              const QString& kindKey, const QString& unitKind) {
    QString base = settings::getMyDocumentsFolder() + QStringLiteral("/Korvexデータログフォルダ/");
    if (!ensureFolder(base)) return false;
    // Only these two unit kinds add a level; for any other `unitKind` the unit folder sits
    // directly under the base.
    if (unitKind == kAnalogUnitKind || unitKind == kCounterUnitKind) {
        base += unitKind + u'/';
        if (!ensureFolder(base)) return false;
    }
    const QString unitDir = base + unitFolderName(section) + u'/';
    if (!ensureFolder(unitDir)) return false;
    // All twelve kind folders (2 channels × 6 kinds) are made whatever `kindKey` is.
    for (int ch = 0; ch < 2; ++ch) {
        if (!ensureFolder(unitDir + inputFolder(ch))) return false;
        for (const DataLogKind& kind : kDataLogKinds) {
            const QString folder =
                unitDir + inputFolder(ch) + QString::fromUtf8(kind.folderName) + u'/';
            if (!ensureFolder(folder)) return false;
        }
    }
    const DataLogKind* kind = findKind(kindKey);
    if (!kind) return true;
    // Any channel name other than "Ch1" records channel 0's folder.
    const int n = channelName == u"Ch1" ? 1 : 0;
    settings::writePrivateProfileString(
        section, dataLogFolderKey(kindKey, n),
        unitDir + inputFolder(n) + QString::fromUtf8(kind->folderName) + u'/',
        settings::iniFilePath());
    return true;
}

// For example, "Dir_ScaleData" with channel 1 gives `Text_LogOutputDir_ScaleData_Ch(1)`.
QString dataLogFolderKey(const QString& kindKey, int channel) {
    const DataLogKind* kind = findKind(kindKey);
    if (!kind) return {};
    return QStringLiteral("Text_LogOutputDir_") + QLatin1String(kind->keyStem) +
           QStringLiteral("_Ch(") + QString::number(channel) + u')';
}

}  // namespace analog
