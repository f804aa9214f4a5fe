/*
 * Reads the numbered Unit(n) keys of the COLLECTOR section and parses each "address,kind[,log]"
 * entry. One message is gathered for each bad entry or repeated unit, rather than stopping at the
 * first. parseCollectorUnit reports failure through a nullopt result and an optional error
 * pointer.
 */
#include "collector/CollectorConfig.h"

#include <QHostAddress>

#include "settings/UnitKeys.h"

namespace collector {

std::optional<CollectorUnit> parseCollectorUnit(const QString& text, QString* error) {
    const QStringList parts = text.split(u',');
    // The reason is written only when the caller passed an error pointer, so a null pointer is
    // allowed.
    const auto fail = [error](const QString& why) -> std::optional<CollectorUnit> {
        if (error) *error = why;
        return std::nullopt;
    };
    if (parts.size() < 2 || parts.size() > 3) {
        return fail(QStringLiteral("「アドレス,analog|counter[,log]」ではありません"));
    }
    const QString address = parts[0].trimmed();
    const QStringList fields = address.split(u'.');
    QHostAddress parsed;
    // Both checks must pass: exactly four dot-separated fields, which are stored as written, and a
    // parse that QHostAddress accepts as IPv4.
    if (fields.size() != 4 || !parsed.setAddress(address) ||
        parsed.protocol() != QAbstractSocket::IPv4Protocol) {
        return fail(QStringLiteral("%1 はIPv4アドレスではありません").arg(address));
    }
    CollectorUnit unit;
    unit.address = {fields[0], fields[1], fields[2], fields[3]};
    // The kind and the log flag are trimmed and compared in lower case, so " Counter " is
    // accepted.
    const QString kind = parts[1].trimmed().toLower();
    if (kind == u"analog") {
        unit.kind = monitor::UnitKind::Analog;
    } else if (kind == u"counter") {
        unit.kind = monitor::UnitKind::Counter;
    } else {
        return fail(QStringLiteral("種類 %1 は analog か counter ではありません").arg(kind));
    }
    if (parts.size() == 3) {
        if (parts[2].trimmed().toLower() != u"log") {
            return fail(QStringLiteral("3つ目の項目は log だけです"));
        }
        unit.logging = true;
    }
    return unit;
}

CollectorConfig readCollectorConfig() {
    const QString section = QStringLiteral("COLLECTOR");
    CollectorConfig config;
    // Numbering stops at the first missing key: with Unit(1), Unit(2) and Unit(4) present, Unit(4)
    // is never read.
    for (int n = 1;; ++n) {
        const QString key = QStringLiteral("Unit(%1)").arg(n);
        const QString text = settings::readKey(section, key);
        if (settings::isMissing(text)) break;
        QString error;
        // A bad entry is recorded and skipped, and later entries are still read.
        if (std::optional<CollectorUnit> unit = parseCollectorUnit(text, &error)) {
            config.units.push_back(*unit);
        } else {
            config.errors << QStringLiteral("[%1] %2: %3").arg(section, key, error);
        }
    }
    // Each entry is compared only with earlier ones, so the same address and kind three times
    // gives three messages (pairs 1-0, 2-0, 2-1). The same address with different kinds is
    // allowed.
    for (std::size_t i = 0; i < config.units.size(); ++i) {
        for (std::size_t j = 0; j < i; ++j) {
            const CollectorUnit& a = config.units[i];
            const CollectorUnit& b = config.units[j];
            if (a.address == b.address && a.kind == b.kind) {
                config.errors << QStringLiteral("[%1] %2 が2回あります")
                                     .arg(section, monitor::joinAddress(a.address));
            }
        }
    }
    return config;
}

}  // namespace collector
