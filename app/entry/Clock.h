#pragma once

// Where the main window's clock reads the time. The program reads the system
// clock; a test hands in fixed instants.

#include <QDateTime>
#include <QString>

#include <functional>

namespace entry {

struct Clock {
    std::function<QDateTime()> utcNow;   // the current UTC time
    std::function<QDateTime()> localNow; // the current local time

    static Clock system() {
        return {[] { return QDateTime::currentDateTimeUtc(); },
                [] {
                    return QDateTime::currentDateTime();
                }};
    }
};

// "dd/mm/yy": two-digit day, month and year.
inline QString dateText(const QDateTime& t) {
    return t.toString(QStringLiteral("dd/MM/yy"));
}
// "hh:mm:ss" on the 24-hour clock.
inline QString timeText(const QDateTime& t) {
    return t.toString(QStringLiteral("HH:mm:ss"));
}

} // namespace entry
