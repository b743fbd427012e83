/*
 * Builds a searchable index of known callsigns from the first-name directory and MASTER.SCP
 * contents, and computes the duplicate mark and the QSO rate from log lines. CallIndex keeps two
 * groups, each holding its calls sorted, deduplicated and packed in one buffer, plus an inverted
 * index from every 3-byte key to the ids of the calls holding it. matches() fills its result in
 * four passes: directory prefixes, directory substrings, then the same two for MASTER.SCP,
 * stopping at max. Calls added after the build are kept sorted in m_added; they are merged into
 * the directory passes and skipped in the MASTER.SCP ones.
 */
#include "entry/Pileup.h"

#include "Sous_Programmes.h"
#include "storage/Text.h"

#include <QDate>

#include <algorithm>
#include <string_view>

namespace pileup {

namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}
bool isLetter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

std::string_view sv(QByteArrayView v) {
    return {v.data(), static_cast<size_t>(v.size())};
}

QByteArrayView trimmedView(QByteArrayView v) {
    // Carriage returns count as blanks, so CRLF files come out clean.
    const auto blank = [](char c) {
        return c == ' ' || c == '\t' || c == '\r';
    };
    qsizetype begin = 0;
    qsizetype end = v.size();
    while (begin < end && blank(v[begin]))
        ++begin;
    while (end > begin && blank(v[end - 1]))
        --end;
    return v.sliced(begin, end - begin);
}

uint32_t keyAt(QByteArrayView v, qsizetype i) {
    // The first byte goes in the highest bits, so keys sort in the same order as their three
    // bytes. The caller must leave at least 3 bytes from i.
    return (uint32_t(uint8_t(v[i])) << 16) | (uint32_t(uint8_t(v[i + 1])) << 8) | uint32_t(uint8_t(v[i + 2]));
}

void sortUnique(QList<QByteArray>& calls) {
    std::sort(calls.begin(), calls.end());
    calls.erase(std::unique(calls.begin(), calls.end()), calls.end());
}

// Lines of a file's content without their line ends.
template <typename F> void forEachLine(const QByteArray& content, F f) {
    qsizetype start = 0;
    while (start < content.size()) {
        // A last line without '\n' is still taken; a final '\n' does not make an extra empty line.
        qsizetype end = content.indexOf('\n', start);
        if (end < 0)
            end = content.size();
        f(QByteArrayView(content).sliced(start, end - start));
        start = end + 1;
    }
}

} // namespace

bool looksLikeCall(QByteArrayView part) {
    if (part.size() < 3)
        return false;
    bool digit = false;
    bool letterAfterDigit = false;
    // A letter only counts once a digit has been seen: "EA8" ends on its digit and fails, while
    // "VP2E" passes on its last letter.
    for (char c : part) {
        if (isDigit(c))
            digit = true;
        else if (isLetter(c))
            letterAfterDigit = letterAfterDigit || digit;
        else
            return false;
    }
    return letterAfterDigit;
}

QByteArray baseCall(const QByteArray& call) {
    if (!call.contains('/'))
        return call;
    QByteArray best;
    for (const QByteArray& part : call.split('/')) {
        // The strict comparison keeps the first of equal lengths: "EA8/F6ABC/M" keeps F6ABC, the
        // only part that qualifies.
        if (looksLikeCall(part) && part.size() > best.size())
            best = part;
    }
    return best.isEmpty() ? call : best;
}

QByteArray asciiUpper(QByteArrayView value) {
    QByteArray out = value.toByteArray();
    for (char& c : out) {
        if (c >= 'a' && c <= 'z')
            c = char(c - 32);
    }
    return out;
}

QList<QByteArray> directoryCalls(const QByteArray& content) {
    QList<QByteArray> calls;
    forEachLine(content, [&](QByteArrayView line) {
        // Only the first 12 bytes of a directory line hold its key.
        const QByteArrayView key = trimmedView(line.first(std::min<qsizetype>(12, line.size())));
        if (!key.isEmpty())
            calls << asciiUpper(key);
    });
    return calls;
}

