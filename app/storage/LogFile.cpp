/*
 * Builds and reads the fixed-column QSO lines of an activation log and performs its rewrites.
 * buildLine pads each field so that the cutters below find it at its column, and readKey parses
 * the date and time that order the log. The rewrites are pure list functions (replaced, removed,
 * inserted). The file operations at the end hand them to rewrite(), which reads the whole log,
 * applies one and writes the result back only when it differs. Ajoute_QSO alone appends without
 * reading.
 */
#include "storage/LogFile.h"

#include "storage/FileIo.h"
#include "storage/Text.h"

#include <QDir>
#include <QFileInfo>

namespace qso {

namespace {

// Field widths of the building rule.
constexpr int kDate = 8;
constexpr int kTime = 5;
constexpr int kCallsign = 12;
constexpr int kDepartement = 2;
constexpr int kPrenom = 15;
constexpr int kRst = 2;
constexpr int kMode = 4;
constexpr int kBand = 3;
constexpr int kObservations = 30;
constexpr int kSeparator = 2;

// A value that fits spans width + 2 columns with its blanks: a 5-character callsign in width 12
// gets 9 blanks, 14 columns in all, so the next field starts where the reader cuts it.
void appendField(QByteArray& out, const QByteArray& value, int width) {
    out += value;
    out += text::spaces(kSeparator + width - static_cast<int>(value.size()));
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

int twoDigits(const char* p) {
    return (p[0] - '0') * 10 + (p[1] - '0');
}

// The date and time of a line, read from columns 1-8 and 11-15.
struct Key {
    QDate date;
    int minutes = 0; // of the day
};

// A line needs at least 15 bytes, digits and separators in their places, a real calendar date
// (31/02 is refused), an hour of 0-23 and a minute of 0-59. Example: "05/03/24  14:07" gives 5
// March 2024 and 847 minutes.
std::optional<Key> readKey(const QByteArray& line) {
    if (line.size() < 15)
        return std::nullopt;
    const char* d = line.constData();
    for (int i : {0, 1, 3, 4, 6, 7}) {
        if (!isDigit(d[i]))
            return std::nullopt;
    }
    if (d[2] != '/' || d[5] != '/')
        return std::nullopt;
    const char* t = d + 10;
    if (!isDigit(t[0]) || !isDigit(t[1]) || t[2] != ':' || !isDigit(t[3]) || !isDigit(t[4]))
        return std::nullopt;
    const int yy = twoDigits(d + 6);
    const QDate date(yy >= 50 ? 1900 + yy : 2000 + yy, twoDigits(d + 3), twoDigits(d));
    const int hour = twoDigits(t);
    const int minute = twoDigits(t + 3);
    if (!date.isValid() || hour > 23 || minute > 59)
        return std::nullopt;
    return Key{date, hour * 60 + minute};
}

// One number per minute, so the insertion compares without building QDateTime objects.
qint64 ordinal(const Key& key) {
    // A later day always outweighs any time of day, since a day adds 1440 and the minutes stay
    // below 1440.
    return key.date.toJulianDay() * 1440 + key.minutes;
}

QString scratchBeside(const QString& target, const QString& name) {
    return QFileInfo(target).absoluteDir().filePath(name);
}

// Reads the log, lets change() produce the new lines (nothing: no change),
// and writes them back atomically when they differ. The log is left untouched on any failure.
template <typename Change> int rewrite(const QString& logPath, const QString& scratchName, Change change) {
    // A failed read returns its code before change() runs, so the found flags of the callers stay
    // false.
    const fileio::Lines current = fileio::readLines(logPath);
    if (current.code != fileio::Ok)
        return current.code;
    const std::optional<QList<QByteArray>> lines = change(current.lines);
    // Nothing is written when nothing matched or the new lines equal the old ones, for example a
    // replacement by identical text; the result is still Ok.
    if (!lines || *lines == current.lines)
        return fileio::Ok;
    return fileio::replaceFile(logPath, scratchBeside(logPath, scratchName), fileio::joinLines(*lines));
}

} // namespace

QByteArray buildLine(const Fields& f) {
    QByteArray out;
    // 8+2, 5+2, 12+2, 2+2, 15+2, 2+2, 2+2 and 4+2 columns reach column 66, then 3 band columns, 5
    // of " Mhz " and 30 of observations make 104.
    out.reserve(104);
    appendField(out, f.date, kDate);
    appendField(out, f.time, kTime);
    appendField(out, f.callsign, kCallsign);
    appendField(out, f.departement, kDepartement);
    appendField(out, f.prenom, kPrenom);
    appendField(out, f.rstRecu, kRst);
    appendField(out, f.rstEnvoye, kRst);
    appendField(out, f.mode, kMode);
    out += text::padLeft(f.band, kBand);
    out += " Mhz ";
    out += text::padRight(f.observations, kObservations);
    return out;
}

QByteArray date(const QByteArray& line) {
    return text::mid(line, 1, 8);
}
QByteArray time(const QByteArray& line) {
    return text::mid(line, 11, 5);
}
QByteArray callsign(const QByteArray& line) {
    return text::mid(line, 18, 12);
}
QByteArray departement(const QByteArray& line) {
    return text::mid(line, 32, 2);
}
QByteArray prenom(const QByteArray& line) {
    return text::mid(line, 36, 15);
}
QByteArray rstRecu(const QByteArray& line) {
    // Reads three columns, 53-55, so a 3-character report that took one separator blank is read
    // whole.
    return text::mid(line, 53, 3);
}
QByteArray rstEnvoye(const QByteArray& line) {
    return text::mid(line, 57, 3);
}
QByteArray mode(const QByteArray& line) {
    return text::mid(line, 61, 4);
}
QByteArray bandNumber(const QByteArray& line) {
    return text::mid(line, 67, 3);
}
QByteArray bandWithUnit(const QByteArray& line) {
    return text::mid(line, 67, 8);
}
QByteArray observations(const QByteArray& line) {
    return text::mid(line, 75, 30);
}

std::optional<QDateTime> chronologicalKey(const QByteArray& line) {
    const std::optional<Key> key = readKey(line);
    if (!key)
        return std::nullopt;
    // UTC, so that no daylight-saving gap can move or refuse a time of day.
    return QDateTime(key->date, QTime(key->minutes / 60, key->minutes % 60), Qt::UTC);
}

namespace {

// The index must be in range and the line there must still equal the expected text; otherwise the
// caller yields nothing.
bool holds(const QList<QByteArray>& lines, qsizetype index, const QByteArray& line) {
    return index >= 0 && index < lines.size() && lines.at(index) == line;
}

} // namespace

std::optional<QList<QByteArray>> replaced(const QList<QByteArray>& lines, qsizetype index,
                                          const QByteArray& oldLine, const QByteArray& newLine) {
    if (!holds(lines, index, oldLine))
        return std::nullopt;
    QList<QByteArray> out = lines;
    out[index] = newLine;
    return out;
}

std::optional<QList<QByteArray>> removed(const QList<QByteArray>& lines, qsizetype index,
                                         const QByteArray& line) {
    if (!holds(lines, index, line))
        return std::nullopt;
    QList<QByteArray> out = lines;
    out.removeAt(index);
    return out;
}

QList<QByteArray> inserted(const QList<QByteArray>& lines, const QByteArray& line) {
    QList<QByteArray> out = lines;
    const std::optional<Key> own = readKey(line);
    if (own) {
        const qint64 mine = ordinal(*own);
        // Scans from the top and stops at the first readable line of the same minute or later, so
        // the new line goes before an existing QSO of the same minute. Unreadable lines are
        // skipped and keep their places relative to the others.
        for (qsizetype i = 0; i < lines.size(); ++i) {
            const std::optional<Key> other = readKey(lines.at(i));
            if (other && ordinal(*other) >= mine) {
                out.insert(i, line);
                return out;
            }
        }
    }
    out.append(line);
    return out;
}

} // namespace qso

int Ajoute_QSO(const QString& logPath, const QByteArray& line) {
    return fileio::appendLine(logPath, line);
}

int Remplace_QSO(const QString& logPath, const QByteArray& newLine, qsizetype index,
                 const QByteArray& oldLine, bool* found) {
    if (found)
        *found = false;
    return qso::rewrite(logPath, QStringLiteral("Temporaire.txt"), [&](const QList<QByteArray>& lines) {
        auto out = qso::replaced(lines, index, oldLine, newLine);
        if (found)
            *found = out.has_value();
        return out;
    });
}

int Supprime_QSO(const QString& logPath, qsizetype index, const QByteArray& line, bool* found) {
    if (found)
        *found = false;
    return qso::rewrite(logPath, QStringLiteral("Temporaire.txt"), [&](const QList<QByteArray>& lines) {
        auto out = qso::removed(lines, index, line);
        if (found)
            *found = out.has_value();
        return out;
    });
}

int Reinsere_QSO(const QString& logPath, const QByteArray& line) {
    return qso::rewrite(logPath, QStringLiteral("Temporaire6.txt"), [&](const QList<QByteArray>& lines) {
        // The list always holds one more line, so every successful read leads to a write.
        return std::optional<QList<QByteArray>>(qso::inserted(lines, line));
    });
}
