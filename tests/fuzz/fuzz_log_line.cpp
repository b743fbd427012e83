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
        FUZZ_CHECK(l.size() > qsolist::kShownBytes || qsolist::item(1, l).endsWith(l));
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
    // The inserted line taken out again at its place gives the log as it was.
    qsizetype at = 0;
    while (at < lines.size() && withNew.at(at) == lines.at(at))
        ++at;
    FUZZ_CHECK(withNew.at(at) == line);
    FUZZ_CHECK(qso::removed(withNew, at, line) == std::optional<QList<QByteArray>>(lines));
    if (!lines.isEmpty()) {
        // An edit changes the chosen line alone, and nothing when it no longer holds the expected text.
        const qsizetype i = static_cast<qsizetype>(size) % lines.size();
        const std::optional<QList<QByteArray>> edited = qso::replaced(lines, i, lines.at(i), line);
        FUZZ_CHECK(edited && edited->size() == lines.size() && edited->at(i) == line);
        for (qsizetype j = 0; j < lines.size(); ++j)
            FUZZ_CHECK(j == i || edited->at(j) == lines.at(j));
        if (lines.at(i) != line)
            FUZZ_CHECK(!qso::replaced(lines, i, line, line));
    }
    // Written back and read again, the lines are the same bytes.
    FUZZ_CHECK(fileio::splitLines(fileio::joinLines(lines)) == lines);
    return 0;
}