QList<QByteArray> scpCalls(const QByteArray& content) {
    QList<QByteArray> calls;
    forEachLine(content, [&](QByteArrayView line) {
        const QByteArrayView call = trimmedView(line);
        if (!call.isEmpty() && call[0] != '#')
            calls << asciiUpper(call);
    });
    return calls;
}

// ---- CallIndex -------------------------------------------------------------

QByteArrayView CallIndex::Group::call(uint32_t i) const {
    // starts has one entry more than there are calls, so starts[i + 1] exists for the last call.
    return QByteArrayView(bytes).sliced(starts[i], starts[i + 1] - starts[i]);
}

bool CallIndex::Group::contains(QByteArrayView wanted) const {
    // A lower-bound binary search by byte order; the equality test then tells presence.
    uint32_t low = 0;
    uint32_t high = uint32_t(count());
    while (low < high) {
        const uint32_t mid = (low + high) / 2;
        if (sv(call(mid)) < sv(wanted))
            low = mid + 1;
        else
            high = mid;
    }
    return low < count() && call(low) == wanted;
}

// calls is taken by value and sorted here, so the caller's list is untouched. Cancellation is
// polled every 4096 calls and once before the sort; a cancelled group is left half built, and
// CallIndex::build then discards it.
bool CallIndex::Group::build(QList<QByteArray> calls, const std::atomic_bool* cancel) {
    const auto cancelled = [cancel] {
        return cancel && cancel->load(std::memory_order_relaxed);
    };
    sortUnique(calls);
    std::vector<uint64_t> pairs;
    starts.reserve(size_t(calls.size()) + 1);
    for (qsizetype i = 0; i < calls.size(); ++i) {
        if ((i & 4095) == 0 && cancelled())
            return false;
        const QByteArray& c = calls.at(i);
        starts.push_back(uint32_t(bytes.size()));
        bytes += c;
        // Each 3-byte window of the call becomes a pair with the key in the high half and the id
        // in the low half. Sorting the pairs groups them by key, with ids rising, that is, in
        // alphabetical order. unique drops a key repeated inside one call, as in "AAAA". Calls
        // under 3 bytes get no postings.
        for (qsizetype p = 0; p + 3 <= c.size(); ++p)
            pairs.push_back((uint64_t(keyAt(c, p)) << 32) | uint64_t(i));
    }
    starts.push_back(uint32_t(bytes.size()));
    if (cancelled())
        return false;
    std::sort(pairs.begin(), pairs.end());
    pairs.erase(std::unique(pairs.begin(), pairs.end()), pairs.end());
    ids.reserve(pairs.size());
    for (const uint64_t pair : pairs) {
        const uint32_t key = uint32_t(pair >> 32);
        // Each new key starts its postings at the current end of ids.
        if (keys.empty() || keys.back() != key) {
            keys.push_back(key);
            first.push_back(uint32_t(ids.size()));
        }
        ids.push_back(uint32_t(pair));
    }
    // Closing entry, so first[k + 1] is valid for the last key.
    first.push_back(uint32_t(ids.size()));
    return true;
}

// The postings of the typed text's rarest 3 characters, checked against the
// whole text: f(call, position) returns false to stop.
template <typename F> void CallIndex::Group::forEachMatch(QByteArrayView typed, F f) const {
    size_t bestBegin = 0;
    size_t bestEnd = 0;
    bool any = false;
    // Keeps the key with the fewest postings as the candidate list. A key that no call holds ends
    // the search with no callback. Under 3 typed bytes the loop never runs, and the empty range
    // visits nothing.
    for (qsizetype p = 0; p + 3 <= typed.size(); ++p) {
        const auto k = std::lower_bound(keys.begin(), keys.end(), keyAt(typed, p));
        if (k == keys.end() || *k != keyAt(typed, p))
            return; // no call holds these 3 characters
        const size_t index = size_t(k - keys.begin());
        if (!any || first[index + 1] - first[index] < bestEnd - bestBegin) {
            bestBegin = first[index];
            bestEnd = first[index + 1];
            any = true;
        }
    }
    for (size_t i = bestBegin; i < bestEnd; ++i) {
        const QByteArrayView c = call(ids[i]);
        // Holding the rarest key does not prove holding the whole text, so each candidate is
        // checked; position is the first occurrence.
        const size_t position = sv(c).find(sv(typed));
        if (position != std::string_view::npos && !f(c, position))
            return;
    }
}

