/*
 * Numbers log lines for the log display through qsolist's item builders, fixing the number width
 * at 5 columns.
 */
#include "views/logic/AffichageLog.h"

#include "storage/QsoList.h"

namespace affichage {

namespace {
constexpr int kNumberWidth = 5;
}

QByteArray item(int number, const QByteArray& line) {
    return qsolist::item(number, line, kNumberWidth);
}

QStringList items(const QList<QByteArray>& lines) {
    return qsolist::items(lines, kNumberWidth);
}

} // namespace affichage
