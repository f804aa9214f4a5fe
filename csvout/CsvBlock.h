#pragma once

#include <QByteArray>
#include <QString>

namespace csvout {

// One file to be written: its bytes and where they go. The name is fixed when the block falls
// due (its creation stamp is that moment's), however late the file is written.
struct CsvBlock {
    QString folder;
    QString baseName;  // without ".csv"; " (2)"… is added when the name is taken
    QByteArray bytes;
    bool announce = true;  // "…を出力しました" on the status line once written
};

}  // namespace csvout
