#pragma once

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QList>
#include <QStringList>
#include <QTemporaryDir>

#include "csvout/OutputContext.h"

namespace testsupport {

// A folder for output files, a clock the test sets, and the status texts the window would show.
class OutputFolder {
  public:
    explicit OutputFolder(QDateTime start) : now(std::move(start)) {
        context.clock = [this] { return now; };
        context.status = [this](const QString& text) { statuses << text; };
    }

    QString path() const { return dir_.path(); }
    // A folder below it, created, as a folder picker gives it (no separator at the end).
    QString sub(const QString& name) const {
        QDir(dir_.path()).mkpath(name);
        return dir_.path() + QLatin1Char('/') + name;
    }
    // File names in a folder, sorted; hidden files too, so a left-over temporary file shows.
    static QStringList files(const QString& folder) {
        return QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    }
    QStringList files() const { return files(path()); }
    static QByteArray read(const QString& folder, const QString& name) {
        QFile file(QDir(folder).filePath(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // Rows of a file after its header lines.
    static QList<QByteArray> rows(const QString& folder, const QString& name, int headerLines) {
        QList<QByteArray> lines = read(folder, name).split('\n');
        if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
        return lines.mid(headerLines);
    }

    QDateTime now;
    QStringList statuses;
    csvout::OutputContext context;

  private:
    QTemporaryDir dir_;
};

}  // namespace testsupport
