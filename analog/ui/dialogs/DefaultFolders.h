#pragma once

#include <QString>

namespace analog {

inline const QString kAnalogUnitKind = QStringLiteral("アナログKorvex");
inline const QString kCounterUnitKind = QStringLiteral("カウンターKorvex");

// "192.168.251.1" gives "192_168_251_1".
QString unitFolderName(const QString& section);

// The alert folders of both inputs under the documents folder; with writeKey the folder of
// channelName ("Ch0" or "Ch1") is recorded in the unit section. False when a folder could not
// be made (the key is then left as it was).
bool makeDefaultAlertFolder(const QString& section, const QString& channelName, bool writeKey);

// The data-log folders of both inputs and all six kinds for a unit of unitKind
// (kAnalogUnitKind or kCounterUnitKind); the folder of kindKey ("Dir_Data", …) for channelName
// is recorded in the unit section. Any other kindKey records nothing. False when a folder could
// not be made (the key is then left as it was).
bool makeDefaultDataLogFolder(const QString& section, const QString& channelName,
                              const QString& kindKey, const QString& unitKind);

// The settings key of a data-log kind for channel n ("Text_LogOutputDir_Data_Ch(0)"); empty
// for an unknown kind.
QString dataLogFolderKey(const QString& kindKey, int channel);

}  // namespace analog
