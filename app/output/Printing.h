#pragma once

// The print runs: label sheets and the printed log, fed line by line to a
// ui::Printer. The same routine serves the printer and the preview, so the
// preview shows exactly what a run prints.

#include "output/Labels.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <functional>

namespace ui {
class Printer;
}

namespace printout {

inline const QString kLabelFont = QStringLiteral("Courier New");

// Prints the sheets, each as a job of its own, in "Courier New" with the size
// and bold of each line. After a sheet, when more remain, nextSheet (when
// given) is asked whether to go on: false ends the run there. The printer's
// font is put back afterwards (name restoredFont, its earlier size), also
// after a failure. Returns the French text of a failure, or an empty string.
QString Imprime_Etiquettes(ui::Printer& printer, const QList<labels::SheetLines>& sheets,
                           const std::function<bool()>& nextSheet, const QString& restoredFont);

// Prints the log's lines in 8 pt bold "Courier New" as one job, on as many
// pages as they take; the printer's font name and size are put back and bold
// turned off afterwards, also after a failure. Returns the failure, or empty.
QString Imprime_Log(ui::Printer& printer, const QList<QByteArray>& lines);

} // namespace printout
