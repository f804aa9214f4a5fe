#include "platform/ProfileFile.h"

#include <QByteArrayView>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSaveFile>
#include <deque>
#include <list>
#include <unordered_map>
#include <vector>

#include "platform/Cp932.h"
#include "platform/ProfileValue.h"

namespace platform {
namespace {

constexpr int kLockWaitMs = 10000;
constexpr int kStaleLockMs = 30000;
constexpr int kEmptyLockMs = 2000;
constexpr int kLockRetryMs = 250;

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
        if (error) {
            *error = QStringLiteral("設定ファイルを読み込めません: %1 (%2)")
                         .arg(path, file.errorString());
        }
        return std::nullopt;
    }
    return file.readAll();
}

// Control bytes other than tab and line ends never occur in CP932 text: such a file is not a
// settings file (a crash of another program, a wrong file copied over it). Changing it would
// mix our lines into it, so it is left alone.
bool damaged(const QByteArray& bytes) {
    for (const char c : bytes) {
        const auto u = static_cast<unsigned char>(c);
        if ((u < 0x20 && u != '\t' && u != '\r' && u != '\n') || u == 0x7f) return true;
    }
    return false;
}

Status damagedFile(const QString& path) {
    return Status::failure(QStringLiteral("設定ファイルが壊れています: %1").arg(path));
}

// A file whose owner may not write it is read-only, as the user marked it; it is kept even
// where the process could replace it (run as root).
bool readOnly(const QString& path) {
    return QFile::exists(path) && !(QFile::permissions(path) & QFileDevice::WriteOwner);
}

Status readOnlyFile(const QString& path) {
    return Status::failure(
        QStringLiteral("設定ファイルに書き込めません（読み取り専用）: %1").arg(path));
}

Status save(const QString& path, const QByteArray& bytes) {
    QSaveFile file(path);
    file.setDirectWriteFallback(false);
    // The explicit flush: a buffered write that fails (a full disk) is not seen by commit,
    // which would then put a cut file in place of the whole one.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.flush() ||
        !file.commit()) {
        return Status::failure(
            QStringLiteral("設定ファイルに書き込めません: %1 (%2)").arg(path, file.errorString()));
    }
    return Status::success();
}

// A writer killed between making the lock file and writing its process id into it leaves it
// empty, which QLockFile holds as taken until it is old; a live writer fills it at once.
void removeEmptyLockFile(const QString& lockPath) {
    const QFileInfo info(lockPath);
    if (info.exists() && info.size() == 0 &&
        info.lastModified().msecsTo(QDateTime::currentDateTime()) > kEmptyLockMs) {
        QFile::remove(lockPath);
    }
}

bool takeLock(QLockFile& lock, const QString& lockPath) {
    QDeadlineTimer deadline(kLockWaitMs);
    do {
        removeEmptyLockFile(lockPath);
        if (lock.tryLock(kLockRetryMs)) return true;
        // Only a lock held by another writer is worth waiting for; a folder that cannot hold
        // the lock file fails at once.
        if (lock.error() != QLockFile::LockFailedError) return false;
    } while (!deadline.hasExpired());
    return false;
}

