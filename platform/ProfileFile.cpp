#include "platform/ProfileFile.h"

#include <QFile>
#include <QLockFile>
#include <QSaveFile>
#include <QStringList>

#include "platform/Cp932.h"

namespace platform {
namespace {

constexpr int kLockWaitMs = 10000;
constexpr int kStaleLockMs = 30000;

bool sameName(QStringView a, QStringView b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// The name of a "[section]" line, or nullopt for any other line.
std::optional<QStringView> sectionName(QStringView line) {
    const QStringView t = line.trimmed();
    if (!t.startsWith(u'[')) return std::nullopt;
    const qsizetype close = t.indexOf(u']');
    if (close < 0) return std::nullopt;
    return t.mid(1, close - 1).trimmed();
}

// Key and raw value of a "key=value" line, or nullopt.
std::optional<std::pair<QStringView, QStringView>> keyLine(QStringView line) {
    const QStringView t = line.trimmed();
    if (t.isEmpty() || t.startsWith(u';') || t.startsWith(u'[')) return std::nullopt;
    const qsizetype eq = t.indexOf(u'=');
    if (eq <= 0) return std::nullopt;
    return std::make_pair(t.left(eq).trimmed(), t.mid(eq + 1).trimmed());
}

bool isQuoted(QStringView raw) {
    return raw.size() >= 2 && raw.startsWith(u'"') && raw.endsWith(u'"');
}

QString decodeValue(QStringView raw) {
    if (!isQuoted(raw)) return raw.toString();
    const QStringView inner = raw.mid(1, raw.size() - 2);
    QString out;
    out.reserve(inner.size());
    for (qsizetype i = 0; i < inner.size(); ++i) {
        const QChar c = inner[i];
        if (c != u'\\' || i + 1 >= inner.size()) {
            out.append(c);
            continue;
        }
        const QChar n = inner[++i];
        if (n == u'n') {
            out.append(u'\n');
        } else if (n == u'r') {
            out.append(u'\r');
        } else if (n == u'u' && i + 4 < inner.size()) {
            bool ok = false;
            const ushort code = inner.mid(i + 1, 4).toUShort(&ok, 16);
            if (ok) {
                out.append(QChar(code));
                i += 4;
            } else {
                out.append(u'\\').append(n);
            }
        } else {
            out.append(n);  // "\\" and anything unknown
        }
    }
    return out;
}

QString encodeValue(const QString& value) {
    const bool needsQuotes =
        value.contains(u'\n') || value.contains(u'\r') || isQuoted(value) || !fitsCp932(value);
    if (!needsQuotes) return value;
    QString out = QStringLiteral("\"");
    for (const QChar c : value) {
        if (c == u'\\') {
            out.append(QStringLiteral("\\\\"));
        } else if (c == u'\n') {
            out.append(QStringLiteral("\\n"));
        } else if (c == u'\r') {
            out.append(QStringLiteral("\\r"));
        } else if (!fitsCp932(QStringView(&c, 1))) {
            out.append(QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0')));
        } else {
            out.append(c);
        }
    }
    out.append(u'"');
    return out;
}

struct Document {
    QStringList lines;

    // Index of the key's line within its section, and the index after the section's last
    // key line (where a new key goes); -1 when the section is missing.
    struct Place {
        qsizetype keyLine = -1;
        qsizetype insertAt = -1;
    };

    Place find(const QString& section, const QString& key) const {
        Place place;
        bool inSection = false;
        for (qsizetype i = 0; i < lines.size(); ++i) {
            if (const auto name = sectionName(lines[i])) {
                if (inSection) break;
                inSection = sameName(*name, section);
                if (inSection) place.insertAt = i + 1;
                continue;
            }
            if (!inSection) continue;
            if (const auto kv = keyLine(lines[i])) {
                place.insertAt = i + 1;
                if (place.keyLine < 0 && sameName(kv->first, key)) place.keyLine = i;
            }
        }
        return place;
    }
};

std::optional<Document> load(const QString& path, QString* error) {
    QFile file(path);
    if (!file.exists()) return Document{};
    if (!file.open(QIODevice::ReadOnly)) {
        if (error) *error = file.errorString();
        return std::nullopt;
    }
    QString text = fromCp932(file.readAll());
    Document doc;
    doc.lines = text.split(u'\n');
    for (QString& line : doc.lines) {
        if (line.endsWith(u'\r')) line.chop(1);
    }
    if (!doc.lines.isEmpty() && doc.lines.last().isEmpty()) doc.lines.removeLast();
    return doc;
}

Status save(const QString& path, const Document& doc) {
    QByteArray bytes;
    for (const QString& line : doc.lines) {
        bytes.append(toCp932(line));
        bytes.append("\r\n");
    }
    QSaveFile file(path);
    file.setDirectWriteFallback(false);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        return Status::failure(file.errorString());
    }
    return Status::success();
}

// Runs a read-modify-write of the document under the lock file.
template <typename Change>
Status change(const QString& path, Change&& apply) {
    QLockFile lock(path + QStringLiteral(".lock"));
    lock.setStaleLockTime(kStaleLockMs);
    if (!lock.tryLock(kLockWaitMs)) {
        return Status::failure(QStringLiteral("設定ファイルをロックできません: %1").arg(path));
    }
    QString error;
    std::optional<Document> doc = load(path, &error);
    if (!doc) return Status::failure(error);
    if (!apply(*doc)) return Status::success();
    return save(path, *doc);
}

}  // namespace

ProfileFile::ProfileFile(QString path) : path_(std::move(path)) {}

std::optional<QString> ProfileFile::read(const QString& section, const QString& key) const {
    const std::optional<Document> doc = load(path_, nullptr);
    if (!doc) return std::nullopt;
    const Document::Place place = doc->find(section, key);
    if (place.keyLine < 0) return std::nullopt;
    return decodeValue(keyLine(doc->lines[place.keyLine])->second);
}

Status ProfileFile::write(const QString& section, const QString& key, const QString& value) const {
    return change(path_, [&](Document& doc) {
        const QString line = key + u'=' + encodeValue(value);
        const Document::Place place = doc.find(section, key);
        if (place.keyLine >= 0) {
            if (doc.lines[place.keyLine] == line) return false;
            doc.lines[place.keyLine] = line;
        } else if (place.insertAt >= 0) {
            doc.lines.insert(place.insertAt, line);
        } else {
            doc.lines.append(u'[' + section + u']');
            doc.lines.append(line);
        }
        return true;
    });
}

std::optional<QString> ProfileFile::readOrCreate(const QString& section, const QString& key,
                                                 const QString& valueIfMissing,
                                                 Status* status) const {
    std::optional<QString> result;
    Status s = change(path_, [&](Document& doc) {
        const Document::Place place = doc.find(section, key);
        if (place.keyLine >= 0) {
            result = decodeValue(keyLine(doc.lines[place.keyLine])->second);
            return false;
        }
        result = valueIfMissing;
        const QString line = key + u'=' + encodeValue(valueIfMissing);
        if (place.insertAt >= 0) {
            doc.lines.insert(place.insertAt, line);
        } else {
            doc.lines.append(u'[' + section + u']');
            doc.lines.append(line);
        }
        return true;
    });
    if (!s.ok() && !result) result = read(section, key);
    if (status) *status = std::move(s);
    return result;
}

Status ProfileFile::remove(const QString& section, const QString& key) const {
    return change(path_, [&](Document& doc) {
        const Document::Place place = doc.find(section, key);
        if (place.keyLine < 0) return false;
        doc.lines.removeAt(place.keyLine);
        return true;
    });
}

}  // namespace platform
