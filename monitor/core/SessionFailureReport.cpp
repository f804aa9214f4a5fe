/*
 * Turns each way a command session can end on its own into the status line, message box text and
 * title shown to the user, naming the unit's address when an open connection was lost.
 */
#include "monitor/core/SessionFailureReport.h"

namespace monitor {

SessionFailureReport sessionFailureReport(unitlink::SessionFailure failure,
                                          const QString& sectionIP) {
    switch (failure) {
        case unitlink::SessionFailure::OpenRefused:
            // The status is empty here, so only the box reports a refused open.
            return {QString(),
                    QStringLiteral("通信の確立ができませんでした。再度接続を試してください。"),
                    QStringLiteral("接続エラー")};
        case unitlink::SessionFailure::ConnectionLost:
            return {QStringLiteral("接続が切断されました"),
                    QStringLiteral("Korvex(") + sectionIP +
                        QStringLiteral(")との接続が切断されました。"),
                    sectionIP + QStringLiteral(" 接続エラー")};
        // ConnectFailed, and any value outside the enum, both reach the socket report after the
        // switch.
        case unitlink::SessionFailure::ConnectFailed:
            break;
    }
    return {QStringLiteral("接続に失敗しました"),
            QStringLiteral("接続に失敗しました。再度接続を試みてください。"),
            QStringLiteral("ソケット接続エラー")};
}

}  // namespace monitor
