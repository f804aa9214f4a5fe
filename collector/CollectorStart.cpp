/*
 * Reads the unit list, the broker settings and the credentials in one pass and sorts problems into
 * errors, which stop the run, and notes, which are only logged. Every source is read even after an
 * error, so one run reports every problem.
 */
#include "collector/CollectorStart.h"

#include <QFileInfo>
#include <QSysInfo>

#include "monitor/core/UnitAddressSettings.h"

namespace collector {

// The host name suffix gives collectors on hosts with different names different ids.
QString defaultCollectorClientId() {
    return QStringLiteral("korvex-collector-") + QSysInfo::machineHostName();
}

CollectorSetup readCollectorSetup() {
    CollectorSetup setup;
    setup.config = readCollectorConfig();
    setup.errors = setup.config.errors;
    // An empty unit list is an error only when no entry error already explains it.
    if (setup.config.units.empty() && setup.errors.isEmpty()) {
        setup.errors << QStringLiteral(
            "設定ファイルの COLLECTOR に Unit(1) がありません（例: Unit(1)=127.0.0.2,analog,log）");
    }

    const mqtt::BrokerSettingsRead broker = mqtt::readBrokerSettings(defaultCollectorClientId());
    setup.errors += broker.errors;
    setup.broker = broker.settings;
    // A missing broker section is only a note, and nothing is sent.
    if (!setup.broker)
        setup.notes << QStringLiteral("MQTT ブローカーの設定がないため、何も送信しません");

    const QString path = credentialsPath();
    // A missing file is only a note, but an existing one that cannot be read, has loose
    // permissions or has a bad line is an error.
    if (QFileInfo::exists(path)) {
        QString error;
        setup.credentials = readCredentials(path, &error);
        if (!setup.credentials) setup.errors << error;
    } else {
        setup.notes << QStringLiteral(
                           "資格情報ファイル %1 がありません（ユニットの root "
                           "パスワードはユニットのページから取ります）")
                           .arg(path);
    }
    // A broker user name without an mqtt password is a note, not an error.
    if (setup.broker && !setup.broker->userName.isEmpty() &&
        (!setup.credentials || !setup.credentials->brokerPassword())) {
        setup.notes << QStringLiteral(
            "MQTT の UserName に対するパスワード (mqtt) が資格情報ファイルにありません");
    }
    return setup;
}

}  // namespace collector
