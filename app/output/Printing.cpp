/*
 * Feeds label sheets and the printed log to a ui::Printer line by line, taking font size and bold
 * from the lines it is given, and returns the printer's problem text when a line fails.
 */
#include "output/Printing.h"

#include "output/LogPrintout.h"
#include "storage/Text.h"
#include "ui/Printer.h"

namespace printout {

namespace {

bool printSheet(ui::Printer& printer, const labels::SheetLines& sheet) {
    for (const labels::PrintedLine& line : sheet.lines) {
        // Size and bold are set before every line, because one sheet mixes the title, body and
        // spacer sizes.
        printer.setFontSize(line.size);
        printer.setBold(line.bold);
        if (!printer.printLine(text::decode(line.text)))
            return false;
    }
    // Each sheet closes its own job. A failed line returns before this, leaving the job open.
    printer.endJob();
    return true;
}

} // namespace

QString Imprime_Etiquettes(ui::Printer& printer, const QList<labels::SheetLines>& sheets,
                           const std::function<bool()>& nextSheet, const QString& restoredFont) {
    ui::FontKeeper keeper(printer);
    keeper.restoreNameAs(restoredFont);
    printer.setFontName(kLabelFont);
    // The sheet data carries its own margins and gaps, so no page is broken automatically.
    printer.setNewPageWhenFull(false);
    for (qsizetype i = 0; i < sheets.size(); ++i) {
        if (!printSheet(printer, sheets.at(i)))
            return printer.problem();
        // This is asked only between sheets, never after the last. Without a callback, every sheet
        // prints.
        if (i + 1 < sheets.size() && nextSheet && !nextSheet())
            break;
    }
    printer.finish();
    return {};
}

QString Imprime_Log(ui::Printer& printer, const QList<QByteArray>& lines) {
    ui::FontKeeper keeper(printer);
    // A log can run past one page, so here the printer breaks pages itself.
    printer.setNewPageWhenFull(true);
    printer.setFontName(logprint::kFont);
    printer.setFontSize(logprint::kSize);
    printer.setBold(logprint::kBold);
    for (const QByteArray& line : lines) {
        if (!printer.printLine(text::decode(line)))
            return printer.problem();
    }
    printer.endJob();
    printer.finish();
    return {};
}

} // namespace printout
