#pragma once

#include <QString>
#include <QStringView>

namespace platform {

// The text of a profile value (what follows "=") and the value it stands for. The format is
// described with ProfileFile.

// Drops ASCII blanks and tabs at both ends, as a Windows profile reader does (never other
// white space such as the full-width space).
QStringView trimProfileBlanks(QStringView text);

// The value a stored text (already trimmed) stands for.
QString decodeProfileValue(QStringView stored);

// The text to store so that the value reads back exactly; every character of it has a CP932
// form of its own.
QString encodeProfileValue(const QString& value);

}  // namespace platform
