/*
 * Reads the DXCC prefix table, finds the line a callsign belongs to, and builds the sorted
 * contacted-countries list and its saved file. fromContent cuts each line with cutLine and fills
 * m_premiere, which find then probes with every beginning of the callsign; Charge_Pays calls find
 * for each callsign and keeps one entry per key.
 */
#include "views/logic/Dxcc.h"

#include "storage/FileIo.h"
#include "storage/Text.h"
#include "views/logic/Recherche.h"

#include <QSet>

#include <algorithm>

namespace dxcc {

bool cutLine(const QByteArray& line, Ligne& out) {
    const qsizetype a = line.indexOf(';');
    const qsizetype b = a < 0 ? -1 : line.indexOf(';', a + 1);
    const qsizetype c = b < 0 ? -1 : line.indexOf(';', b + 1);
    // A line with fewer than three ";" or a key over 5 bytes is refused; the fourth field may
    // itself hold more ";".
    if (c < 0 || c - b - 1 > 5)
        return false;
    out.prefixe = line.left(a);
    out.nom = line.mid(a + 1, b - a - 1);
    out.cle = line.mid(b + 1, c - b - 1);
    out.reste = line.mid(c + 1);
    return true;
}

Table Table::fromContent(const QByteArray& content) {
    Table t;
    const QList<QByteArray> lines = fileio::splitLines(content);
    t.m_lignes.reserve(lines.size());
    for (const QByteArray& line : lines) {
        Ligne l;
        if (!cutLine(line, l)) {
            ++t.m_skipped;
            continue;
        }
        // m_longest bounds the prefix lengths find has to try.
        t.m_longest = std::max(t.m_longest, l.prefixe.size());
        t.m_lignes.append(std::move(l));
    }
    // Keep the first line of each prefix: walk back so the earliest one is written last.
    t.m_premiere.clear();
    for (int i = static_cast<int>(t.m_lignes.size()) - 1; i >= 0; --i)
        t.m_premiere.insert(t.m_lignes.at(i).prefixe, i);
    return t;
}

// Every prefix that can begin the callsign is one of its beginnings: the
// first line among those holding one of them is the first matching line.
int Table::find(const QByteArray& indicatif) const {
    int best = -1;
    const qsizetype longest = std::min(m_longest, indicatif.size());
    // n starts at 0, so a line with an empty prefix matches any callsign; for "F5ABC" the lookups
    // are "", "F", "F5" and so on up to the longest prefix.
    for (qsizetype n = 0; n <= longest; ++n) {
        // A view of the callsign's first n bytes, without a copy.
        const auto it = m_premiere.constFind(QByteArray::fromRawData(indicatif.constData(), n));
        // The smallest line index wins, not the longest prefix: file order decides.
        if (it != m_premiere.cend() && (best < 0 || *it < best))
            best = *it;
    }
    return best;
}

QByteArray entree(const QByteArray& cle, const QByteArray& nom) {
    return text::padRight(cle, 5) + ' ' + nom;
}

QList<QByteArray> Charge_Pays(const Table& table, const QList<QByteArray>& indicatifs) {
    QList<QByteArray> out;
    QSet<QByteArray> cles;
    for (const QByteArray& call : indicatifs) {
        const int i = table.find(call);
        if (i < 0)
            continue;
        const Ligne& l = table.lignes().at(i);
        if (cles.contains(l.cle))
            continue;
        cles.insert(l.cle);
        const QByteArray e = entree(l.cle, l.nom);
        // Each entry goes to its sorted place, so the list stays in text order as it grows.
        out.insert(std::lower_bound(out.begin(), out.end(), e), e);
    }
    return out;
}

QByteArray indicatifDeItem(const QString& item) {
    // The callsign field starts at column 24 (index 23), moved right by decalage() for five-digit
    // numbers.
    return text::trimmed(text::encodeLossy(item.mid(23 + recherche::decalage(item), 12)));
}

QString fichierPrefixes(const QString& reference) {
    return reference + QStringLiteral("_Prefixes.txt");
}

QByteArray contenuPrefixes(const QString& reference, const QList<QByteArray>& entrees) {
    QList<QByteArray> lines;
    lines.reserve(entrees.size() + 1);
    lines.append(text::encodeLossy(QStringLiteral("Pays contactés activité ") + reference));
    lines.append(entrees);
    return fileio::joinLines(lines);
}

} // namespace dxcc
