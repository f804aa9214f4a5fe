/*
 * Holds the checks and questions that the data-logging dialogs share. Each refusal shows its
 * message through the prompt and returns true when it did, so callers can chain refusals with ||.
 * The two questions return true only on OK. validateLogDataSize checks the size text in two
 * stages, showLoggingLook sets the start button's text and colour, and pickDataLogFolder wraps the
 * folder picker.
 */
#include "monitor/LoggingDialogParts.h"

#include <QColor>
#include <QPushButton>

#include "monitor/DialogParts.h"
#include "platform/NumberText.h"
#include "platform/UserPrompt.h"
#include "settings/FolderBrowserDialogCls.h"

namespace monitor::loggingparts {

using platform::PromptAnswer;
using platform::PromptButtons;
using platform::PromptIcon;

namespace {

const QString kCannotStart = QStringLiteral("ロギングを開始できません");

}  // namespace

bool validateLogDataSize(const QString& size, int channel, platform::UserPrompt& prompt) {
    const QString title = dialogparts::channelLabel(channel) + QStringLiteral("エラー");
    // First stage: text that typedNumber does not accept gets the half-width-digits message.
    if (!platform::typedNumber(size)) {
        prompt.message(QStringLiteral("CSVファイルのデータサイズを半角数字で入力してください。"),
                       title, PromptIcon::Critical);
        return false;
    }
    // Second stage: the value from typedInt32Rounded must be in range. For example, "0" and
    // "10001" pass the first test but get the range message, while "1" and "10000" are accepted.
    const std::optional<int> rows = platform::typedInt32Rounded(size);
    if (!rows) return false;  // outside 32 bits: refused without a message
    if (*rows < 1 || *rows > 10000) {
        prompt.message(
            QStringLiteral("CSVファイルのデータサイズは1～10000の範囲で入力してください。"), title,
            PromptIcon::Critical);
        return false;
    }
    return true;
}

void showLoggingLook(QPushButton& goLogging, QPushButton& save, bool logging) {
    // The colour is written into a style sheet through QColor::name, so the red reads as #ff3232.
    const QColor colour = logging ? QColor(255, 50, 50) : QColor(50, 255, 50);
    goLogging.setText(logging ? QStringLiteral("ロギング停止") : QStringLiteral("ロギング開始"));
    goLogging.setStyleSheet(QStringLiteral("background-color: %1;").arg(colour.name()));
    // Saving is off while logging and comes back when this is called again with false.
    save.setEnabled(!logging);
}

std::optional<QString> pickDataLogFolder(platform::UserPrompt& prompt) {
    settings::FolderBrowserDialogCls picker;
    picker.Description =
        QStringLiteral("データログファイル(.csv)を出力するフォルダを選択してください");
    picker.ShowNewFolderButton = true;
    // A cancelled picker gives nullopt; otherwise the path is returned as the picker holds it.
    if (!picker.ShowDialog(prompt)) return std::nullopt;
    return picker.SelectedPath;
}

bool refuseStartWhenNotConnected(bool connected, platform::UserPrompt& prompt) {
    if (connected) return false;
    prompt.message(QStringLiteral("ロギングを開始するには、Korvexに接続している必要があります。"),
                   kCannotStart, PromptIcon::Information);
    return true;
}

bool refuseStartWithoutInput(bool anyInputTicked, platform::UserPrompt& prompt) {
    if (anyInputTicked) return false;
    prompt.message(QStringLiteral("ロギングを開始するには、「データログを取得する」の項目に"
                                  "チェックを入れてください。"),
                   kCannotStart, PromptIcon::Information);
    return true;
}

bool askStartLogging(platform::UserPrompt& prompt) {
    return prompt.message(QStringLiteral("現在の設定を保存してロギングを開始しますか？"),
                          QStringLiteral("ロギング開始"), PromptIcon::None,
                          PromptButtons::OkCancel) == PromptAnswer::Ok;
}

bool askStopLogging(platform::UserPrompt& prompt) {
    return prompt.message(QStringLiteral("ロギングを停止してよろしいですか？"),
                          QStringLiteral("ロギング停止"), PromptIcon::None,
                          PromptButtons::OkCancel) == PromptAnswer::Ok;
}

}  // namespace monitor::loggingparts
