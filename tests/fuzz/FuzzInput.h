#pragma once

// Helpers shared by the fuzz targets: the input cut into a few byte strings.

#include <QByteArray>
#include <QList>

#include <cstddef>
#include <cstdint>

namespace fuzz {

inline QByteArray bytes(const uint8_t* data, size_t size) {
    return QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
}

// The input split at its first NUL: a short key, then the rest.
inline std::pair<QByteArray, QByteArray> keyAndRest(const QByteArray& input) {
    const qsizetype nul = input.indexOf('\0');
    if (nul < 0)
        return {QByteArray(), input};
    return {input.left(nul), input.mid(nul + 1)};
}

// Aborts with the message so the fuzzer keeps the input as a finding.
[[noreturn]] void fail(const char* what);

#define FUZZ_CHECK(cond)                                                                                     \
    do {                                                                                                     \
        if (!(cond))                                                                                         \
            ::fuzz::fail(#cond);                                                                             \
    } while (0)

} // namespace fuzz
