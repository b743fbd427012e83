// Label composition: any log lines and any activation fields give label
// sheets whose left labels keep their width, so the right ones never move.

#include "FuzzInput.h"

#include "output/Labels.h"
#include "storage/FileIo.h"

// Splits the input at each NUL and uses the first eight parts as the activation fields shared by
// every label and the ninth as log lines, each made into a label entry. For each of the four
// sheets and both models, every left line of each kind must have exactly the width its group,
// model and kind set; right lines are only built. Whole sheets are then composed, and their rows
// must add up to one per pair of entries.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QList<QByteArray> parts = fuzz::bytes(data, size).split('\0');
    const auto part = [&](qsizetype i) {
        // Parts past the end read as empty, so an input without a NUL fills only the first field
        // and gives no entries.
        return i < parts.size() ? parts.at(i) : QByteArray();
    };
    labels::Common common{part(0), part(1), part(2), part(3), part(4), part(5), part(6), part(7)};
    QList<QByteArray> entries;
    for (const QByteArray& line : fileio::splitLines(part(8)))
        entries.append(labels::Ligne_Selection(line));
    // Rounded up, since a lone last label takes a row: 5 entries give (5 + 1) / 2 = 3 rows.
    const qsizetype pairs = (entries.size() + 1) / 2;
    const labels::Common trimmed = labels::trimmedCommon(common);
    for (const labels::Sheet sheet : {labels::Sheet::AveryL7162, labels::Sheet::AveryDP167,
                                      labels::Sheet::DecadryOLW4732, labels::Sheet::DecadryOLW4799}) {
        const labels::Group group = labels::groupOf(sheet);
        for (const labels::Model model : {labels::Model::French, labels::Model::English}) {
            for (const QByteArray& entry : entries) {
                const labels::Fields f = labels::fieldsOf(labels::chosenEntry(entry));
                for (const labels::LineKind kind :
                     {labels::LineKind::Title, labels::LineKind::Activity, labels::LineKind::Canton,
                      labels::LineKind::Qso, labels::LineKind::Station, labels::LineKind::Thanks}) {
                    FUZZ_CHECK(labels::leftLine(group, model, kind, f, trimmed).size() ==
                               labels::leftWidth(group, model, kind));
                    labels::rightLine(group, model, kind, f, trimmed);
                }
            }
            const QList<labels::SheetLines> sheets = labels::Compose_Feuilles(sheet, model, entries, common);
            qsizetype rows = 0;
            for (const labels::SheetLines& s : sheets) {
                // No sheet may come out empty or hold more rows than a sheet has.
                FUZZ_CHECK(s.rows >= 1 && s.rows <= labels::kRowsPerSheet);
                rows += s.rows;
            }
            FUZZ_CHECK(rows == pairs);
        }
    }
    return 0;
}
