#pragma once

#include <QHash>
#include <QString>
#include <optional>

namespace collector {

// The secrets a collector needs and the settings file must never hold: the units' root
// password and the broker's password. One "name = value" a line; blank lines and lines that
// start with "#" are skipped. Names: "root" (every unit), "root@<address>" (one unit, before
// "root"), "mqtt" (the broker).
class Credentials {
  public:
    // The root password for the unit at `address`.
    std::optional<QString> rootPassword(const QString& address) const;
    std::optional<QString> brokerPassword() const;

    // Reads `text`; an error names the line.
    static std::optional<Credentials> parse(const QByteArray& text, QString* error);

  private:
    QHash<QString, QString> values_;
};

// $XDG_CONFIG_HOME/PlotKorvexData/credentials.
QString credentialsPath();

// Reads the file, refusing it (as ssh does with keys) when anyone but its owner may read or
// write it, or when it belongs to another user. The error is the message to show.
std::optional<Credentials> readCredentials(const QString& path, QString* error);

}  // namespace collector
