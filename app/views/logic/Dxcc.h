#pragma once

// The DXCC prefix table "Continents_DXCC.csv" and the contacted-countries list.
//
// A table line is "prefix;name;key;rest": the first three ";" end the first
// three fields, the rest of the line is the fourth. A callsign belongs to the
// first line, in file order, whose prefix begins it (same bytes, case counts).
// The table is kept in memory with an index of its prefixes, which finds that
// same first line without reading the lines before it.

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

namespace dxcc {

inline const QString kTableName = QStringLiteral("Continents_DXCC.csv");

struct Ligne {
    QByteArray prefixe; // field 1
    QByteArray nom;     // field 2
    QByteArray cle;     // field 3, at most 5 characters
    QByteArray reste;   // field 4
};

// A line cut into its four fields; nothing when it has fewer than three ";"
// or a key longer than 5 characters.
bool cutLine(const QByteArray& line, Ligne& out);

class Table {
public:
    Table() = default;
    // Every line that fits the format, in file order; the others are skipped.
    static Table fromContent(const QByteArray& content);

    const QList<Ligne>& lignes() const { return m_lignes; }
    int skipped() const { return m_skipped; }
    // The index of the first line whose prefix begins the callsign, or -1.
    int find(const QByteArray& indicatif) const;

private:
    QList<Ligne> m_lignes;
    // Each prefix with the first line that holds it.
    QHash<QByteArray, int> m_premiere;
    qsizetype m_longest = 0;
    int m_skipped = 0;
};

// An entry of the countries list and a line of the saved file: the key, blanks
// up to 5 characters, one blank, the name.
QByteArray entree(const QByteArray& cle, const QByteArray& nom);

// The entries for the callsigns, one per key, sorted by their text. Callsigns
// that match no line are passed over.
QList<QByteArray> Charge_Pays(const Table& table, const QList<QByteArray>& indicatifs);

// The callsign of a main-list item: item columns 24 to 35, trimmed.
QByteArray indicatifDeItem(const QString& item);

// The saved file "<reference>_Prefixes.txt": its heading, then the entries, each line ended by CR LF.
QString fichierPrefixes(const QString& reference);
QByteArray contenuPrefixes(const QString& reference, const QList<QByteArray>& entrees);

} // namespace dxcc
