#pragma once

// Text as the data files hold it: bytes in Windows-1252, one byte per column.
// Lines are cut and padded here, never by arithmetic at the call site, and
// cutting never fails: a short or hand-edited line gives short or empty fields.

#include <QByteArray>
#include <QString>

#include <optional>

namespace text {

// Columns count from 1, as the file layouts number them.
QByteArray mid(const QByteArray& line, int column, int length);
// From a column to the end of the line.
QByteArray from(const QByteArray& line, int column);

// Leading and trailing blanks (spaces only) removed.
QByteArray trimmed(const QByteArray& value);

// n blanks; none when n is not positive.
QByteArray spaces(int n);
// The value followed by blanks up to width; a longer value is kept whole.
QByteArray padRight(const QByteArray& value, int width);
// Blanks in front of the value up to width.
QByteArray padLeft(const QByteArray& value, int width);

// Letters turned into capitals, accented ones included (é -> É), as far as
// Windows-1252 holds the capital.
QByteArray upper(const QByteArray& value);

// Windows-1252 <-> the widgets' text.
QString decode(const QByteArray& bytes);
// Nothing when a character cannot be written in Windows-1252, or is a control
// character (line end, tab...), which no field of a data file may hold.
std::optional<QByteArray> encode(const QString& value);
// The first character that encode() refuses, or an empty string.
QString firstUnencodable(const QString& value);
// The French message that refuses such a character in the named field.
QString unencodableMessage(const QString& value, const QString& fieldName);

// Only for text known to be encodable (program constants, checked fields):
// unencodable characters become '?', control characters a blank, so a line
// never breaks.
QByteArray encodeLossy(const QString& value);

} // namespace text
