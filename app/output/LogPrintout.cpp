/*
 * Builds the printed log's lines with the shared copy builder and names the job after the trimmed
 * activity number.
 */
#include "output/LogPrintout.h"

namespace logprint {

QList<QByteArray> lines(const QList<QByteArray>& logLines, const exports::Description& d) {
    return exports::copyLines(logLines, d, exports::Copy::Printout);
}

QString documentName(const exports::Description& d) {
    return d.numActivite.trimmed();
}

} // namespace logprint
