// The DXCC prefix table: any content gives a table of the lines that fit
// "prefix;name;key;rest" (key of at most 5 characters), the others skipped,
// and the indexed lookup finds, for every callsign, the same line as the
// plain first-match scan in file order.
//
// Input: callsigns (one a line), a NUL, then the table's content. Without a
// NUL the whole input is the table. The callsigns looked up are those lines
// and their beginnings, and each prefix of the table, lengthened, shortened
// and followed by the next one's.

#include "FuzzInput.h"

#include "Sous_Programmes.h"
#include "storage/FileIo.h"
#include "views/logic/Dxcc.h"

#include <QSet>

#include <algorithm>

namespace {

// Enough callsigns to reach every case, few enough to keep each run quick.
constexpr qsizetype kMaxCalls = 512;

// The rule as stated: the first line in file order whose prefix begins the callsign.
int scan(const dxcc::Table& table, const QByteArray& call) {
    for (int i = 0; i < table.lignes().size(); ++i) {
        if (call.startsWith(table.lignes().at(i).prefixe))
            return i;
    }
    return -1;
}

void add(QList<QByteArray>& calls, const QByteArray& call) {
    if (calls.size() < kMaxCalls)
        calls.append(call);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto [callLines, content] = fuzz::keyAndRest(fuzz::bytes(data, size));
    const dxcc::Table table = dxcc::Table::fromContent(content);

    // Each line is kept whole, cut at its first three ";", or skipped: the two
    // counts add up to the lines of the content, and the order is the file's.
    const QList<QByteArray> lines = fileio::splitLines(content);
    FUZZ_CHECK(table.lignes().size() + table.skipped() == lines.size());
    qsizetype kept = 0;
    for (const QByteArray& line : lines) {
        const QList<QByteArray> fields = line.split(';');
        const bool fits = fields.size() >= 4 && fields.at(2).size() <= 5;
        dxcc::Ligne l;
        FUZZ_CHECK(dxcc::cutLine(line, l) == fits);
        if (!fits)
            continue;
        FUZZ_CHECK(kept < table.lignes().size());
        const dxcc::Ligne& t = table.lignes().at(kept++);
        FUZZ_CHECK(t.prefixe == fields.at(0) && t.nom == fields.at(1) && t.cle == fields.at(2));
        FUZZ_CHECK(t.reste == line.mid(fields.at(0).size() + fields.at(1).size() + fields.at(2).size() + 3));
        FUZZ_CHECK(t.prefixe == l.prefixe && t.nom == l.nom && t.cle == l.cle && t.reste == l.reste);
    }
    FUZZ_CHECK(kept == table.lignes().size());

    QList<QByteArray> calls;
    for (const QByteArray& call : fileio::splitLines(callLines)) {
        for (qsizetype n = call.size(); n >= 0; --n)
            add(calls, call.left(n));
    }
    const QList<dxcc::Ligne>& lignes = table.lignes();
    for (qsizetype i = 0; i < lignes.size() && calls.size() < kMaxCalls; ++i) {
        const QByteArray& p = lignes.at(i).prefixe;
        add(calls, p);
        add(calls, p + "1AB");
        if (!p.isEmpty())
            add(calls, p.chopped(1));
        if (i + 1 < lignes.size())
            add(calls, p + lignes.at(i + 1).prefixe);
    }

    for (const QByteArray& call : calls) {
        const int i = table.find(call);
        FUZZ_CHECK(i == scan(table, call));
        const Pays pays = Cherche_Pays(table, call);
        FUZZ_CHECK(pays.found == (i >= 0));
        if (i >= 0) {
            const dxcc::Ligne& l = lignes.at(i);
            FUZZ_CHECK(pays.cle == l.cle && pays.nom == l.nom && pays.reste == l.reste);
        }
    }

    // The countries list: one entry per key among the lines found, in order.
    QSet<QByteArray> keys;
    for (const QByteArray& call : calls) {
        const int i = table.find(call);
        if (i >= 0)
            keys.insert(lignes.at(i).cle);
    }
    const QList<QByteArray> entries = dxcc::Charge_Pays(table, calls);
    FUZZ_CHECK(entries.size() == keys.size());
    FUZZ_CHECK(std::is_sorted(entries.begin(), entries.end()));
    return 0;
}
