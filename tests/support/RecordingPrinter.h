#pragma once

// A printer that keeps what it is given: every line with its font, size and
// bold, and every job boundary. ScriptedPrinting stands for the printer
// dialog (accepted or cancelled as scripted) and for the preview window.

#include "ui/Printer.h"

#include <QList>
#include <QString>

#include <functional>
#include <memory>

struct PrintRecord {
    struct Line {
        QString text;
        QString font;
        double size = 0;
        bool bold = false;
    };
    QList<QList<Line>> jobs; // ended jobs, in order
    QList<Line> open;        // lines printed since the last end of job
    int finishes = 0;
    bool newPageWhenFull = true;
    // The printer's font when the run left it.
    QString fontName;
    double fontSize = 0;
    bool bold = false;

    QList<Line> allLines() const;
};

class RecordingPrinter : public ui::Printer {
public:
    explicit RecordingPrinter(PrintRecord& record);
    ~RecordingPrinter() override;

    QString fontName() const override { return m_name; }
    double fontSize() const override { return m_size; }
    bool bold() const override { return m_bold; }
    void setFontName(const QString& name) override;
    void setFontSize(double points) override;
    void setBold(bool bold) override;
    bool printLine(const QString& text) override;
    void endJob() override;
    void finish() override;
    QString problem() const override { return m_problem; }
    void setNewPageWhenFull(bool on) override { m_record.newPageWhenFull = on; }

    // The line (counted from 0 over the run) that fails, -1 for none.
    int failAt = -1;

    inline static const QString kInitialFont = QStringLiteral("Sans Serif");
    static constexpr double kInitialSize = 12;

private:
    void keepFont();

    PrintRecord& m_record;
    QString m_name = kInitialFont;
    double m_size = kInitialSize;
    bool m_bold = false;
    int m_printed = 0;
    QString m_problem;
};

class ScriptedPrinting : public ui::PrintService {
public:
    // Installs itself; the service installed before comes back when it goes.
    ScriptedPrinting();
    ~ScriptedPrinting() override;
    ScriptedPrinting(const ScriptedPrinting&) = delete;
    ScriptedPrinting& operator=(const ScriptedPrinting&) = delete;

    std::unique_ptr<ui::Printer> choosePrinter(QWidget* parent, const QString& documentName) override;
    void preview(QWidget* parent, const QString& documentName,
                 const std::function<void(ui::Printer&)>& run) override;

    // The dialog's answer: true accepts (the default), false is "Annuler".
    bool accept = true;
    // The printer a accepted dialog gives; a recording one by default.
    std::function<std::unique_ptr<ui::Printer>()> makePrinter;
    int failAt = -1;

    int dialogs = 0;
    int previews = 0;
    QString documentName;
    PrintRecord printed;
    PrintRecord previewed;

private:
    ui::PrintService* m_previous = nullptr;
};
