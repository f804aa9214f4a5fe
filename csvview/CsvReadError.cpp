/*
 * Maps a Linux errno from opening or reading a CSV file to the Windows-style error numbers in
 * CsvReadError.
 */
#include "csvview/CsvReadError.h"

#include <QFileInfo>
#include <cerrno>

namespace csvview {

int csvErrorNumberFromErrno(int linuxError, const QString& path) {
    switch (linuxError) {
        case ENOENT:
            // ENOENT is 53 when the file's folder exists, and 76 when the folder is missing as
            // well.
            return QFileInfo(QFileInfo(path).absolutePath()).isDir() ? CsvReadError::kFileNotFound
                                                                     : CsvReadError::kPathNotFound;
        case ENOTDIR:
            return CsvReadError::kPathNotFound;
        case EACCES:
        case EPERM:
        case EROFS:
        case EBUSY:
        case ETXTBSY:
        case EAGAIN:
            return CsvReadError::kPermissionDenied;
        case ENAMETOOLONG:
        case EINVAL:
        case EILSEQ:
        case ELOOP:
            return CsvReadError::kBadFileName;
        case EISDIR:
            return CsvReadError::kPathFileAccess;
        case ENOMEM:
        case EFBIG:
        case EOVERFLOW:
            return CsvReadError::kTooLarge;
        // Any other errno counts as a device I/O error, 57.
        default:
            return CsvReadError::kDeviceIo;
    }
}

}  // namespace csvview
