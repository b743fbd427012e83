/*
 * Reads, edits and rewrites the activity register as fixed-width byte lines, and checks whether a
 * reference can serve as a log file name. The line functions cut fields by the column limits in
 * the header, turn lines into entries and back, and pick lines by their trimmed reference. add and
 * remove read the whole register, change the list of lines in memory and write it all back. A
 * missing register counts as empty for those edits. load instead creates a missing register.
 */
#include "setup/ActivityRegister.h"

#include "storage/FileIo.h"
#include "storage/ProgramDir.h"
#include "storage/Text.h"

#include <QRegularExpression>
#include <QStringList>

namespace activity {

namespace {

// Drops only ' ' bytes at the end, so tabs are kept; a value made only of blanks gives an empty
// array.
QByteArray withoutTrailingBlanks(const QByteArray& value) {
    qsizetype end = value.size();
    while (end > 0 && value.at(end - 1) == ' ')
        --end;
    return value.left(end);
}

// Refuses code points below 32, DEL (127) and the nine characters Windows does not accept in a
// file name. A tab is below 32, so a reference holding one is refused rather than trimmed.
bool isRefusedInFileName(QChar c) {
    static const QString refused = QStringLiteral("/\\<>:\"|?*");
    return c.unicode() < 32 || c.unicode() == 127 || refused.contains(c);
}

// True for an empty value as well, which is why referenceProblem tests emptiness before calling
// it.
bool consistsOf(const QString& value, QChar c) {
    for (QChar v : value) {
        if (v != c)
            return false;
    }
    return true;
}

// Reads the register for a rewrite: a missing register counts as empty.
int readForRewrite(QList<QByteArray>& lines) {
    const fileio::Lines read = fileio::readLines(path());
    if (read.code == fileio::NotFound) {
        lines.clear();
        return fileio::Ok;
    }
    lines = read.lines;
    return read.code;
}

// The joined lines are handed to replaceFile along with the program's scratch file, in the order
// given.
int rewrite(const QList<QByteArray>& lines) {
    return fileio::replaceFile(path(), progdir::file(progdir::kScratch), fileio::joinLines(lines));
}

} // namespace

// Each earlier column takes its limit plus one blank. Example: firstColumn(Date) = 1 + 13 + 11 +
// 36 + 5 + 6 + 13 = 85, and firstColumn(Commune) = 94.
int firstColumn(Column column) {
    int first = 1;
    for (int c = 0; c < column; ++c)
        first += kLimits[c] + 1;
    return first;
}

QByteArray buildLine(const Entry& entry) {
    QByteArray line;
    line.reserve(kLineLength);
    for (int c = 0; c < ColumnCount; ++c) {
        // Trailing blanks are dropped before the cut, so a 12-byte type followed by blanks still
        // fits whole.
        const QByteArray value = withoutTrailingBlanks(entry[c]).left(kLimits[c]);
        // Padding to limit + 1 leaves at least one blank after every value. The eight widths add
        // up to 121 + 8 = 129 bytes.
        line += text::padRight(value, kLimits[c] + 1);
    }
    return line;
}

Entry readLine(const QByteArray& line) {
    Entry entry;
    for (int c = 0; c < ColumnCount; ++c) {
        const auto column = static_cast<Column>(c);
        // Each field is taken from its 1-based first column for its limit, so the separating blank
        // is never read into a value.
        entry[c] = text::trimmed(text::mid(line, firstColumn(column), kLimits[c]));
    }
    // A line of exactly 93 bytes is the older form that ends after the date, so its commune is
    // empty.
    if (line.size() == kShortLineLength)
        entry[Commune].clear();
    return entry;
}

QByteArray referenceOf(const QByteArray& line) {
    // Reads the reference field the same way readLine does, so lookups and the list compare the
    // same trimmed value.
    return text::trimmed(text::mid(line, 1, kLimits[Reference]));
}

QList<QByteArray> references(const QList<QByteArray>& lines) {
    QList<QByteArray> refs;
    refs.reserve(lines.size());
    for (const QByteArray& line : lines)
        refs.append(referenceOf(line));
    return refs;
}

std::optional<Entry> lookup(const QList<QByteArray>& lines, const QByteArray& reference) {
    std::optional<Entry> found;
    for (const QByteArray& line : lines) {
        // Each later match overwrites the earlier one, so the last line of the reference wins. The
        // reference passed in is not trimmed here, so callers pass it trimmed.
        if (referenceOf(line) == reference)
            found = readLine(line);
    }
    return found;
}

bool isDamaged(const QByteArray& line) {
    const QByteArray date = text::mid(line, firstColumn(Date), kLimits[Date]);
    // A line that ends before its date column is full gives fewer than 8 bytes and counts as
    // damaged.
    if (date.size() != 8)
        return true;
    for (int i = 0; i < 8; ++i) {
        const char c = date.at(i);
        // Positions 2 and 5 must be '/' and the six others digits: "12/11/05" passes, "12-11-05"
        // or a type spilling into column 85 does not. The calendar itself is not checked here.
        const bool ok = (i == 2 || i == 5) ? c == '/' : c >= '0' && c <= '9';
        if (!ok)
            return true;
    }
    return false;
}

std::optional<QByteArray> lastLineOf(const QList<QByteArray>& lines, const QByteArray& reference) {
    std::optional<QByteArray> found;
    for (const QByteArray& line : lines) {
        if (referenceOf(line) == reference)
            found = line;
    }
    return found;
}

QList<QByteArray> addOrReplace(const QList<QByteArray>& lines, const QByteArray& line) {
    // The first 60 bytes hold the reference, activator and name with their padding (13 + 11 + 36).
    const QByteArray identity = line.left(kIdentityColumns);
    QList<QByteArray> out;
    out.reserve(lines.size() + 1);
    bool found = false;
    for (const QByteArray& old : lines) {
        // Every undamaged match is replaced, so duplicates of one activation all become the new
        // line. A damaged match stays as it is, and when it is the only match the new line is
        // appended at the end.
        if (old.left(kIdentityColumns) == identity && !isDamaged(old)) {
            out.append(line);
            found = true;
        } else {
            out.append(old);
        }
    }
    if (!found)
        out.append(line);
    return out;
}

QList<QByteArray> removeReference(const QList<QByteArray>& lines, const QByteArray& reference) {
    // Unlike lookup, this trims the reference it is given, so a padded or unpadded reference
    // removes the same lines.
    const QByteArray ref = text::trimmed(reference);
    QList<QByteArray> out;
    out.reserve(lines.size());
    for (const QByteArray& line : lines) {
        if (referenceOf(line) != ref)
            out.append(line);
    }
    return out;
}

namespace {

// A blank, or the no-break space (AltGr + space on a French keyboard), which
// looks the same in a file name.
bool isBlank(QChar c) {
    return c == QLatin1Char(' ') || c == QChar(0x00A0);
}

} // namespace

// Only ' ' and U+00A0 are stripped, and only at the ends: inner blanks stay, and a value made only
// of them gives an empty string.
QString trimmedReference(const QString& value) {
    qsizetype begin = 0;
    qsizetype end = value.size();
    while (begin < end && isBlank(value.at(begin)))
        ++begin;
    while (end > begin && isBlank(value.at(end - 1)))
        --end;
    return value.mid(begin, end - begin);
}

namespace {

// The log is the reference followed by ".txt": a reference must not make it
// one of the program's own files (folders may not tell capitals apart, so
// neither does this), a dated copy of another log, a countries list, or a
// device name that Windows refuses as a file name.
QString takenFileName(const QString& ref) {
    // Compared without regard to case, so "temporaire" is refused like "Temporaire".
    static const QStringList ownFiles = {QStringLiteral("Temporaire"), QStringLiteral("Temporaire6"),
                                         QStringLiteral("Liste_Prenom"), QStringLiteral("Liste_Activite")};
    for (const QString& own : ownFiles) {
        if (ref.compare(own, Qt::CaseInsensitive) == 0)
            return own + QStringLiteral(".txt");
    }
    // The suffix "_dd_dd_dd" is nine characters long, so left(size - 9) is the log it would copy:
    // "ABC_01_02_03" is reported as a dated copy of the log ABC.
    static const QRegularExpression datedCopy(QStringLiteral("_\\d\\d_\\d\\d_\\d\\d$"));
    if (datedCopy.match(ref).hasMatch())
        return QStringLiteral("d'une copie datée du log ") + ref.left(ref.size() - 9);
    // "_Prefixes" is also nine characters long, so the same cut gives the name the country list
    // belongs to.
    if (ref.endsWith(QStringLiteral("_Prefixes"), Qt::CaseInsensitive))
        return QStringLiteral("de la liste des pays de ") + ref.left(ref.size() - 9);
    static const QRegularExpression device(QStringLiteral("^(CON|PRN|AUX|NUL|COM[1-9]|LPT[1-9])$"),
                                           QRegularExpression::CaseInsensitiveOption);
    if (device.match(ref).hasMatch())
        return ref + QStringLiteral(".txt (nom réservé par Windows)");
    // Empty means the name is free.
    return {};
}

} // namespace

QString referenceProblem(const QString& reference) {
    const QString ref = trimmedReference(reference);
    // The characters are checked on the untrimmed reference, so a control character among leading
    // or trailing blanks is still refused.
    for (QChar c : reference) {
        if (isRefusedInFileName(c))
            return QStringLiteral("Le numéro de l'activité sert de nom au fichier du log : "
                                  "les caractères / \\ < > : \" | ? * et les caractères de contrôle "
                                  "n'y sont pas permis");
    }
    if (ref.isEmpty())
        return QStringLiteral("Le numéro de l'activité ne peut pas être fait que de blancs");
    if (consistsOf(ref, QLatin1Char('.')))
        return QStringLiteral("Le numéro de l'activité ne peut pas être fait que de points");
    // Checked on the trimmed reference, so "  CON " is caught as CON.
    if (const QString taken = takenFileName(ref); !taken.isEmpty())
        return QStringLiteral("Le numéro de l'activité « %1 » donnerait au log le nom du fichier %2, "
                              "qui sert déjà au programme")
            .arg(ref, taken);
    return {};
}

QString path() {
    return progdir::file(progdir::kRegister);
}

Contents load() {
    Contents contents;
    const fileio::Lines read = fileio::readLines(path());
    if (read.code == fileio::NotFound) {
        // The register is delivered with the program; one that went missing starts empty.
        fileio::createIfMissing(path());
        return contents;
    }
    contents.code = read.code;
    contents.lines = read.lines;
    return contents;
}

int add(const QByteArray& line) {
    QList<QByteArray> lines;
    // Any non-zero read code returns before the rewrite, so the register is not touched.
    if (const int code = readForRewrite(lines))
        return code;
    return rewrite(addOrReplace(lines, line));
}

int remove(const QByteArray& reference) {
    QList<QByteArray> lines;
    if (const int code = readForRewrite(lines))
        return code;
    return rewrite(removeReference(lines, reference));
}

} // namespace activity
