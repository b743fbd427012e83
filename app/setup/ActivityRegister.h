#pragma once

// The activity register, Liste_Activite.txt: one fixed-width line per
// activation, in the order the activations were added.
//
//   columns   1-13  reference        (up to 12 characters)
//            14-24  activator        (up to 10)
//            25-60  activity name    (up to 35)
//            61-65  canton number    (up to 4)
//            66-71  postal code      (up to 5)
//            72-84  activity type    (up to 12)
//            85-93  date "jj/mm/aa"  (8)
//            94-129 commune          (up to 35)
//
// Each field is its value followed by blanks up to its limit plus one, so a
// full line is 129 characters; older lines end after the date (93 characters)
// and have no commune. A line is known by its reference: its first 12
// characters, trimmed. Several lines may carry the same reference.
//
// The line functions work on bytes (Windows-1252, one byte per column) and
// never fail on a short or hand-edited line. The file functions read and
// rewrite the register in the program directory; a rewrite is atomic.

#include <QByteArray>
#include <QList>
#include <QString>

#include <array>
#include <optional>

namespace activity {

enum Column { Reference, Activeur, Nom, Canton, CodePostal, Type, Date, Commune, ColumnCount };

// The longest value each column holds; the column is one blank wider.
inline constexpr std::array<int, ColumnCount> kLimits = {12, 10, 35, 4, 5, 12, 8, 35};
// A line that ends after the date.
inline constexpr int kShortLineLength = 93;
inline constexpr int kLineLength = 129;
// Two lines describe the same activation when these first columns (reference,
// activator and name) are equal.
inline constexpr int kIdentityColumns = 60;

// The eight values of one line, in column order.
using Entry = std::array<QByteArray, ColumnCount>;

// 1-based first column of a field.
int firstColumn(Column column);

// The line for an entry: each value padded to its width. Trailing blanks of a
// value are not kept (they would only meet the padding); a value longer than
// its limit is cut to it so the later columns never move. Callers refuse such
// values before building a line.
QByteArray buildLine(const Entry& entry);
// The values of a line, each trimmed. Past its end a line gives empty values.
Entry readLine(const QByteArray& line);
// The trimmed first 12 characters.
QByteArray referenceOf(const QByteArray& line);

// One reference per line, in file order, duplicates included.
QList<QByteArray> references(const QList<QByteArray>& lines);
// The last line whose reference equals the given one exactly (case counts).
std::optional<Entry> lookup(const QList<QByteArray>& lines, const QByteArray& reference);
// The last line of that reference, as the register holds it.
std::optional<QByteArray> lastLineOf(const QList<QByteArray>& lines, const QByteArray& reference);
// A line whose date column does not hold a date "jj/mm/aa": its columns are
// shifted (a type longer than its column, written by an older program), so
// its values cannot be cut from it. Such a line is never rewritten.
bool isDamaged(const QByteArray& line);
// Every line whose first 60 columns equal those of the new line is replaced by
// it, in place, unless it is damaged; when none is, the new line is appended.
QList<QByteArray> addOrReplace(const QList<QByteArray>& lines, const QByteArray& line);
// Every line of the reference (compared trimmed) left out.
QList<QByteArray> removeReference(const QList<QByteArray>& lines, const QByteArray& reference);

// The reference as the register and the log file name use it: without its
// leading and trailing blanks, no-break spaces included.
QString trimmedReference(const QString& reference);
// Why a reference cannot name the activation's log file in the program folder,
// in French; empty when it can. The reference is taken trimmed of blanks.
QString referenceProblem(const QString& reference);

// ---- The file in the program directory ----

QString path();

struct Contents {
    int code = 0; // fileio code
    QList<QByteArray> lines;
};

// The register's lines. A missing register is created empty and read as such;
// any other read failure gives its code and no lines.
Contents load();
// Adds or replaces a line (see addOrReplace) and rewrites the register.
// Returns a fileio code; on failure the register is left as it was.
int add(const QByteArray& line);
// Removes every line of a reference and rewrites the register.
int remove(const QByteArray& reference);

} // namespace activity