CallIndex CallIndex::build(const QList<QByteArray>& directory, const QList<QByteArray>& scp,
                           const std::atomic_bool* cancel) {
    CallIndex index;
    // set_difference needs both lists sorted. A call in both lists stays only in the directory
    // group: directory {F4ABC} and MASTER.SCP {F4ABC, F5XYZ} leave {F5XYZ} to MASTER.SCP.
    QList<QByteArray> own = directory;
    sortUnique(own);
    QList<QByteArray> others = scp;
    sortUnique(others);
    QList<QByteArray> scpOnly;
    std::set_difference(others.cbegin(), others.cend(), own.cbegin(), own.cend(),
                        std::back_inserter(scpOnly));
    // If either build is cancelled, the whole index comes back empty.
    if (!index.m_directory.build(std::move(own), cancel) || !index.m_scp.build(std::move(scpOnly), cancel))
        return {};
    return index;
}

void CallIndex::collectOwn(QByteArrayView typed, bool prefixes, int max, QList<QByteArray>& out) const {
    const qsizetype room = max - out.size();
    if (room <= 0)
        return;
    // The calls of the build and those added since, merged in order.
    QList<QByteArray> own;
    m_directory.forEachMatch(typed, [&](QByteArrayView c, size_t position) {
        // Since position is the first occurrence, a call that starts with the text is taken only
        // by the prefix pass, so the two passes never repeat a call.
        if ((position == 0) == prefixes)
            own << c.toByteArray();
        // Collection stops once the remaining room is full; the calls added since the build are
        // appended next, then the sort merges both before the cut.
        return own.size() < room;
    });
    for (const QByteArray& c : m_added) {
        const size_t position = sv(c).find(sv(typed));
        if (position != std::string_view::npos && (position == 0) == prefixes)
            own << c;
    }
    std::sort(own.begin(), own.end());
    out << own.first(std::min(room, own.size()));
}

bool CallIndex::addedHolds(QByteArrayView call) const {
    // Relies on add() keeping m_added sorted in the same byte order.
    return std::binary_search(m_added.cbegin(), m_added.cend(), call,
                              [](QByteArrayView a, QByteArrayView b) { return sv(a) < sv(b); });
}

void CallIndex::collectScp(QByteArrayView typed, bool prefixes, int max, QList<QByteArray>& out) const {
    if (out.size() >= max)
        return;
    m_scp.forEachMatch(typed, [&](QByteArrayView c, size_t position) {
        // A call added since the build is already shown among the directory results, so its
        // MASTER.SCP copy is skipped.
        if ((position == 0) == prefixes && !addedHolds(c))
            out << c.toByteArray();
        return out.size() < max;
    });
}

QList<QByteArray> CallIndex::matches(QByteArrayView typed, int max) const {
    QList<QByteArray> out;
    const QByteArray upper = asciiUpper(trimmedView(typed));
    if (upper.size() < kMinTyped)
        return out;
    // The order of these four calls is the order of the result.
    collectOwn(upper, true, max, out);
    collectOwn(upper, false, max, out);
    collectScp(upper, true, max, out);
    collectScp(upper, false, max, out);
    return out;
}

