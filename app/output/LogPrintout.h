#pragma once

// The printed log: the lines of the dated copy with the printout's own title
// block spacing and closing notice, printed in 8 pt bold "Courier New" so that
// the columns of the log lines stay aligned on paper.

#include "output/Exports.h"

#include <QByteArray>
#include <QList>
#include <QString>

namespace logprint {

inline const QString kFont = QStringLiteral("Courier New");
inline constexpr int kSize = 8;
inline constexpr bool kBold = true;

// Title, blank, canton line, blank, column header, blank, one numbered line
// per log line, blank, closing notice.
QList<QByteArray> lines(const QList<QByteArray>& logLines, const exports::Description& d);

// The print job's name: what the printer queue and a PDF file are called.
QString documentName(const exports::Description& d);

} // namespace logprint
