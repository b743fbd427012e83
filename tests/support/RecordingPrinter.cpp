/*
 * Records printer output for tests. RecordingPrinter appends each line, with the font current at
 * that moment, to the open job of a PrintRecord, and moves that job into jobs at endJob. Every
 * font change is also copied into the record, so the record shows the font the run left behind.
 * ScriptedPrinting installs itself as the print service, answers the printer dialog from its
 * scripted fields, and runs each preview on a fresh recording printer.
 */
#include "support/RecordingPrinter.h"

// Gives the ended jobs in order, followed by the lines not yet closed by endJob.
QList<PrintRecord::Line> PrintRecord::allLines() const {
    QList<Line> out;
    for (const QList<Line>& job : jobs)
        out += job;
    return out + open;
}

RecordingPrinter::RecordingPrinter(PrintRecord& record) : m_record(record) {
    // Writes the initial font into the record right away, so a run that never changes the font
    // still leaves the initial values there.
    keepFont();
}

RecordingPrinter::~RecordingPrinter() = default;

void RecordingPrinter::keepFont() {
    m_record.fontName = m_name;
    m_record.fontSize = m_size;
    m_record.bold = m_bold;
}

void RecordingPrinter::setFontName(const QString& name) {
    m_name = name;
    keepFont();
}

void RecordingPrinter::setFontSize(double points) {
    m_size = points;
    keepFont();
}

void RecordingPrinter::setBold(bool bold) {
    m_bold = bold;
    keepFont();
}

bool RecordingPrinter::printLine(const QString& text) {
    // m_printed counts every attempt from 0, failed ones included; when the count equals failAt,
    // that line is not kept and false is returned, so the default of -1 makes no line fail.
    if (m_printed++ == failAt) {
        m_problem = QStringLiteral("panne d'imprimante");
        return false;
    }
    m_record.open.append({text, m_name, m_size, m_bold});
    return true;
}

void RecordingPrinter::endJob() {
    // An empty open job is not stored, so repeated endJob or finish calls add no empty jobs.
    if (m_record.open.isEmpty())
        return;
    m_record.jobs.append(m_record.open);
    m_record.open.clear();
}

void RecordingPrinter::finish() {
    ++m_record.finishes;
    endJob();
}

ScriptedPrinting::ScriptedPrinting() : m_previous(ui::setPrintService(this)) {}

ScriptedPrinting::~ScriptedPrinting() {
    ui::setPrintService(m_previous);
}

std::unique_ptr<ui::Printer> ScriptedPrinting::choosePrinter(QWidget*, const QString& name) {
    ++dialogs;
    documentName = name;
    // A cancelled dialog gives no printer, but the dialog and its document name are still counted.
    if (!accept)
        return nullptr;
    if (makePrinter)
        return makePrinter();
    auto p = std::make_unique<RecordingPrinter>(printed);
    p->failAt = failAt;
    return p;
}

void ScriptedPrinting::preview(QWidget*, const QString& name, const std::function<void(ui::Printer&)>& run) {
    ++previews;
    documentName = name;
    // Each preview gets a new printer with the initial font, recording into previewed; finish
    // after run closes the last job.
    RecordingPrinter p(previewed);
    run(p);
    p.finish();
}
