// The first-name directory: the lookup by callsign and the line replacement.

#include "FuzzInput.h"

#include "storage/FileIo.h"
#include "storage/FirstNames.h"
#include "storage/Text.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto [callsign, rest] = fuzz::keyAndRest(fuzz::bytes(data, size));
    const QList<QByteArray> lines = fileio::splitLines(rest);
    const prenoms::Lookup found = prenoms::Cherche_Prenom(lines, callsign);
    // The search over the file's bytes finds what the line by line reading finds.
    const prenoms::Lookup inContent = prenoms::lookUpInContent(rest, callsign);
    FUZZ_CHECK(inContent.found == found.found);
    FUZZ_CHECK(inContent.departement == found.departement);
    FUZZ_CHECK(inContent.prenom == found.prenom);
    FUZZ_CHECK(found.departement.size() <= 2);
    const QByteArray line = prenoms::ligne(callsign.left(12), found.departement, found.prenom);
    const QList<QByteArray> updated = prenoms::withLine(lines, line, !found.found);
    FUZZ_CHECK(updated.size() == lines.size() + (found.found ? 0 : 1));
    // The rewrite over the file's bytes gives the lines cut, replaced and joined.
    for (const QByteArray& newLine : {line, rest.left(20), callsign}) {
        for (const bool absent : {false, true}) {
            bool changed = false;
            const QByteArray bytes = prenoms::withLineInContent(rest, newLine, absent, changed);
            const QList<QByteArray> expected = prenoms::withLine(lines, newLine, absent);
            FUZZ_CHECK(bytes == fileio::joinLines(expected));
            FUZZ_CHECK(changed == (expected != lines));
        }
    }
    // What was just written is found again.
    const prenoms::Lookup again = prenoms::Cherche_Prenom(updated, text::trimmed(callsign.left(12)));
    if (!text::trimmed(callsign.left(12)).isEmpty() && !callsign.left(12).contains(' '))
        FUZZ_CHECK(again.found);
    return 0;
}
