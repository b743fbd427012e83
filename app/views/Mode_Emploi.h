#pragma once

// "Mode d'emploi": the French manual, HTML pages in the folder "manual" beside
// the program, opened at its contents.

#include <QWidget>

class QTextBrowser;

class Mode_Emploi : public QWidget {
    Q_OBJECT
public:
    explicit Mode_Emploi(QWidget* parent = nullptr);

    // The contents page beside the program.
    static QString sommaire();
    // False, after telling the operator, when the manual is not there.
    bool Form_Load();

private:
    QTextBrowser* m_pages = nullptr;
};
