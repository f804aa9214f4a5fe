/*
 * Saves a picture of a chart widget. The widget is grabbed into an image and put on the clipboard.
 * After the user picks a name through the prompt, the image is written in the format the name's
 * suffix selects. Writing goes through a QSaveFile, so an existing file is replaced only once the
 * whole image has been written and flushed.
 */
#include "shell/GraphSave.h"

#include <QClipboard>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImageWriter>
#include <QPixmap>
#include <QSaveFile>
#include <QWidget>

#include "platform/UserPrompt.h"
#include "settings/CommonMdl.h"

namespace shell {
namespace {

const QString kSaveTitle = QStringLiteral("名前を付けて保存");
const QString kSaveFilter = QStringLiteral("*.jpg (*.jpg);;*.bmp (*.bmp);;すべてのファイル (*)");

}  // namespace

// For a time of 09:05:07 the name contains 09時05分07秒; HH is the 24-hour hour.
QString proposedAnalogGraphFileName(const QDateTime& now) {
    return QStringLiteral("Korvexデータグラフ(") +
           now.toString(QStringLiteral("yyyy年MM月dd日HH時mm分ss秒")) + QStringLiteral(").jpg");
}

QByteArray graphImageFormat(const QString& path) {
    // The suffix is compared in lower case, so "a.JPG" is JPEG. A name with no suffix or any other
    // suffix, such as "a.gif", is written as BMP.
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == u"jpg" || suffix == u"jpeg") return QByteArrayLiteral("JPEG");
    if (suffix == u"png") return QByteArrayLiteral("PNG");
    return QByteArrayLiteral("BMP");
}

platform::Status writeGraphImage(const QImage& image, const QString& path) {
    const auto failure = [&path](const QString& reason) {
        return platform::Status::failure(QStringLiteral("グラフ画像を保存できませんでした: ") +
                                         path + QStringLiteral(" (") + reason +
                                         QStringLiteral(")"));
    };
    // Written aside and renamed, so a failed write leaves an existing file as it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return failure(file.errorString());
    QImageWriter writer(&file, graphImageFormat(path));
    // Quality 95 on the 0 to 100 scale matters for JPEG; formats without a quality setting ignore
    // it.
    writer.setQuality(95);
    if (!writer.write(image)) {
        file.cancelWriting();
        return failure(writer.errorString());
    }
    // A buffered write that fails (a full disk) shows only at the flush; a commit alone would
    // still put the cut-off file in place.
    if (!file.flush()) {
        // The reason is read before cancelWriting so that the message reports the flush failure.
        const QString reason = file.errorString();
        file.cancelWriting();
        return failure(reason);
    }
    if (!file.commit()) return failure(file.errorString());
    return platform::Status::success();
}

platform::Status saveGraphImage(QWidget& chart, const QString& proposedName,
                                platform::UserPrompt& prompt) {
    // grab renders the widget as it looks now. An empty image means nothing was captured; this is
    // shown to the user and returned as a failure.
    const QImage image = chart.grab().toImage();
    if (image.isNull()) {
        const QString text =
            QStringLiteral("クリップボードにデータがありません。保存できませんでした。");
        prompt.message(text, QStringLiteral("保存エラー"), platform::PromptIcon::Critical);
        return platform::Status::failure(text);
    }
    // The clipboard gets the image before the file dialog opens, so it is there even when the user
    // cancels.
    if (QClipboard* clipboard = QGuiApplication::clipboard()) clipboard->setImage(image);

    const std::optional<QString> path = prompt.saveFile(
        kSaveTitle, settings::getDesktopFolder() + u'/' + proposedName, kSaveFilter);
    // A cancel (no value) or an empty name is a success that writes nothing.
    if (!path || path->isEmpty()) return platform::Status::success();
    return writeGraphImage(image, *path);
}

}  // namespace shell
