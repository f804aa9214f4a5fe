#include "platform/ProfileFile.h"

#include <QByteArrayView>
#include <QFile>
#include <QLockFile>
#include <QSaveFile>
#include <vector>

#include "platform/Cp932.h"
#include "platform/ProfileValue.h"

namespace platform {
namespace {

constexpr int kLockWaitMs = 10000;
constexpr int kStaleLockMs = 30000;

bool sameName(QStringView a, QStringView b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

QByteArrayView trimBlanks(QByteArrayView bytes) {
    while (!bytes.isEmpty() && (bytes.front() == ' ' || bytes.front() == '\t')) {
        bytes = bytes.sliced(1);
    }
    while (!bytes.isEmpty() && (bytes.back() == ' ' || bytes.back() == '\t')) bytes.chop(1);
    return bytes;
}

// Most lines are plain ASCII; only the others go through the converter.
QString decode(QByteArrayView bytes) {
    for (const char c : bytes) {
        if (static_cast<unsigned char>(c) >= 0x80) return fromCp932(bytes.toByteArray());
    }
    return QString::fromLatin1(bytes);
}

// One line of the file as offsets into its bytes. The line break (LF, or CR LF) is not part of
// the content. Bytes are decoded only to name sections and keys; blanks, "[", ";" and "=" can
// never be the second byte of a CP932 character, so they are found in the bytes themselves.
struct Line {
    enum class Kind { Other, Section, Key };
    Kind kind = Kind::Other;
    QString name;
    qsizetype begin = 0;
    qsizetype valueBegin = 0;  // key lines: just after the "="
    qsizetype end = 0;         // end of the content
    qsizetype next = 0;        // start of the next line
};

void classify(QByteArrayView bytes, Line& line) {
    const QByteArrayView content = bytes.sliced(line.begin, line.end - line.begin);
    const QByteArrayView t = trimBlanks(content);
    if (t.isEmpty() || t.front() == ';') return;
    if (t.front() == '[') {
        const QString text = decode(t);
        const qsizetype close = text.indexOf(u']');
        if (close < 0) return;
        line.kind = Line::Kind::Section;
        line.name = trimProfileBlanks(QStringView(text).sliced(1, close - 1)).toString();
        return;
    }
    const qsizetype eq = t.indexOf('=');
    if (eq <= 0) return;
    line.kind = Line::Kind::Key;
    line.name = trimProfileBlanks(decode(t.first(eq))).toString();
    line.valueBegin = line.begin + (t.data() - content.data()) + eq + 1;
}

std::vector<Line> scan(QByteArrayView bytes) {
    std::vector<Line> lines;
    qsizetype pos = 0;
    while (pos < bytes.size()) {
        const qsizetype lf = bytes.indexOf('\n', pos);
        Line line;
        line.begin = pos;
        line.end = lf < 0 ? bytes.size() : lf;
        line.next = lf < 0 ? bytes.size() : lf + 1;
        if (line.end > line.begin && bytes[line.end - 1] == '\r') --line.end;
        classify(bytes, line);
        pos = line.next;
        lines.push_back(std::move(line));
    }
    return lines;
}

// The key's line in the first section of that name, and where a new key of the section goes
// (after its last key line); insertAt is -1 when the section is missing.
struct Place {
    const Line* key = nullptr;
    qsizetype insertAt = -1;
};

Place find(const std::vector<Line>& lines, QStringView section, QStringView key) {
    Place place;
    bool inSection = false;
    const auto insertAfter = [&place](const Line& line) { place.insertAt = line.next; };
    for (const Line& line : lines) {
        if (line.kind == Line::Kind::Section) {
            if (inSection) break;
            inSection = sameName(line.name, section);
            if (inSection) insertAfter(line);
            continue;
        }
        if (!inSection || line.kind != Line::Kind::Key) continue;
        insertAfter(line);
        if (!place.key && sameName(line.name, key)) place.key = &line;
    }
    return place;
}

QString valueOf(QByteArrayView bytes, const Line& line) {
    return decodeProfileValue(
        decode(trimBlanks(bytes.sliced(line.valueBegin, line.end - line.valueBegin))));
}

// A name that would not be found again once written (a character CP932 cannot hold, a line
// break, blanks at either end, "]" in a section, "=" in a key) is refused: reads would miss it
// and every write would add it once more.
bool storable(QStringView name, const QByteArray& line, Line::Kind kind) {
    for (const QChar c : name) {
        if (c.unicode() < 0x20) return false;
    }
    if (!roundTripsCp932(name)) return false;
    Line parsed;
    parsed.end = line.size();
    parsed.next = line.size();
    classify(line, parsed);
    return parsed.kind == kind && parsed.name == name;
}

bool storableNames(const QString& section, const QString& key) {
    return storable(section, '[' + toCp932(section) + ']', Line::Kind::Section) &&
           storable(key, toCp932(key) + '=', Line::Kind::Key);
}

Status unstorableNames(const QString& section, const QString& key) {
    return Status::failure(
        QStringLiteral("設定ファイルに書けない名前です: [%1] %2").arg(section, key));
}

// What ends the file's last line before something is added after it. A final CR without LF
// already ends the line for the reader; a CR LF after it would put the CR into that line.
QByteArrayView breakBeforeAppend(const QByteArray& bytes) {
    if (bytes.isEmpty() || bytes.endsWith('\n')) return {};
    return bytes.endsWith('\r') ? QByteArrayView("\n") : QByteArrayView("\r\n");
}

// Adds the key to its section, or the section with the key at the end of the file.
void insertKey(QByteArray& bytes, const Place& place, const QString& section, const QString& key,
               const QString& value) {
    QByteArray line = toCp932(key) + '=' + toCp932(encodeProfileValue(value)) + "\r\n";
    if (place.insertAt >= 0) {
        if (place.insertAt == bytes.size()) line.prepend(breakBeforeAppend(bytes));
        bytes.insert(place.insertAt, line);
        return;
    }
    bytes.append(breakBeforeAppend(bytes));
    bytes.append('[' + toCp932(section) + "]\r\n" + line);
}

std::optional<QByteArray> load(const QString& path, QString* error) {
    QFile file(path);
    if (!file.exists()) return QByteArray();
    if (!file.open(QIODevice::ReadOnly)) {
        if (error) *error = file.errorString();
        return std::nullopt;
    }
    return file.readAll();
}

Status save(const QString& path, const QByteArray& bytes) {
    QSaveFile file(path);
    file.setDirectWriteFallback(false);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        return Status::failure(file.errorString());
    }
    return Status::success();
}

// Runs a read-modify-write of the file's bytes under the lock file; apply returns whether it
// changed them.
template <typename Change>
Status change(const QString& path, Change&& apply) {
    QLockFile lock(path + QStringLiteral(".lock"));
    lock.setStaleLockTime(kStaleLockMs);
    if (!lock.tryLock(kLockWaitMs)) {
        return Status::failure(QStringLiteral("設定ファイルをロックできません: %1").arg(path));
    }
    QString error;
    std::optional<QByteArray> bytes = load(path, &error);
    if (!bytes) return Status::failure(error);
    if (!apply(*bytes, scan(*bytes))) return Status::success();
    return save(path, *bytes);
}

}  // namespace

ProfileFile::ProfileFile(QString path) : path_(std::move(path)) {}

std::optional<QString> ProfileFile::read(const QString& section, const QString& key) const {
    const std::optional<QByteArray> bytes = load(path_, nullptr);
    if (!bytes) return std::nullopt;
    const std::vector<Line> lines = scan(*bytes);
    const Place place = find(lines, section, key);
    if (!place.key) return std::nullopt;
    return valueOf(*bytes, *place.key);
}

Status ProfileFile::write(const QString& section, const QString& key, const QString& value) const {
    if (!storableNames(section, key)) return unstorableNames(section, key);
    return change(path_, [&](QByteArray& bytes, const std::vector<Line>& lines) {
        const Place place = find(lines, section, key);
        if (!place.key) {
            insertKey(bytes, place, section, key, value);
            return true;
        }
        if (valueOf(bytes, *place.key) == value) return false;
        // Only the value changes; the key keeps its spelling and everything else its bytes.
        bytes.replace(place.key->valueBegin, place.key->end - place.key->valueBegin,
                      toCp932(encodeProfileValue(value)));
        return true;
    });
}

std::optional<QString> ProfileFile::readOrCreate(const QString& section, const QString& key,
                                                 const QString& valueIfMissing,
                                                 Status* status) const {
    if (!storableNames(section, key)) {
        if (status) *status = unstorableNames(section, key);
        return std::nullopt;
    }
    std::optional<QString> result;
    Status s = change(path_, [&](QByteArray& bytes, const std::vector<Line>& lines) {
        const Place place = find(lines, section, key);
        if (place.key) {
            result = valueOf(bytes, *place.key);
            return false;
        }
        result = valueIfMissing;
        insertKey(bytes, place, section, key, valueIfMissing);
        return true;
    });
    if (!s.ok() && !result) result = read(section, key);
    if (status) *status = std::move(s);
    return result;
}

Status ProfileFile::remove(const QString& section, const QString& key) const {
    return change(path_, [&](QByteArray& bytes, const std::vector<Line>& lines) {
        const Place place = find(lines, section, key);
        if (!place.key) return false;
        bytes.remove(place.key->begin, place.key->next - place.key->begin);
        return true;
    });
}

}  // namespace platform
