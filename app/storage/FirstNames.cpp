#include "storage/FirstNames.h"

#include "storage/FileIo.h"
#include "storage/Text.h"

#include <QByteArrayView>
#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <cstring>

namespace prenoms {

namespace {

constexpr qsizetype kKey = 12;

// Calls f(line) for every line of the file content, without its CR LF, cut the
// way fileio::splitLines cuts them, but without building a list.
template <typename F> void forEachLine(const QByteArray& content, F f) {
    const char* data = content.constData();
    const qsizetype size = content.size();
    qsizetype start = 0;
    while (start < size) {
        const void* nl = std::memchr(data + start, '\n', static_cast<size_t>(size - start));
        const qsizetype end = nl ? static_cast<const char*>(nl) - data : size;
        qsizetype stop = end;
        if (stop > start && data[stop - 1] == '\r')
            --stop;
        f(QByteArrayView(data + start, stop - start));
        if (!nl)
            break;
        start = end + 1;
    }
}

QByteArrayView trimmedView(QByteArrayView v) {
    qsizetype begin = 0;
    qsizetype end = v.size();
    while (begin < end && v[begin] == ' ')
        ++begin;
    while (end > begin && v[end - 1] == ' ')
        --end;
    return v.sliced(begin, end - begin);
}

QByteArrayView keyOf(QByteArrayView line) {
    return line.first(std::min(line.size(), kKey));
}

bool matches(QByteArrayView line, QByteArrayView indicatif) {
    return trimmedView(keyOf(line)) == indicatif;
}

// Fills the lookup from a matching line; short lines give what they hold.
void take(Lookup& out, QByteArrayView line) {
    out.found = true;
    out.departement = line.size() > 13
                          ? line.sliced(13, std::min<qsizetype>(2, line.size() - 13)).toByteArray()
                          : QByteArray();
    out.prenom = line.size() > 16 ? line.sliced(16).toByteArray() : QByteArray();
}

void finish(Lookup& out) {
    if (!out.found)
        return;
    if (trimmedView(out.departement).isEmpty())
        out.departement.clear();
    out.prenom = text::upper(out.prenom);
}

} // namespace

Lookup Cherche_Prenom(const QList<QByteArray>& directoryLines, const QByteArray& indicatif) {
    Lookup out;
    for (const QByteArray& line : directoryLines) {
        if (matches(line, indicatif))
            take(out, line);
    }
    finish(out);
    return out;
}

Lookup Cherche_Prenom(const QString& directoryPath, const QByteArray& indicatif) {
    Lookup out;
    QByteArray content;
    if (fileio::readAll(directoryPath, content) != fileio::Ok)
        return out;
    forEachLine(content, [&](QByteArrayView line) {
        if (matches(line, indicatif))
            take(out, line);
    });
    finish(out);
    return out;
}

QByteArray ligne(const QByteArray& indicatif, const QByteArray& departement, const QByteArray& prenom) {
    return indicatif + text::spaces(13 - static_cast<int>(indicatif.size())) + departement +
           text::spaces(3 - static_cast<int>(departement.size())) + prenom;
}

QList<QByteArray> withLine(const QList<QByteArray>& directoryLines, const QByteArray& ligne,
                           bool prenomAbsent) {
    const QByteArrayView key = trimmedView(keyOf(ligne));
    QList<QByteArray> out;
    out.reserve(directoryLines.size() + 1);
    for (const QByteArray& line : directoryLines)
        out.append(matches(line, key) ? ligne : line);
    if (prenomAbsent)
        out.append(ligne);
    return out;
}

int Ajout_Prenom(const QString& directoryPath, const QByteArray& ligne, bool prenomAbsent) {
    QByteArray content;
    const int read = fileio::readAll(directoryPath, content);
    if (read != fileio::Ok && read != fileio::NotFound)
        return read;
    return Ajout_Prenom(directoryPath, content, read == fileio::Ok, ligne, prenomAbsent);
}

int Ajout_Prenom(const QString& directoryPath, const QByteArray& content, bool existed,
                 const QByteArray& ligne, bool prenomAbsent) {
    // Built straight from the bytes: the directory may hold many thousand lines.
    // A line is replaced when the lookup would find it: a hand-written line
    // holding only a callsign, shorter than its 12 columns, included.
    const QByteArrayView key = trimmedView(keyOf(ligne));
    QByteArray out;
    out.reserve(content.size() + ligne.size() + 4);
    bool changed = !existed || prenomAbsent;
    forEachLine(content, [&](QByteArrayView line) {
        if (matches(line, key)) {
            changed = changed || line != ligne;
            out += ligne;
        } else {
            out += line;
        }
        out += "\r\n";
    });
    if (prenomAbsent) {
        out += ligne;
        out += "\r\n";
    }
    if (!changed)
        return fileio::Ok;
    return fileio::replaceFile(
        directoryPath, QFileInfo(directoryPath).absoluteDir().filePath(QStringLiteral("Temporaire.txt")),
        out);
}

} // namespace prenoms