void CallIndex::add(QByteArrayView call) {
    const QByteArray c = asciiUpper(trimmedView(call));
    // Empty calls and calls already in the directory group are ignored; the sorted insertion also
    // drops repeats.
    if (c.isEmpty() || m_directory.contains(c))
        return;
    const auto at = std::lower_bound(m_added.begin(), m_added.end(), c);
    if (at == m_added.end() || *at != c)
        m_added.insert(at, c);
}

qsizetype CallIndex::size() const {
    return m_directory.count() + m_scp.count() + m_added.size();
}

// ---- Duplicate mark --------------------------------------------------------

DoublonMark doublonMark(const QList<QByteArray>& logLines, const QByteArray& indicatif,
                        const QByteArray& bande, const QByteArray& mode) {
    // An empty call gives an empty mark without scanning the log.
    if (indicatif.isEmpty())
        return {};
    const Doublon d = Cherche_Doublon(logLines, indicatif, bande, mode);
    if (!d.found)
        return {};
    const QString heure = text::decode(text::trimmed(d.heure));
    return {QStringLiteral("DOUBLON ") + heure, QStringLiteral("Déjà contacté le ") +
                                                    text::decode(text::trimmed(d.date)) +
                                                    QStringLiteral(" à ") + heure};
}

// ---- Rate ------------------------------------------------------------------

namespace {

int twoDigits(const QByteArray& line, qsizetype at) {
    // -1 when the line is too short or either byte is not a digit.
    if (line.size() < at + 2 || !isDigit(line[at]) || !isDigit(line[at + 1]))
        return -1;
    return (line[at] - '0') * 10 + (line[at + 1] - '0');
}

// Minutes since the start of the Julian day count, or -1.
qint64 minuteOf(qint64 julianDay, int hour, int minute) {
    return julianDay * 1440 + hour * 60 + minute;
}

} // namespace

Rate rate(const QList<QByteArray>& logLines, const QDateTime& now) {
    Rate r;
    // Seconds are dropped, so a QSO in now's own minute has age 0.
    const qint64 nowMinute = minuteOf(now.date().toJulianDay(), now.time().hour(), now.time().minute());
    QByteArray lastDate;
    qint64 lastDay = -1;
    for (const QByteArray& line : logLines) {
        // Needs the slashes at bytes 2 and 5 and the colon at byte 12, i.e. "jj/mm/aa  hh:mm" from
        // the start.
        if (line.size() < 15 || line[2] != '/' || line[5] != '/' || line[12] != ':')
            continue;
        const QByteArray date = QByteArray::fromRawData(line.constData(), 8);
        // The day is worked out again only when the first 8 bytes change, so a run of lines with
        // the same date parses it once. The stored copy outlives the line.
        if (date != lastDate) {
            const int day = twoDigits(line, 0);
            const int month = twoDigits(line, 3);
            const int yy = twoDigits(line, 6);
            const QDate d(yy < 0 ? 0 : (yy >= 50 ? 1900 : 2000) + yy, month, day);
            // An unreadable year or an impossible day gives -1, and the check below then skips the
            // line.
            lastDay = yy >= 0 && d.isValid() ? d.toJulianDay() : -1;
            lastDate = QByteArray(line.constData(), 8);
        }
        const int hour = twoDigits(line, 10);
        const int minute = twoDigits(line, 13);
        if (lastDay < 0 || hour < 0 || hour > 23 || minute < 0 || minute > 59)
            continue;
        // Julian days carry the age across midnight. With now at 00:05, a QSO at 23:55 the day
        // before has age 10 and counts for the hour only; one at 23:56 has age 9 and counts for
        // both.
        const qint64 age = nowMinute - minuteOf(lastDay, hour, minute);
        if (age < 0 || age >= 60)
            continue;
        ++r.lastHour;
        if (age < 10)
            ++r.lastTenMinutes;
    }
    return r;
}

QString rateText(const Rate& r) {
    return QStringLiteral("%1 QSO / 10 min\n%2 QSO / 1 h").arg(r.lastTenMinutes).arg(r.lastHour);
}

} // namespace pileup
