/*
 * Reads one input's results-log settings from a unit section, making the default results folder
 * first when needed. It then hands those settings to that input's channel store.
 */
#include "counter/session/CounterLoggingSettings.h"

#include "counter/core/CTChannelClass.h"
#include "platform/NumberText.h"
#include "settings/DefaultFolders.h"
#include "settings/UnitKeys.h"

namespace counter {

namespace {

// For example, inputKey("Check_Log_Ch", 1) gives "Check_Log_Ch(1)".
QString inputKey(const char* name, int input) {
    return QLatin1String(name) + u'(' + QString::number(input) + u')';
}

}  // namespace

CounterLoggingSetting readLoggingSetting(const QString& section, int input) {
    CounterLoggingSetting s;
    // Logging is on only when the text rounds to exactly 1. Missing or non-numeric text counts as
    // 0.
    s.logged =
        platform::typedInt32Rounded(settings::readKey(section, inputKey("Check_Log_Ch", input)))
            .value_or(0) == 1;
    s.sizeText = settings::loadedLogDataSize(
        settings::readKey(section, inputKey("Text_LogDataSize_Ch", input)));
    const QString kind = QStringLiteral("Dir_CountVal");
    const QString key = settings::dataLogFolderKey(kind, input);
    const QString folder = settings::readKey(section, key);
    if (settings::isMissing(folder) || !settings::folderExists(folder)) {
        (void)settings::makeDefaultDataLogFolder(section,
                                                 QStringLiteral("Ch") + QString::number(input),
                                                 kind, settings::kCounterUnitKind);
    }
    // The key is read again rather than reusing folder, so a freshly recorded default shows. If
    // making failed, the error marker gives "".
    const QString shown = settings::readKey(section, key);
    s.folder = settings::isMissing(shown) ? QString() : shown;
    return s;
}

void handLoggingSetting(const CounterLoggingSetting& setting, CTChannelClass& store) {
    // Unparseable size text gives 0. The same size goes to both the CSV data size and the history
    // length.
    const int size = platform::typedInt32Rounded(setting.sizeText).value_or(0);
    store.setLoggingSetting_CheckLog(setting.logged ? 1 : 0);
    store.setLoggingSetting_CSVDataSize(size);
    store.setLogData_OutputDir_CountVal(setting.folder);
    store.updateLogDataSize(size);
}

}  // namespace counter
