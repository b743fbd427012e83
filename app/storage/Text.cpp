#include "storage/Text.h"

namespace text {

namespace {

// Windows-1252 0x80-0x9F; 0 marks the five bytes the code page leaves undefined,
// which are read as the C1 control of the same value, like the system does, and
// written back as that byte, so a file holding one survives a rewrite.
constexpr char16_t kHigh[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

char16_t toUnicode(unsigned char b) {
    if (b >= 0x80 && b <= 0x9F && kHigh[b - 0x80] != 0)
        return kHigh[b - 0x80];
    return b;
}

// The byte for a character, or -1.
int toByte(char16_t c) {
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return c;
    for (int i = 0; i < 32; ++i) {
        if (kHigh[i] == c || (kHigh[i] == 0 && c == 0x80 + i))
            return 0x80 + i;
    }
    return -1;
}

// Line ends, tabs and the other control characters would break a fixed-width
// line (a pasted CR LF splits it in two): no field may hold them.
bool isControl(char16_t c) {
    return c < 0x20 || c == 0x7F;
}

int storableByte(char16_t c) {
    return isControl(c) ? -1 : toByte(c);
}

} // namespace

QByteArray mid(const QByteArray& line, int column, int length) {
    if (column < 1 || length <= 0 || column > line.size())
        return {};
    return line.mid(column - 1, length);
}

QByteArray from(const QByteArray& line, int column) {
    if (column < 1 || column > line.size())
        return {};
    return line.mid(column - 1);
}

QByteArray trimmed(const QByteArray& value) {
    qsizetype begin = 0;
    qsizetype end = value.size();
    while (begin < end && value.at(begin) == ' ')
        ++begin;
    while (end > begin && value.at(end - 1) == ' ')
        --end;
    return value.mid(begin, end - begin);
}

QByteArray spaces(int n) {
    return n > 0 ? QByteArray(n, ' ') : QByteArray();
}

QByteArray padRight(const QByteArray& value, int width) {
    return value + spaces(width - static_cast<int>(value.size()));
}

QByteArray padLeft(const QByteArray& value, int width) {
    return spaces(width - static_cast<int>(value.size())) + value;
}

QByteArray upper(const QByteArray& value) {
    QByteArray out = value;
    for (qsizetype i = 0; i < out.size(); ++i) {
        const auto b = static_cast<unsigned char>(out.at(i));
        if (b >= 'a' && b <= 'z') {
            out[i] = static_cast<char>(b - 32);
        } else if (b >= 0x80) {
            const QString capital = QString(QChar(toUnicode(b))).toUpper();
            if (capital.size() == 1) {
                const int c = toByte(capital.at(0).unicode());
                if (c >= 0)
                    out[i] = static_cast<char>(c);
            }
        }
    }
    return out;
}

QString decode(const QByteArray& bytes) {
    QString out(bytes.size(), Qt::Uninitialized);
    QChar* d = out.data();
    for (qsizetype i = 0; i < bytes.size(); ++i)
        d[i] = QChar(toUnicode(static_cast<unsigned char>(bytes.at(i))));
    return out;
}

std::optional<QByteArray> encode(const QString& value) {
    QByteArray out(value.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < value.size(); ++i) {
        const int b = storableByte(value.at(i).unicode());
        if (b < 0)
            return std::nullopt;
        out[i] = static_cast<char>(b);
    }
    return out;
}

QString firstUnencodable(const QString& value) {
    for (qsizetype i = 0; i < value.size(); ++i) {
        if (storableByte(value.at(i).unicode()) < 0) {
            // Keep a surrogate pair whole so the message shows the real character.
            if (value.at(i).isHighSurrogate() && i + 1 < value.size())
                return value.mid(i, 2);
            return value.mid(i, 1);
        }
    }
    return {};
}

QString unencodableMessage(const QString& value, const QString& fieldName) {
    const QString c = firstUnencodable(value);
    if (c.size() == 1 && isControl(c.at(0).unicode()))
        return QStringLiteral("Le champ %1 contient un retour à la ligne, une tabulation ou un autre "
                              "caractère de contrôle, qui ne peut pas être enregistré. Corrigez le champ.")
            .arg(fieldName);
    return QStringLiteral("Le caractère « %1 » du champ %2 ne peut pas être enregistré "
                          "dans les fichiers du programme. Remplacez-le.")
        .arg(firstUnencodable(value), fieldName);
}

QByteArray encodeLossy(const QString& value) {
    QByteArray out(value.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < value.size(); ++i) {
        const char16_t c = value.at(i).unicode();
        const int b = toByte(c);
        out[i] = isControl(c) ? ' ' : b < 0 ? '?' : static_cast<char>(b);
    }
    return out;
}

} // namespace text
