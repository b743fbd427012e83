/*
 * Shows one activity's log in a window of its own. The constructor builds a bold title, a caption
 * line in the list font, and a list whose items cannot be selected. Form_Load centres the window
 * and reads the log file named by the reference. It fills the list from the file's lines through
 * affichage::items, shows the window, and only then reports a missing or unreadable file. The
 * window is deleted when it is closed.
 */
#include "views/Affiche_Log.h"

#include "storage/FileIo.h"
#include "storage/ProgramDir.h"
#include "ui/MessageBox.h"
#include "ui/Window.h"
#include "views/ViewsUi.h"
#include "views/logic/AffichageLog.h"

#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

Affiche_Log::Affiche_Log(const QString& reference, QWidget* parent)
    : QWidget(parent, Qt::Window), m_reference(reference) {
    setObjectName(QStringLiteral("Affiche_Log"));
    // Deleted on close, so a caller must not use the pointer after the window is closed.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Affichage du Log"));
    auto* page = new QVBoxLayout(this);
    auto* frame1 = new QGroupBox(this);
    frame1->setObjectName(QStringLiteral("Frame1"));
    auto* v1 = new QVBoxLayout(frame1);
    Label3 = new QLabel(frame1);
    Label3->setObjectName(QStringLiteral("Label3"));
    QFont big = Label3->font();
    big.setBold(true);
    Label3->setFont(big);
    v1->addWidget(Label3);
    page->addWidget(frame1);
    auto* frame2 = new QGroupBox(QStringLiteral("Liste des QSO"), this);
    frame2->setObjectName(QStringLiteral("Frame2"));
    auto* v2 = new QVBoxLayout(frame2);
    Label2 = new QLabel(frame2);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setFont(views::listFont());
    Liste_QSO = new QListWidget(frame2);
    Liste_QSO->setObjectName(QStringLiteral("Liste_QSO"));
    Liste_QSO->setFont(views::listFont());
    Liste_QSO->setUniformItemSizes(true);
    Liste_QSO->setSelectionMode(QAbstractItemView::NoSelection);
    Liste_QSO->setAccessibleName(QStringLiteral("Liste des QSO"));
    // The caption is indented by the list's frame plus 3 pixels, so its columns sit over the
    // items' text.
    Label2->setIndent(Liste_QSO->frameWidth() + 3);
    v2->addWidget(Label2);
    v2->addWidget(Liste_QSO, 1);
    page->addWidget(frame2, 1);
    // The width is 113 zero digits of the list font plus 70 pixels; for example, 8-pixel digits
    // give 904 + 70 = 974.
    const int width = Liste_QSO->fontMetrics().horizontalAdvance(QString(113, QLatin1Char('0'))) + 70;
    views::fitToScreen(this, QSize(width, 560));
}

// A missing log is said, and shown as an empty list.
void Affiche_Log::Form_Load() {
    ui::centre(this);
    Label2->setText(QString::fromUtf8(affichage::kEntete));
    Label3->setText(QStringLiteral("Log de l'activité ") + m_reference);
    const QString path = progdir::logFile(m_reference);
    const fileio::Lines read = fileio::readLines(path);
    // Repainting is held off while the list is cleared and refilled, then turned back on.
    Liste_QSO->setUpdatesEnabled(false);
    Liste_QSO->clear();
    Liste_QSO->addItems(affichage::items(read.lines));
    Liste_QSO->setUpdatesEnabled(true);
    // The window is shown before any message, so the empty list is already in sight behind the
    // message.
    show();
    raise();
    activateWindow();
    // NotFound gets its own wording; every other failure code is worded by failureMessage.
    if (read.code == fileio::NotFound)
        ui::info(QStringLiteral("Le log de l'activité ") + QFileInfo(path).fileName() +
                     QStringLiteral(" n'existe pas dans le dossier du programme : la liste est vide."),
                 this);
    else if (read.code != fileio::Ok)
        ui::info(fileio::failureMessage(read.code, QFileInfo(path).fileName()), this);
}
