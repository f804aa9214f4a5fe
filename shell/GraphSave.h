#pragma once

#include <QDateTime>
#include <QString>

#include "platform/Status.h"

class QWidget;

namespace platform {
class UserPrompt;
}

namespace shell {

// "Korvexデータグラフ(yyyy年MM月dd日hh時mm分ss秒).jpg"
QString proposedAnalogGraphFileName(const QDateTime& now);

// Copies what the chart shows (also onto the clipboard), asks for the file name through the
// prompt (title "名前を付けて保存", proposing desktop folder + proposedName) and writes the image
// in the format its extension names. A cancel is a success that writes nothing.
platform::Status saveGraphImage(QWidget& chart, const QString& proposedName,
                                platform::UserPrompt& prompt);

}  // namespace shell
