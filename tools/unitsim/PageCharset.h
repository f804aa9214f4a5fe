#pragma once

#include <QByteArray>
#include <QString>

namespace unitsim {

// The byte encoding of the unit's pages: Shift_JIS (code page 932) as real units use, or UTF-8.
class PageCharset {
  public:
    explicit PageCharset(bool utf8) : utf8_(utf8) {}

    QByteArray name() const { return utf8_ ? "UTF-8" : "Shift_JIS"; }
    QByteArray encode(const QString& text) const;
    QString decode(const QByteArray& bytes) const;

  private:
    bool utf8_;
};

// Code page 932 through glibc iconv; characters without a form become "?".
QByteArray toCp932(const QString& text);
QString fromCp932(const QByteArray& bytes);

}  // namespace unitsim
