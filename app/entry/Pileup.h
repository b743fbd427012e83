#pragma once

// Help in the pile-up, widget-free (QtCore only): the known callsigns that
// contain what is typed, the base callsign of a portable call, the duplicate
// mark shown while the callsign is typed, and the QSO rate.

#include <QByteArray>
#include <QByteArrayView>
#include <QDateTime>
#include <QList>
#include <QString>

#include <atomic>
#include <cstdint>
#include <vector>

namespace pileup {

// ---- Callsigns -------------------------------------------------------------

// Letters and digits only, at least 3 of them, and a digit followed somewhere
// by a letter: "F4ABC", "2E0ABC", "VP2E". Not a prefix ("EA8", "F") nor a
// suffix ("P", "MM", "QRP").
bool looksLikeCall(QByteArrayView part);

// The station behind a portable call: the longest part between the slashes
// that looks like a callsign ("F4ABC/P" -> "F4ABC", "F/ON4XY" -> "ON4XY",
// "EA8/F6ABC/M" -> "F6ABC"); the first of equal lengths. A call without a
// slash, or with no such part, is its own base.
QByteArray baseCall(const QByteArray& call);

// ASCII letters in capitals, other bytes unchanged.
QByteArray asciiUpper(QByteArrayView value);

// The callsigns of the first-name directory's content (its keys, trimmed).
QList<QByteArray> directoryCalls(const QByteArray& content);
// The callsigns of a MASTER.SCP file: one a line, "#" starts a comment line.
QList<QByteArray> scpCalls(const QByteArray& content);

// ---- Partial check ---------------------------------------------------------

// The known callsigns, searched by any part of 3 characters or more. The
// directory's calls come first, then MASTER.SCP's; in each group the calls
// that begin with the typed text come before those that only contain it, in
// alphabetical order. A call in both lists counts as the directory's.
// Built once (in the background: build() may be cancelled), then searched on
// every key; add() records a call the directory has just learnt.
class CallIndex {
public:
    static constexpr int kMaxShown = 8;
    static constexpr int kMinTyped = 3;

    CallIndex() = default;
    // cancel, when given and set, stops the build early (the index is then empty).
    static CallIndex build(const QList<QByteArray>& directory, const QList<QByteArray>& scp,
                           const std::atomic_bool* cancel = nullptr);

    // Up to max calls that contain typed (compared in capitals); none below 3 characters.
    QList<QByteArray> matches(QByteArrayView typed, int max = kMaxShown) const;
    // A call recorded in the directory: shown with the directory's from now on.
    void add(QByteArrayView call);
    qsizetype size() const;

private:
    // One group of calls: the calls in alphabetical order, one after the other
    // in a byte buffer, and for every 3 characters the calls holding them.
    struct Group {
        QByteArray bytes;
        std::vector<uint32_t> starts; // call i is bytes[starts[i], starts[i + 1])
        std::vector<uint32_t> keys;   // the 3-character keys, sorted
        std::vector<uint32_t> first;  // postings of keys[k] are ids[first[k], first[k + 1])
        std::vector<uint32_t> ids;

        qsizetype count() const { return starts.empty() ? 0 : qsizetype(starts.size()) - 1; }
        QByteArrayView call(uint32_t i) const;
        bool contains(QByteArrayView call) const;
        bool build(QList<QByteArray> calls, const std::atomic_bool* cancel);
        // The ids whose call holds the text, in alphabetical order.
        template <typename F> void forEachMatch(QByteArrayView typed, F f) const;
    };

    // The matches of one group, those beginning with the text or the others, up to max in all.
    void collectOwn(QByteArrayView typed, bool prefixes, int max, QList<QByteArray>& out) const;
    void collectScp(QByteArrayView typed, bool prefixes, int max, QList<QByteArray>& out) const;
    bool addedHolds(QByteArrayView call) const;

    Group m_directory;
    Group m_scp;
    QList<QByteArray> m_added; // recorded since the build, in alphabetical order
};

// ---- Duplicate mark --------------------------------------------------------

// The mark shown beside the callsign while it is typed, when the log holds
// the call on the same band and mode (the first such QSO, as Enter finds it):
// "DOUBLON 08:35", and its tip with the date, "Déjà contacté le 13/01/06 à
// 08:35". Both empty otherwise, or for an empty call.
struct DoublonMark {
    QString text;
    QString tip;
};
DoublonMark doublonMark(const QList<QByteArray>& logLines, const QByteArray& indicatif,
                        const QByteArray& bande, const QByteArray& mode);

// ---- Rate ------------------------------------------------------------------

struct Rate {
    int lastTenMinutes = 0;
    int lastHour = 0;
    bool operator==(const Rate&) const = default;
};

// The QSOs whose date and time (as the log holds them, "jj/mm/aa" and
// "hh:mm", years 50-99 of the 1900s) fall in the last 10 minutes and the last
// 60 minutes before now, now's minute included. Lines whose date or time
// cannot be read, and QSOs after now, are not counted.
Rate rate(const QList<QByteArray>& logLines, const QDateTime& now);
// "3 QSO / 10 min" and "25 QSO / 1 h", one under the other.
QString rateText(const Rate& r);

} // namespace pileup
