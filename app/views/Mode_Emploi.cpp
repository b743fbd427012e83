/*
 * Shows the HTML manual from the program folder in a text browser. The Sommaire and Page
 * précédente buttons are wired to the browser's home and back history. Form_Load checks for the
 * contents file first. When it is missing, the operator is told, false is returned and the window
 * stays hidden; otherwise the contents page opens and the window is shown.
 */
#include "views/Mode_Emploi.h"

#include "storage/FileIo.h"
#include "storage/ProgramDir.h"
#include "ui/MessageBox.h"
#include "ui/Window.h"
#include "views/ViewsUi.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

Mode_Emploi::Mode_Emploi(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("Mode_Emploi"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Mode d'emploi"));
    auto* page = new QVBoxLayout(this);
    auto* row = new QHBoxLayout;
    const auto button = [&](const char* name, const QString& caption) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(QString::fromLatin1(name));
        row->addWidget(b);
        return b;
    };
    QPushButton* sommaireBouton = button("Sommaire", QStringLiteral("Sommaire"));
    QPushButton* precedent = button("Precedent", QStringLiteral("Page précédente"));
    row->addStretch(1);
    page->addLayout(row);
    m_pages = new QTextBrowser(this);
    m_pages->setObjectName(QStringLiteral("Pages"));
    m_pages->setAccessibleName(windowTitle());
    // External links open in the desktop's browser; the manual's own pages stay in this browser.
    m_pages->setOpenExternalLinks(true);
    page->addWidget(m_pages, 1);
    // home returns to the first source that was set, which is the contents page.
    connect(sommaireBouton, &QPushButton::clicked, m_pages, &QTextBrowser::home);
    connect(precedent, &QPushButton::clicked, m_pages, &QTextBrowser::backward);
    connect(m_pages, &QTextBrowser::backwardAvailable, precedent, &QPushButton::setEnabled);
    // The button stays disabled until the browser reports a page to go back to.
    precedent->setEnabled(false);
    views::fitToScreen(this, QSize(820, 600));
}

QString Mode_Emploi::sommaire() {
    return progdir::file(QStringLiteral("manual/index.html"));
}

bool Mode_Emploi::Form_Load() {
    if (!fileio::exists(sommaire())) {
        ui::info(QStringLiteral("Le mode d'emploi est introuvable : le fichier manual/index.html manque dans "
                                "le dossier du programme. Réinstallez le programme pour le retrouver."),
                 parentWidget());
        return false;
    }
    m_pages->setSource(QUrl::fromLocalFile(sommaire()));
    ui::centre(this);
    show();
    raise();
    activateWindow();
    return true;
}
