#pragma once

#include <QString>

namespace settings {

inline const QString kAnalogUnitKind = QStringLiteral("アナログKorvex");
inline const QString kCounterUnitKind = QStringLiteral("カウンターKorvex");

// Whether a folder setting names a folder that is there. An empty text names none (QDir("")
// would be the working folder).
bool folderExists(const QString& path);

// The unit's folder name: "192.168.251.1" and the counter section "(CT)192.168.251.1" both
// give "192_168_251_1".
QString unitFolderName(const QString& section);

// The alert folders of both inputs under the documents folder; with writeKey the folder of
// channelName ("Ch0" or "Ch1") is recorded in the unit section. False when a folder could not
// be made (the key is then left as it was).
bool makeDefaultAlertFolder(const QString& section, const QString& channelName, bool writeKey);

// The data-log folders of both inputs for a unit of unitKind: the six analog kinds
// (kAnalogUnitKind), or "実績" and "実績と目標値" (kCounterUnitKind). Only the folder of kindKey
// ("Dir_Data", … for analog units; "Dir_CountVal" or "Dir_Target" for counter units) for
// channelName is recorded in the unit section; a kind the unit does not have records nothing.
// False when a folder could not be made (the key is then left as it was).
bool makeDefaultDataLogFolder(const QString& section, const QString& channelName,
                              const QString& kindKey, const QString& unitKind);

// The settings key of a data-log kind for channel n: "Text_LogOutputDir_Data_Ch(0)",
// "Text_LogOutputDir_CountVal_Ch(0)", "Ch(0)_Text_TargetDatalogOutput"; empty for an unknown
// kind.
QString dataLogFolderKey(const QString& kindKey, int channel);

}  // namespace settings
