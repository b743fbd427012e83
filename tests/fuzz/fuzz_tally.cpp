// The département codes and the tally over any log.

#include "FuzzInput.h"

#include "storage/FileIo.h"
#include "storage/Tally.h"

// Splits the fuzz input into a code and the remaining bytes, checks that the code's cell index
// lies in -1..99, exercises the grid lookups only for a real cell, then tallies the remaining
// bytes as log lines and checks both counts stay within 0..99.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto [code, rest] = fuzz::keyAndRest(fuzz::bytes(data, size));
    const int cell = tally::cellIndex(code);
    FUZZ_CHECK(cell >= -1 && cell <= 99);
    if (cell >= 0) {
        tally::gridText(cell);
        tally::gridVisible(cell);
    }
    const QList<QByteArray> lines = fileio::splitLines(rest);
    const tally::Result r = tally::Compte_Departements(lines, "7 Mhz", "SSB", "144 Mhz", "FM");
    FUZZ_CHECK(r.total >= 0 && r.total <= 99);
    FUZZ_CHECK(r.nbCarte >= 0 && r.nbCarte <= 99);
    return 0;
}
