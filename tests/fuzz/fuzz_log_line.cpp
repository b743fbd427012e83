// The log's readers: field cuts, the chronological key, the list item, and the
// rewrites by line (replace, remove, insert by date and time), over any bytes.

#include "FuzzInput.h"

#include "Sous_Programmes.h"

#include "storage/FileIo.h"
#include "storage/LogFile.h"
#include "storage/QsoList.h"
#include "storage/Text.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray input = fuzz::bytes(data, size);
    const auto [line, rest] = fuzz::keyAndRest(input);
    const QList<QByteArray> lines = fileio::splitLines(rest);
    for (const QByteArray& l : lines) {
        FUZZ_CHECK(!l.contains('\n'));
        FUZZ_CHECK(qso::date(l).size() <= 8);
        FUZZ_CHECK(qso::callsign(l).size() <= 12);
        FUZZ_CHECK(qso::observations(l).size() <= 30);
        qso::time(l);
        qso::departement(l);
        qso::prenom(l);
        qso::rstRecu(l);
        qso::rstEnvoye(l);
        qso::mode(l);
        qso::bandNumber(l);
        qso::bandWithUnit(l);
        if (const auto key = qso::chronologicalKey(l))
            FUZZ_CHECK(key->isValid());
        FUZZ_CHECK(qsolist::item(1, l).endsWith(l));
    }
    // The duplicate search over the file's bytes agrees with the one over its lines.
    const QByteArray call = text::trimmed(qso::callsign(line));
    const QByteArray band = text::trimmed(qso::bandNumber(line));
    const QByteArray mode = text::trimmed(qso::mode(line));
    const Doublon inLines = Cherche_Doublon(lines, call, band, mode);
    const Doublon inContent = Cherche_Doublon(rest, call, band, mode);
    FUZZ_CHECK(inLines.found == inContent.found && inLines.date == inContent.date &&
               inLines.heure == inContent.heure && inLines.prenom == inContent.prenom);
    const QList<QByteArray> withNew = qso::inserted(lines, line);
    FUZZ_CHECK(withNew.size() == lines.size() + 1);
    FUZZ_CHECK(qso::removed(withNew, line).size() == lines.size() - lines.count(line));
    FUZZ_CHECK(qso::replaced(lines, line, line) == lines);
    // Written back and read again, the lines are the same bytes.
    FUZZ_CHECK(fileio::splitLines(fileio::joinLines(lines)) == lines);
    return 0;
}
