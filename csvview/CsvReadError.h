#pragma once

#include <QString>

namespace csvview {

// Why a read failed. Numbered errors keep the numbers the Windows tool showed in its titles.
struct CsvReadError {
    enum class Kind {
        None,
        Numbered,            // "エラー(n, readCsvData)", 53 "エラー(53)"
        WithoutMeasureData,  // the writer's "Without measure Data" line
        NoDataRows,          // nothing after the column titles
    };

    // The numbers the readers give.
    static constexpr int kTooLarge = 7;  // also out of memory
    static constexpr int kOverflow = 6;
    static constexpr int kSubscript = 9;
    static constexpr int kTypeMismatch = 13;
    static constexpr int kBadFileName = 52;
    static constexpr int kFileNotFound = 53;
    static constexpr int kDeviceIo = 57;
    static constexpr int kPermissionDenied = 70;
    static constexpr int kPathFileAccess = 75;  // the path names a folder
    static constexpr int kPathNotFound = 76;

    static CsvReadError none() { return {}; }
    static CsvReadError numbered(int n) { return {Kind::Numbered, n}; }
    static CsvReadError of(Kind kind) { return {kind, 0}; }

    bool ok() const { return kind == Kind::None; }
    bool operator==(const CsvReadError&) const = default;

    Kind kind = Kind::None;
    int number = 0;
};

// The error number for a Linux error of opening or reading `path`. A missing file is 53 while
// its folder exists and 76 when the folder is missing too.
int csvErrorNumberFromErrno(int linuxError, const QString& path);

}  // namespace csvview
