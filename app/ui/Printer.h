#pragma once

// Printing as the label sheets and the printed log need it: a font (name,
// size, bold) and lines of text, each starting at the left edge of the
// printable area, one line height of its font below the previous one, and
// job boundaries. The windows print through ui::Printer only; the Qt
// implementation draws on a QPrinter, tests use a recording one.
//
// The printer dialog and the preview go through ui::printing(), a service
// that tests replace to accept or cancel the dialog without showing it.

#include <QString>

#include <functional>
#include <memory>

class QPrinter;
class QWidget;

namespace ui {

class Printer {
public:
    virtual ~Printer() = default;

    virtual QString fontName() const = 0;
    virtual double fontSize() const = 0;
    virtual bool bold() const = 0;
    virtual void setFontName(const QString& name) = 0;
    virtual void setFontSize(double points) = 0;
    virtual void setBold(bool bold) = 0;

    // Prints one line in the current font; false when it cannot be printed
    // (problem() then says why, in French).
    virtual bool printLine(const QString& text) = 0;
    // Ends the current job: what was printed since the last end goes to the
    // printer. Nothing happens when nothing was printed since.
    virtual void endJob() = 0;
    // The end of a run: ends a job left open. Nothing happens otherwise (no
    // blank page, no empty job).
    virtual void finish() = 0;

    virtual QString problem() const = 0;

    // Whether a line that does not fit under the previous one starts a new
    // page (the default, for the printed log). A label sheet is one page
    // whatever happens: its lines are never spread over two sheets.
    virtual void setNewPageWhenFull(bool on) = 0;
};

// Puts back the printer's font name, size and bold when it goes out of scope,
// whatever ended the printing.
class FontKeeper {
public:
    explicit FontKeeper(Printer& printer)
        : m_printer(printer), m_name(printer.fontName()), m_size(printer.fontSize()) {}
    ~FontKeeper() {
        m_printer.setBold(false);
        m_printer.setFontName(m_restoredName.isEmpty() ? m_name : m_restoredName);
        m_printer.setFontSize(m_size);
    }
    FontKeeper(const FontKeeper&) = delete;
    FontKeeper& operator=(const FontKeeper&) = delete;
    // The name to put back instead of the remembered one.
    void restoreNameAs(const QString& name) { m_restoredName = name; }

private:
    Printer& m_printer;
    QString m_name;
    double m_size;
    QString m_restoredName;
};

// A Printer drawing with QPainter on a QPrinter. Each job is a print job of
// its own on a real printer; on a PDF file (or a preview) every job is a page
// of one document, since a new job would start the file again. A line that
// does not fit under the previous one goes to a new page. Before the first
// line in a font, the font the printer really got is checked for a fixed
// pitch: a proportional font would break the columns.
class QtPrinter : public Printer {
public:
    enum class Jobs { Separate, Pages };
    QtPrinter(QPrinter* printer, Jobs jobs);
    // Takes the printer.
    QtPrinter(std::unique_ptr<QPrinter> printer, Jobs jobs);
    ~QtPrinter() override;

    QString fontName() const override;
    double fontSize() const override;
    bool bold() const override;
    void setFontName(const QString& name) override;
    void setFontSize(double points) override;
    void setBold(bool bold) override;
    bool printLine(const QString& text) override;
    void endJob() override;
    void finish() override;
    QString problem() const override;
    void setNewPageWhenFull(bool on) override;

    QPrinter* printer() const;
    // Pages for a PDF file, separate jobs for a printer.
    static Jobs jobsFor(const QPrinter& printer);

private:
    struct State;
    std::unique_ptr<State> d;
};

// The printer dialog and the preview window.
class PrintService {
public:
    virtual ~PrintService() = default;
    // The platform's printer dialog; the printer chosen, or nothing when the
    // operator cancelled.
    virtual std::unique_ptr<Printer> choosePrinter(QWidget* parent, const QString& documentName) = 0;
    // A preview window showing, page by page, what run prints.
    virtual void preview(QWidget* parent, const QString& documentName,
                         const std::function<void(Printer&)>& run) = 0;
};

// The service in use: the Qt dialogs unless a test installed another.
PrintService& printing();
// nullptr restores the Qt service. The caller keeps ownership. Returns the
// service installed before (nullptr for the Qt one).
PrintService* setPrintService(PrintService* service);

} // namespace ui
