// A settings file as found on disk (any bytes): every key it names reads the same before and
// after another key is written, and the written value reads back exactly.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdlib>
#include <utility>
#include <vector>

#include "platform/Cp932.h"
#include "platform/ProfileFile.h"

namespace {

using Name = std::pair<QString, QString>;  // section, key

// The section and key names the file's lines seem to name, as a reader would cut them.
std::vector<Name> namesIn(const QByteArray& bytes) {
    std::vector<Name> names;
    QString section;
    for (const QByteArray& rawLine : bytes.split('\n')) {
        const QString line = platform::fromCp932(rawLine).trimmed();
        if (line.startsWith(u'[') && line.contains(u']')) {
            section = line.mid(1, line.indexOf(u']') - 1);
        } else if (const qsizetype eq = line.indexOf(u'='); eq > 0) {
            names.emplace_back(section, line.left(eq).trimmed());
        }
        if (names.size() >= 32) break;
    }
    return names;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static QTemporaryDir folder;
    const QString path = folder.filePath("INI_FILE.ini");

    // The last byte picks how much of the input is the new value; the rest is the file.
    const std::size_t valueSize = size == 0 ? 0 : std::min<std::size_t>(data[size - 1], size - 1);
    const std::size_t fileSize = size == 0 ? 0 : size - 1 - valueSize;
    const QByteArray fileBytes(reinterpret_cast<const char*>(data), qsizetype(fileSize));
    const QString value =
        QString::fromUtf8(reinterpret_cast<const char*>(data) + fileSize, qsizetype(valueSize));
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) std::abort();
        file.write(fileBytes);
    }

    const platform::ProfileFile profile(path);
    const Name written{"FuzzSection", "FuzzKey"};
    std::vector<std::pair<Name, std::optional<QString>>> before;
    for (const Name& name : namesIn(fileBytes)) {
        if (name.first.compare(written.first, Qt::CaseInsensitive) == 0 &&
            name.second.compare(written.second, Qt::CaseInsensitive) == 0)
            continue;
        before.emplace_back(name, profile.read(name.first, name.second));
    }

    if (profile.write(written.first, written.second, value).ok()) {
        if (profile.read(written.first, written.second) != value) std::abort();
    }
    for (const auto& [name, old] : before) {
        if (profile.read(name.first, name.second) != old) std::abort();
    }
    return 0;
}
