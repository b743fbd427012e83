/*
 * QtPrinter keeps its state in State and prints line by line. printLine checks the font for a
 * fixed pitch after each font change, starts painting when the painter is not active, and moves to
 * a new page after a Pages-mode job end or when the next line would pass the page bottom. endJob
 * either ends the painter, which closes a separate print job, or marks the page ended, and finish
 * closes whatever is still open. QtPrinting opens the printer and preview dialogs, and printing()
 * returns it unless setPrintService has installed another service.
 */
#include "ui/Printer.h"

#include <QApplication>
#include <QFont>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>

#include <utility>

namespace ui {

struct QtPrinter::State {
    // Set only by the constructor that takes the QPrinter; printer is used in every case.
    std::unique_ptr<QPrinter> owned;
    QPrinter* printer = nullptr;
    Jobs jobs = Jobs::Separate;
    QPainter painter;
    QFont font = QApplication::font();
    bool fontChecked = false;
    bool pageEnded = false; // a job ended in Pages mode: the next line opens a page
    bool newPageWhenFull = true;
    // Top of the next line, in the printer's device pixels from the top of the paint rectangle.
    qreal y = 0;
    // The last failure text; the shown code never clears it.
    QString problem;

    bool fixedPitch();
    bool begin();
};

// The advance of a narrow and a wide letter and of the blank, as the printer
// lays them out: a fixed-pitch font gives them one width.
bool QtPrinter::State::fixedPitch() {
    const QFontMetricsF m(font, printer);
    const qreal w = m.horizontalAdvance(QLatin1Char('W'));
    // One percent of the W advance: with W at 100 pixels, i and the blank must measure between 99
    // and 101.
    const qreal tolerance = w * 0.01;
    return qAbs(m.horizontalAdvance(QLatin1Char('i')) - w) <= tolerance &&
           qAbs(m.horizontalAdvance(QLatin1Char(' ')) - w) <= tolerance;
}

bool QtPrinter::State::begin() {
    if (!painter.begin(printer)) {
        // Names the output file when one is set, otherwise the printer.
        problem = QStringLiteral("L'impression n'a pas pu commencer sur « %1 ». Vérifiez l'imprimante "
                                 "ou le fichier choisi, puis recommencez.")
                      .arg(printer->outputFileName().isEmpty() ? printer->printerName()
                                                               : printer->outputFileName());
        return false;
    }
    // A new job starts its first line at the top of the page.
    y = 0;
    return true;
}

QtPrinter::QtPrinter(QPrinter* printer, Jobs jobs) : d(std::make_unique<State>()) {
    d->printer = printer;
    d->jobs = jobs;
}

QtPrinter::QtPrinter(std::unique_ptr<QPrinter> printer, Jobs jobs) : QtPrinter(printer.get(), jobs) {
    d->owned = std::move(printer);
}

QtPrinter::~QtPrinter() {
    finish();
}

QString QtPrinter::fontName() const {
    return d->font.family();
}

double QtPrinter::fontSize() const {
    return d->font.pointSizeF();
}

bool QtPrinter::bold() const {
    return d->font.bold();
}

void QtPrinter::setFontName(const QString& name) {
    d->font.setFamily(name);
    d->font.setStyleHint(QFont::TypeWriter);
    d->fontChecked = false;
}

void QtPrinter::setFontSize(double points) {
    d->font.setPointSizeF(points);
    d->fontChecked = false;
}

void QtPrinter::setBold(bool bold) {
    d->font.setBold(bold);
    d->fontChecked = false;
}

bool QtPrinter::printLine(const QString& text) {
    // Each font setter clears fontChecked, so the check runs again after any font change.
    if (!d->fontChecked) {
        if (!d->fixedPitch()) {
            d->problem =
                QStringLiteral("La police « %1 » n'est pas à chasse fixe sur cette machine (elle est "
                               "remplacée par « %2 ») : les colonnes seraient décalées, rien n'est "
                               "imprimé. Installez la police Liberation Mono (paquet "
                               "fonts-liberation), qui a les mêmes mesures que Courier New.")
                    .arg(d->font.family(), QFontInfo(d->font).family());
            return false;
        }
        d->fontChecked = true;
    }
    // An inactive painter means a new job, for example after endJob in Separate mode; in Pages
    // mode the painter stays active and pageEnded asks for a new page.
    if (!d->painter.isActive()) {
        if (!d->begin())
            return false;
    } else if (d->pageEnded) {
        d->printer->newPage();
        d->y = 0;
    }
    d->pageEnded = false;
    d->painter.setFont(d->font);
    const QFontMetricsF m(d->font, d->painter.device());
    // Page height in device pixels, the same units as the metrics taken on the painter's device.
    const qreal pageHeight = d->printer->pageLayout().paintRectPixels(d->printer->resolution()).height();
    if (d->newPageWhenFull && d->y > 0 && d->y + m.height() > pageHeight) {
        d->printer->newPage();
        d->y = 0;
    }
    // The baseline sits one ascent below y, so the top of the text is at y.
    d->painter.drawText(QPointF(0, d->y + m.ascent()), text);
    d->y += m.height();
    return true;
}

void QtPrinter::endJob() {
    // Idle when nothing was printed since the last end, and on a repeated call in Pages mode.
    if (!d->painter.isActive() || d->pageEnded)
        return;
    if (d->jobs == Jobs::Pages)
        d->pageEnded = true;
    else
        d->painter.end();
}

void QtPrinter::finish() {
    if (d->painter.isActive())
        d->painter.end();
    // Cleared so a later line does not begin with a blank page.
    d->pageEnded = false;
}

QString QtPrinter::problem() const {
    return d->problem;
}

void QtPrinter::setNewPageWhenFull(bool on) {
    d->newPageWhenFull = on;
}

QPrinter* QtPrinter::printer() const {
    return d->printer;
}

QtPrinter::Jobs QtPrinter::jobsFor(const QPrinter& printer) {
    return printer.outputFormat() == QPrinter::PdfFormat ? Jobs::Pages : Jobs::Separate;
}

namespace {

class QtPrinting : public PrintService {
public:
    std::unique_ptr<Printer> choosePrinter(QWidget* parent, const QString& documentName) override {
        auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer->setDocName(documentName);
        QPrintDialog dialog(printer.get(), parent);
        dialog.setWindowTitle(kTitleDialog);
        // A cancelled dialog returns no printer.
        if (dialog.exec() != QDialog::Accepted)
            return nullptr;
        const QtPrinter::Jobs jobs = QtPrinter::jobsFor(*printer);
        return std::make_unique<QtPrinter>(std::move(printer), jobs);
    }

    void preview(QWidget* parent, const QString& documentName,
                 const std::function<void(Printer&)>& run) override {
        QPrinter printer(QPrinter::HighResolution);
        printer.setDocName(documentName);
        QPrintPreviewDialog dialog(&printer, parent);
        dialog.setWindowTitle(QStringLiteral("Aperçu avant impression"));
        // Each paintRequested gets a fresh Pages-mode printer, so every job becomes a page of the
        // preview and finish closes the painter.
        QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog, [&run](QPrinter* p) {
            QtPrinter pages(p, QtPrinter::Jobs::Pages);
            run(pages);
            pages.finish();
        });
        dialog.exec();
    }

private:
    inline static const QString kTitleDialog = QStringLiteral("Imprimer");
};

PrintService*& current() {
    static PrintService* service = nullptr;
    return service;
}

} // namespace

PrintService& printing() {
    static QtPrinting qtPrinting;
    return current() ? *current() : qtPrinting;
}

PrintService* setPrintService(PrintService* service) {
    // Returns the previous service so a test can put it back.
    return std::exchange(current(), service);
}

} // namespace ui
