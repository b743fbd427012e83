/*
 * Reads ADIF bytes into header fields and records by jumping from one '<' to the next. parseTag
 * splits each tag into a name and an optional length and reports where its value ends, and read
 * resumes the scan just past that value. The data is in header mode until <eoh>, unless it starts
 * with '<'; after that, each valued field goes into the current record until <eor>. The first
 * error stops reading, leaves file.ok false and keeps whatever was read before it.
 */
#include "support/AdifReader.h"

namespace adif {

namespace {

// One parsed tag: its lower-cased name, its declared value length, and the byte offset just past
// the value, where the next search for '<' starts.
struct Tag {
    QByteArray name;
    qsizetype length = -1; // -1 for a tag without value (eoh, eor)
    qsizetype end = 0;     // just after the value
};

// Parses the tag that starts at data[at] == '<'; nothing when it is not one.
bool parseTag(const QByteArray& data, qsizetype at, Tag& tag, QString& error) {
    // The first '>' after the '<' closes the tag, so the tag text itself can hold no '>'.
    const qsizetype close = data.indexOf('>', at);
    if (close < 0) {
        error = QStringLiteral("unterminated tag at byte %1").arg(at);
        return false;
    }
    // Splitting on ':' turns "call:5:s" into name, length and type; a third part is allowed but
    // never checked.
    const QList<QByteArray> parts = data.mid(at + 1, close - at - 1).split(':');
    tag.name = parts.at(0).toLower();
    if (tag.name.isEmpty()) {
        error = QStringLiteral("empty tag name at byte %1").arg(at);
        return false;
    }
    // With no ':' this is a tag without a value, such as <eoh>, and it ends at the '>'.
    if (parts.size() == 1) {
        tag.length = -1;
        tag.end = close + 1;
        return true;
    }
    if (parts.size() > 3) {
        error = QStringLiteral("malformed tag at byte %1").arg(at);
        return false;
    }
    bool ok = false;
    tag.length = parts.at(1).toLongLong(&ok);
    // toLongLong would accept "+5" or "-0", and "-0" passes the negative check, so any leading
    // sign is refused explicitly.
    if (!ok || tag.length < 0 || parts.at(1).startsWith('+') || parts.at(1).startsWith('-')) {
        error = QStringLiteral("bad length in tag %1").arg(QString::fromLatin1(tag.name));
        return false;
    }
    // Example: with the '>' at byte 10 and a length of 5, the value needs bytes 11 to 15, so 14
    // bytes of data (11 + 5 = 16 > 14) are refused instead of giving a short value.
    if (close + 1 + tag.length > data.size()) {
        error = QStringLiteral("value of %1 runs past the end").arg(QString::fromLatin1(tag.name));
        return false;
    }
    tag.end = close + 1 + tag.length;
    return true;
}

} // namespace

File read(const QByteArray& data) {
    File file;
    qsizetype pos = 0;
    // When the first byte is '<' there is no header, so the first tag already belongs to a record.
    bool inHeader = !data.startsWith('<');
    Fields current;
    bool recordOpen = false;
    while (true) {
        const qsizetype at = data.indexOf('<', pos);
        if (at < 0)
            break;
        Tag tag;
        // parseTag writes its message straight into file.error; returning here keeps the records
        // already appended, with ok still false.
        if (!parseTag(data, at, tag, file.error))
            return file;
        // The value is the tag.length bytes just before tag.end; a tag without a value gets an
        // empty one.
        const QByteArray value = tag.length >= 0 ? data.mid(tag.end - tag.length, tag.length) : QByteArray();
        if (inHeader) {
            if (tag.name == "eoh") {
                // headerText is everything before <eoh>, including any header fields written in
                // it.
                file.headerText = data.left(at);
                inHeader = false;
            } else if (tag.length >= 0) {
                // QMap::insert replaces, so a repeated header field keeps its last value.
                file.header.insert(tag.name, value);
            }
        } else if (tag.name == "eor") {
            file.records.append(current);
            current.clear();
            recordOpen = false;
        } else if (tag.name == "eoh") {
            file.error = QStringLiteral("<eoh> after the header");
            return file;
        } else if (tag.length >= 0) {
            // Unlike header fields, a field name may not repeat within a record; the names are
            // already lower-cased, so CALL and call collide.
            if (current.contains(tag.name)) {
                file.error = QStringLiteral("field %1 twice in a record").arg(QString::fromLatin1(tag.name));
                return file;
            }
            current.insert(tag.name, value);
            recordOpen = true;
        }
        // Resuming after the value rather than after the '>' keeps a '<' inside a value from being
        // read as a tag.
        pos = tag.end;
    }
    if (inHeader) {
        file.error = QStringLiteral("no <eoh>");
        return file;
    }
    // Only a valued field sets recordOpen, so a valueless tag after the last <eor> does not count
    // as an unfinished record.
    if (recordOpen) {
        file.error = QStringLiteral("last record has no <eor>");
        return file;
    }
    file.ok = true;
    return file;
}

} // namespace adif
