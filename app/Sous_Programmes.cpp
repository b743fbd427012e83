/*
 * Checks the date, time and département typed in the entry windows, tells whether a callsign is
 * French, and looks for a previous QSO in the log's fixed-column lines. The shape of dates and
 * times is tested first by a digit-and-separator pattern; only then are their two-digit numbers
 * read and checked for range. Log fields are read by 1-based column and length as trimmed views,
 * so the search copies nothing until it finds a match.
 */
#include "Sous_Programmes.h"

#include "storage/Text.h"

#include <QByteArrayView>
#include <QDate>

#include <algorithm>

namespace {

bool isDigit(QChar c) {
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// 0 when the text has exactly the pattern's length, a digit "0" to "9" wherever
// the pattern has '9' and the pattern's own character everywhere else; 1 otherwise.
int checkPattern(const QString& texte, QLatin1StringView pattern) {
    // A length mismatch fails at once, so an empty text never matches a pattern that is not empty.
    if (texte.size() != pattern.size())
        return 1;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QChar c = texte.at(i);
        const bool ok = pattern.at(i) == QLatin1Char('9') ? isDigit(c) : c == pattern.at(i);
        if (!ok)
            return 1;
    }
    return 0;
}

// Columns column to column + length - 1 of the line, blanks trimmed, without copying.
QByteArrayView trimmedField(const QByteArray& line, qsizetype column, qsizetype length) {
    // Columns count from 1. Both ends are clamped to the line, so a short line gives a shorter or
    // empty field instead of reading past it: a 20-byte line asked for column 18, length 12 gives
    // bytes 17 to 19.
    qsizetype begin = std::min(column - 1, line.size());
    qsizetype end = std::min(line.size(), begin + length);
    const char* d = line.constData();
    while (begin < end && d[begin] == ' ')
        ++begin;
    while (end > begin && d[end - 1] == ' ')
        --end;
    return QByteArrayView(d + begin, end - begin);
}

int twoDigitsAt(const QString& texte, qsizetype at) {
    // Only valid once checkPattern has confirmed digits at both places: "07" gives 7.
    return (texte.at(at).unicode() - '0') * 10 + (texte.at(at + 1).unicode() - '0');
}

} // namespace

// A date that the calendar holds: two-digit years 50-99 are 19xx, 00-49 20xx,
// as the log's chronological order reads them.
int Controle_Date(const QString& texte) {
    if (checkPattern(texte, QLatin1StringView("99/99/99")) != 0)
        return 1;
    // "29/02/01" becomes 29 February 2001, which QDate rejects, so the result is 1; "15/06/75" is
    // read as 1975.
    const int yy = twoDigitsAt(texte, 6);
    const QDate date(yy >= 50 ? 1900 + yy : 2000 + yy, twoDigitsAt(texte, 3), twoDigitsAt(texte, 0));
    return date.isValid() ? 0 : 1;
}

int Controle_Heure(const QString& texte) {
    if (checkPattern(texte, QLatin1StringView("99:99")) != 0)
        return 1;
    // "24:00" has the right shape but fails here on its hour.
    return twoDigitsAt(texte, 0) <= 23 && twoDigitsAt(texte, 3) <= 59 ? 0 : 1;
}

bool Indicatif_Francais(const QString& indicatif) {
    // Only the leading F accepts either case; the two-letter prefixes are compared in capitals
    // only, so "th1abc" is not French.
    if (indicatif.startsWith(QLatin1Char('F')) || indicatif.startsWith(QLatin1Char('f')))
        return true;
    static const QStringList prefixes{QStringLiteral("TH"), QStringLiteral("TK"), QStringLiteral("TM"),
                                      QStringLiteral("TP"), QStringLiteral("TQ"), QStringLiteral("TV"),
                                      QStringLiteral("TW"), QStringLiteral("HW"), QStringLiteral("HX"),
                                      QStringLiteral("HY")};
    const QString first = indicatif.left(2);
    return first.size() == 2 && prefixes.contains(first);
}

QString Controle_Departement(const QString& texte) {
    if (texte.size() != 2)
        return QStringLiteral("2 caractères pour le département");
    if (!isDigit(texte.at(0)))
        return QStringLiteral("Que des chiffres pour le 1er caractère");
    const QChar second = texte.at(1);
    if (isDigit(second))
        return {};
    // A letter after the first digit is accepted only for Corsica: "2A" and "2b" pass, "3B" gets
    // the message.
    if (second == QLatin1Char('a') || second == QLatin1Char('b') || second == QLatin1Char('A') ||
        second == QLatin1Char('B'))
        return texte.at(0) == QLatin1Char('2') ? QString() : QStringLiteral("Que des chiffres ou 2a ou 2b)");
    return QStringLiteral("Département 2a ou 2b uniquement)");
}

Doublon Cherche_Doublon(const QList<QByteArray>& logLines, const QByteArray& indicatif,
                        const QByteArray& bande, const QByteArray& mode) {
    Doublon out;
    for (const QByteArray& line : logLines) {
        // The arguments are compared as given, so they must already be trimmed: a padded callsign,
        // band or mode never matches.
        if (trimmedField(line, 18, 12) == indicatif && trimmedField(line, 67, 3) == bande &&
            trimmedField(line, 61, 4) == mode) {
            out.found = true;
            out.date = text::mid(line, 1, 8);
            out.heure = text::mid(line, 11, 5);
            // Copied out of the view, which points into the log line.
            out.prenom = trimmedField(line, 36, 15).toByteArray();
            break;
        }
    }
    return out;
}
