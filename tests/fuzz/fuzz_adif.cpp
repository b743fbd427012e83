// The ADIF writer: whatever the log lines and the activator hold, the file
// read back by an independent ADIF reader gives one record per line with the
// fields cut from that line.

#include "FuzzInput.h"

#include "output/Exports.h"
#include "storage/FileIo.h"
#include "storage/Text.h"
#include "support/AdifReader.h"

namespace {
QByteArray cut(const QByteArray& line, int column, int length) {
    return text::trimmed(text::mid(line, column, length));
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto [activeur, rest] = fuzz::keyAndRest(fuzz::bytes(data, size));
    const QList<QByteArray> lines = fileio::splitLines(rest);
    int leftOut = -1;
    const adif::File file = adif::read(exports::adifDocument(lines, activeur.left(10), &leftOut));
    FUZZ_CHECK(file.ok);
    // A record for every line that has a callsign and a date, in order; the others are counted.
    QList<QByteArray> exported;
    for (const QByteArray& l : lines)
        if (exports::adifExportable(l))
            exported.append(l);
    FUZZ_CHECK(file.records.size() == exported.size());
    FUZZ_CHECK(leftOut == lines.size() - exported.size());
    for (qsizetype i = 0; i < exported.size(); ++i) {
        const QByteArray& l = exported.at(i);
        const adif::Fields& f = file.records.at(i);
        FUZZ_CHECK(!f.value("call").isEmpty());
        FUZZ_CHECK(f.value("call") == cut(l, 18, 12));
        FUZZ_CHECK(f.value("name") == cut(l, 36, 15));
        FUZZ_CHECK(f.value("mode") == cut(l, 61, 4));
        FUZZ_CHECK(f.value("rst_sent") == cut(l, 57, 3));
        FUZZ_CHECK(f.value("rst_rcvd") == cut(l, 53, 3));
        FUZZ_CHECK(f.value("state") == cut(l, 32, 2));
        FUZZ_CHECK(f.value("comment") == cut(l, 75, 30));
        FUZZ_CHECK(f.value("band") == exports::adifBand(cut(l, 67, 7)));
        FUZZ_CHECK(f.value("time_on") == f.value("time_off"));
        FUZZ_CHECK(f.value("qso_date").size() == 8);
    }
    return 0;
}