// Runs a read-modify-write of the file's bytes under the lock file; apply returns whether it
// changed them.
template <typename Change>
Status change(const QString& path, Change&& apply) {
    const QString lockPath = path + QStringLiteral(".lock");
    QLockFile lock(lockPath);
    lock.setStaleLockTime(kStaleLockMs);
    if (!takeLock(lock, lockPath)) {
        return Status::failure(QStringLiteral("設定ファイルをロックできません: %1").arg(path));
    }
    QString error;
    std::optional<QByteArray> bytes = load(path, &error);
    if (!bytes) return Status::failure(error);
    if (damaged(*bytes)) return damagedFile(path);
    if (readOnly(path)) return readOnlyFile(path);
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

QHash<QString, QString> ProfileFile::readSection(const QString& section) const {
    QHash<QString, QString> values;
    const std::optional<QByteArray> bytes = load(path_, nullptr);
    if (!bytes) return values;
    bool inSection = false;
    for (const Line& line : scan(*bytes)) {
        if (line.kind == Line::Kind::Section) {
            if (inSection) break;  // only the first section of the name counts, as for a read
            inSection = sameName(line.name, section);
            continue;
        }
        if (!inSection || line.kind != Line::Kind::Key) continue;
        const QString name = line.name.toCaseFolded();
        if (!values.contains(name)) values.insert(name, valueOf(*bytes, line));
    }
    return values;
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
    // Files are replaced whole by a rename, so a read without the lock sees a whole file; the
    // lock is only needed to add the key.
    if (std::optional<QString> present = read(section, key)) {
        if (status) *status = Status::success();
        return present;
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

Status ProfileFile::check() const {
    QFile file(path_);
    if (!file.exists()) return Status::success();
    if (!file.open(QIODevice::ReadOnly)) {
        return Status::failure(
            QStringLiteral("設定ファイルを読み込めません: %1 (%2)").arg(path_, file.errorString()));
    }
    if (damaged(file.readAll())) return damagedFile(path_);
    if (readOnly(path_) || !QFileInfo(path_).isWritable()) return readOnlyFile(path_);
    return Status::success();
}

}  // namespace platform

namespace platform {
namespace {

// The file as a list of lines that a batch edits in place: each line is its content and its
// line break, both views into the loaded bytes until a change gives the line its own bytes.
struct BatchLine {
    Line::Kind kind = Line::Kind::Other;
    QString name;
    QByteArray content;
    QByteArray lineBreak;
    qsizetype valueOffset = 0;     // key lines: where the value begins in the content
    std::optional<QString> value;  // key lines: the value once known
};

using BatchLines = std::list<BatchLine>;

// The first section of a name, as `find` sees it: its key lines by name, in file order, and
// its last key line (the header while it has none), after which a new key goes.
struct BatchSection {
    BatchLines::iterator header;
    BatchLines::iterator lastKey;
    std::unordered_map<QString, std::deque<BatchLines::iterator>> keys;
};

class BatchEdit {
  public:
    explicit BatchEdit(const QByteArray& bytes) {
        for (const Line& line : scan(bytes)) {
            BatchLine entry;
            entry.kind = line.kind;
            entry.name = line.name;
            entry.content = bytes.sliced(line.begin, line.end - line.begin);
            entry.lineBreak = bytes.sliced(line.end, line.next - line.end);
            if (line.kind == Line::Kind::Key) entry.valueOffset = line.valueBegin - line.begin;
            lines_.push_back(std::move(entry));
            if (line.kind == Line::Kind::Section) {
                headers_.try_emplace(line.name.toCaseFolded(), std::prev(lines_.end()));
            }
        }
    }

    void apply(const ProfileChange& change) {
        BatchSection* section = sectionOf(change.section);
        if (!change.value) {
            if (section) remove(*section, change.key);
            return;
        }
        if (!section) {
            appendSection(change.section);
            section = sectionOf(change.section);
        }
        write(*section, change.key, *change.value);
    }

    bool changed() const { return changed_; }

    QByteArray bytes() const {
        QByteArray out;
        qsizetype size = 0;
        for (const BatchLine& line : lines_) size += line.content.size() + line.lineBreak.size();
        out.reserve(size);
        for (const BatchLine& line : lines_) out.append(line.content).append(line.lineBreak);
        return out;
    }

  private:
    BatchSection* sectionOf(const QString& name) {
        const QString folded = name.toCaseFolded();
        if (auto it = sections_.find(folded); it != sections_.end()) return &it->second;
        const auto header = headers_.find(folded);
        if (header == headers_.end()) return nullptr;
        BatchSection section;
        section.header = header->second;
        section.lastKey = header->second;
        for (auto it = std::next(header->second);
             it != lines_.end() && it->kind != Line::Kind::Section; ++it) {
            if (it->kind != Line::Kind::Key) continue;
            section.keys[it->name.toCaseFolded()].push_back(it);
            section.lastKey = it;
        }
        return &sections_.emplace(folded, std::move(section)).first->second;
    }

    QString valueOfLine(BatchLine& line) {
        if (!line.value) {
            line.value = decodeProfileValue(decode(
                trimBlanks(QByteArrayView(line.content)
                               .sliced(line.valueOffset, line.content.size() - line.valueOffset))));
        }
        return *line.value;
    }

    void write(BatchSection& section, const QString& key, const QString& value) {
        auto& found = section.keys[key.toCaseFolded()];
        if (!found.empty()) {
            BatchLine& line = *found.front();
            if (valueOfLine(line) == value) return;
            line.content =
                line.content.first(line.valueOffset) + toCp932(encodeProfileValue(value));
            line.value = value;
            changed_ = true;
            return;
        }
        if (section.lastKey->lineBreak.isEmpty()) section.lastKey->lineBreak = "\r\n";
        BatchLine line;
        line.kind = Line::Kind::Key;
        line.name = key;
        const QByteArray name = toCp932(key) + '=';
        line.content = name + toCp932(encodeProfileValue(value));
        line.lineBreak = "\r\n";
        line.valueOffset = name.size();
        line.value = value;
        const auto it = lines_.insert(std::next(section.lastKey), std::move(line));
        found.push_back(it);
        section.lastKey = it;
        changed_ = true;
    }

    void remove(BatchSection& section, const QString& key) {
        const auto keys = section.keys.find(key.toCaseFolded());
        if (keys == section.keys.end() || keys->second.empty()) return;
        const BatchLines::iterator it = keys->second.front();
        keys->second.pop_front();
        if (it == section.lastKey) {
            auto before = std::prev(it);
            while (before != section.header && before->kind != Line::Kind::Key) --before;
            section.lastKey = before;
        }
        lines_.erase(it);
        changed_ = true;
    }

    void appendSection(const QString& name) {
        if (!lines_.empty() && !lines_.back().lineBreak.endsWith('\n')) {
            lines_.back().lineBreak.append("\r\n");
        }
        BatchLine header;
        header.kind = Line::Kind::Section;
        header.name = name;
        header.content = '[' + toCp932(name) + ']';
        header.lineBreak = "\r\n";
        lines_.push_back(std::move(header));
        headers_.emplace(name.toCaseFolded(), std::prev(lines_.end()));
        changed_ = true;
    }

    BatchLines lines_;
    std::unordered_map<QString, BatchLines::iterator> headers_;
    std::unordered_map<QString, BatchSection> sections_;
    bool changed_ = false;
};

}  // namespace

Status ProfileFile::writeBatch(const std::vector<ProfileChange>& changes) const {
    for (const ProfileChange& c : changes) {
        if (c.value && !storableNames(c.section, c.key)) return unstorableNames(c.section, c.key);
    }
    return change(path_, [&](QByteArray& bytes, const std::vector<Line>&) {
        BatchEdit edit(bytes);
        for (const ProfileChange& c : changes) edit.apply(c);
        if (!edit.changed()) return false;
        bytes = edit.bytes();
        return true;
    });
}

}  // namespace platform
