// Writes COUNT keys "<PREFIX>_<i>" into section "Shared" of FILE, one profile write each.
#include <QCoreApplication>
#include <cstdio>

#include "platform/ProfileFile.h"

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    // Exit code 2 marks a wrong argument count, apart from 1 for a failed write.
    if (argc != 4) {
        std::fprintf(stderr, "usage: profile_writer FILE PREFIX COUNT\n");
        return 2;
    }
    const platform::ProfileFile file(QString::fromLocal8Bit(argv[1]));
    const QString prefix = QString::fromLocal8Bit(argv[2]);
    // toInt gives 0 for text that is not a number, so nothing is written and the program exits 0.
    const int count = QString::fromLocal8Bit(argv[3]).toInt();
    for (int i = 0; i < count; ++i) {
        // One write per key, so another process writing the same file interleaves with these; the
        // first failure prints its reason and exits 1.
        const platform::Status s =
            file.write(QStringLiteral("Shared"), QStringLiteral("%1_%2").arg(prefix).arg(i),
                       QString::number(i));
        if (!s.ok()) {
            std::fprintf(stderr, "%s\n", qPrintable(s.error()));
            return 1;
        }
    }
    return 0;
}
