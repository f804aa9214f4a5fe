#include "platform/FileRename.h"

#include <fcntl.h>
#include <unistd.h>

#include <QFile>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace platform {
namespace {

RenameOutcome failed(int code, QString* error) {
    if (error != nullptr) *error = QString::fromLocal8Bit(std::strerror(code));
    return RenameOutcome::Failed;
}

}  // namespace

RenameOutcome renameNoReplace(const QString& from, const QString& to, QString* error) {
    const QByteArray src = QFile::encodeName(from);
    const QByteArray dst = QFile::encodeName(to);
    if (::renameat2(AT_FDCWD, src.constData(), AT_FDCWD, dst.constData(), RENAME_NOREPLACE) == 0) {
        return RenameOutcome::Done;
    }
    if (errno == EEXIST) return RenameOutcome::Taken;
    if (errno != EINVAL && errno != ENOSYS) return failed(errno, error);
    // File systems without the flag: a hard link refuses a taken name just as well.
    if (::link(src.constData(), dst.constData()) == 0) {
        ::unlink(src.constData());
        return RenameOutcome::Done;
    }
    if (errno == EEXIST) return RenameOutcome::Taken;
    if (errno != EPERM && errno != ENOTSUP) return failed(errno, error);
    // Neither is offered (FAT and some network shares): check, then rename.
    if (QFile::exists(to)) return RenameOutcome::Taken;
    if (std::rename(src.constData(), dst.constData()) == 0) return RenameOutcome::Done;
    return failed(errno, error);
}

}  // namespace platform
