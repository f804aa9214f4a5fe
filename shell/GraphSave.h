#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QImage>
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
// A failure carries the text for the status line; an empty capture has also been shown as
// the message "クリップボードにデータがありません。保存できませんでした。".
platform::Status saveGraphImage(QWidget& chart, const QString& proposedName,
                                platform::UserPrompt& prompt);

// The writer behind saveGraphImage: ".jpg"/".jpeg" JPEG, ".png" PNG, any other name BMP.
QByteArray graphImageFormat(const QString& path);
platform::Status writeGraphImage(const QImage& image, const QString& path);

}  // namespace shell
