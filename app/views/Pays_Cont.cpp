/*
 * Lists the DXCC countries matched by the callsigns in the main window's QSO list, and saves them
 * to a file named after the reference. Form_Load shows the window first, then Charge_Pays reads
 * the prefix table and takes the callsign out of every list item. dxcc::Charge_Pays builds the
 * entries from them, and the entries are shown decoded. The raw entries stay in m_entrees, which
 * Enregistrer_Click hands, with the scratch file, to fileio::replaceFile.
 */
#include "views/Pays_Cont.h"

#include "storage/FileIo.h"
#include "storage/ProgramDir.h"
#include "storage/Text.h"
#include "ui/ListBox.h"
#include "ui/MessageBox.h"
#include "ui/Window.h"
#include "views/ViewsUi.h"
#include "views/logic/Dxcc.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

Pays_Cont::Pays_Cont(ui::ListBox* liste, const QString& reference, QWidget* parent)
    : QWidget(parent, Qt::Window), m_liste(liste), m_reference(reference) {
    setObjectName(QStringLiteral("Pays_Cont"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Pays contactés"));
    auto* page = new QVBoxLayout(this);
    auto* heading = new QLabel(QStringLiteral("Pays contactés"), this);
    QFont big = heading->font();
    big.setBold(true);
    heading->setFont(big);
    page->addWidget(heading);
    Liste_Pays = new QListWidget(this);
    Liste_Pays->setObjectName(QStringLiteral("Liste_Pays"));
    Liste_Pays->setFont(views::listFont());
    Liste_Pays->setAccessibleName(heading->text());
    page->addWidget(Liste_Pays, 1);
    auto* row = new QHBoxLayout;
    Enregistrer = new QPushButton(QStringLiteral("Enregistrer"), this);
    Enregistrer->setObjectName(QStringLiteral("Enregistrer"));
    Enregistrer->setAutoDefault(true);
    connect(Enregistrer, &QPushButton::clicked, this, &Pays_Cont::Enregistrer_Click);
    row->addStretch(1);
    row->addWidget(Enregistrer);
    page->addLayout(row);
    // The width is 44 zero digits of the list font plus 60 pixels; for example, 8-pixel digits
    // give 352 + 60 = 412.
    const int width = Liste_Pays->fontMetrics().horizontalAdvance(QString(44, QLatin1Char('0'))) + 60;
    views::fitToScreen(this, QSize(width, 480));
}

void Pays_Cont::Form_Load() {
    ui::centre(this);
    show();
    raise();
    activateWindow();
    // The list is filled after the window is shown, so a message about the table appears over the
    // open window.
    Charge_Pays();
}

// The table is read once for the whole fill. A missing table is said; the
// window opens with an empty list.
void Pays_Cont::Charge_Pays() {
    Liste_Pays->clear();
    // The entries are cleared even when the table then fails to load, so a later save carries
    // nothing from an earlier fill.
    m_entrees.clear();
    QByteArray content;
    const int code = fileio::readAll(progdir::file(dxcc::kTableName), content);
    if (code != fileio::Ok) {
        ui::info(QStringLiteral("La table des préfixes ") + dxcc::kTableName +
                     QStringLiteral(" est introuvable ou illisible dans le dossier du programme : ") +
                     fileio::errorText(code) + QStringLiteral(". Aucun pays ne peut être reconnu."),
                 this);
        return;
    }
    const dxcc::Table table = dxcc::Table::fromContent(content);
    QList<QByteArray> calls;
    calls.reserve(m_liste->count());
    // The main list is read only at this moment; later changes to it are not followed.
    for (int i = 0; i < m_liste->count(); ++i)
        calls.append(dxcc::indicatifDeItem(m_liste->item(i)->text()));
    m_entrees = dxcc::Charge_Pays(table, calls);
    QStringList shown;
    shown.reserve(m_entrees.size());
    // The entries stay as bytes for saving; only the shown text is decoded.
    for (const QByteArray& e : m_entrees)
        shown.append(text::decode(e));
    Liste_Pays->addItems(shown);
}

void Pays_Cont::Enregistrer_Click() {
    const QString name = dxcc::fichierPrefixes(m_reference);
    const int code = fileio::replaceFile(progdir::file(name), progdir::file(progdir::kScratch),
                                         dxcc::contenuPrefixes(m_reference, m_entrees));
    // Success is reported only when the write returns Ok; any other code is worded by
    // failureMessage with the file name.
    if (code != fileio::Ok) {
        ui::info(fileio::failureMessage(code, name), this);
        return;
    }
    ui::info(QStringLiteral("Le fichier a été enregistré sous le nom ") + name, this);
}
