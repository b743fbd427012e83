// The activity register's line reader and the rewrites by reference.

#include "FuzzInput.h"

#include "setup/ActivityRegister.h"
#include "storage/FileIo.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto [reference, rest] = fuzz::keyAndRest(fuzz::bytes(data, size));
    const QList<QByteArray> lines = fileio::splitLines(rest);
    for (const QByteArray& l : lines) {
        const activity::Entry e = activity::readLine(l);
        // A line built from what was read never shifts its columns.
        const QByteArray rebuilt = activity::buildLine(e);
        FUZZ_CHECK(rebuilt.size() <= activity::kLineLength);
        FUZZ_CHECK(activity::readLine(rebuilt) ==
                   activity::readLine(activity::buildLine(activity::readLine(rebuilt))));
        FUZZ_CHECK(activity::referenceOf(l).size() <= 12);
    }
    FUZZ_CHECK(activity::references(lines).size() == lines.size());
    activity::lookup(lines, reference);
    const QList<QByteArray> removed = activity::removeReference(lines, reference);
    FUZZ_CHECK(removed.size() <= lines.size());
    if (!lines.isEmpty()) {
        const QList<QByteArray> added = activity::addOrReplace(lines, lines.first());
        // Replaced in place, unless a damaged line (its columns shifted) is left as it is.
        FUZZ_CHECK(added.size() == lines.size() ||
                   (activity::isDamaged(lines.first()) && added.size() == lines.size() + 1));
    }
    activity::referenceProblem(QString::fromLatin1(reference));
    return 0;
}
