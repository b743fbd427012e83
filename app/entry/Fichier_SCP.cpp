/*
 * A dialog that edits the MASTER.SCP path kept under the kMasterScp setting. The field starts with
 * the stored path, and when empty it shows the installed file as a placeholder. "Parcourir" fills
 * the field from a file dialog and "Fichier installé" empties it. "Valider" writes the trimmed
 * path and accepts, while "Annuler" rejects without writing. An empty stored path makes
 * masterScpPath() fall back to the installed file.
 */
#include "entry/Fichier_SCP.h"

#include "entry/CallIndexLoader.h"
#include "setup/Settings.h"
#include "ui/MessageBox.h"

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QPushButton* button(QWidget* parent, const QString& name, const QString& caption) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    // No button becomes the default by taking the focus; only "Valider" is made default below, so
    // Enter in the field always validates.
    b->setAutoDefault(false);
    return b;
}

} // namespace

Fichier_SCP::Fichier_SCP(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("Fichier_SCP"));
    setWindowTitle(QStringLiteral("Fichier MASTER.SCP"));
    auto* page = new QVBoxLayout(this);
    auto* caption = new QLabel(QStringLiteral("Fichier des indicatifs connus (MASTER.SCP) :"), this);
    page->addWidget(caption);
    auto* row = new QHBoxLayout;
    Chemin_SCP = new QLineEdit(settings::read(settings::kMasterScp).trimmed(), this);
    Chemin_SCP->setObjectName(QStringLiteral("Chemin_SCP"));
    Chemin_SCP->setPlaceholderText(entry::kMasterScpParDefaut);
    // Wide enough to show the whole installed path, with 16 pixels to spare.
    Chemin_SCP->setMinimumWidth(Chemin_SCP->fontMetrics().horizontalAdvance(entry::kMasterScpParDefaut) + 16);
    caption->setBuddy(Chemin_SCP);
    Chemin_SCP->setAccessibleName(caption->text());
    row->addWidget(Chemin_SCP, 1);
    QPushButton* parcourir = button(this, QStringLiteral("Parcourir"), QStringLiteral("Parcourir..."));
    row->addWidget(parcourir);
    page->addLayout(row);
    page->addWidget(new QLabel(QStringLiteral("Laissez le champ vide pour le fichier installé avec le "
                                              "programme (paquet hamradio-files)."),
                               this));
    auto* buttons = new QHBoxLayout;
    QPushButton* defaut = button(this, QStringLiteral("Defaut_SCP"), QStringLiteral("Fichier installé"));
    QPushButton* valide = button(this, QStringLiteral("Valide_SCP"), QStringLiteral("Valider"));
    QPushButton* annule = button(this, QStringLiteral("Annule_SCP"), QStringLiteral("Annuler"));
    valide->setDefault(true);
    buttons->addWidget(defaut);
    buttons->addStretch(1);
    buttons->addWidget(valide);
    buttons->addWidget(annule);
    page->addLayout(buttons);
    connect(parcourir, &QPushButton::clicked, this, &Fichier_SCP::Parcourir_Click);
    connect(defaut, &QPushButton::clicked, this, &Fichier_SCP::Defaut_SCP_Click);
    connect(valide, &QPushButton::clicked, this, &Fichier_SCP::Valide_SCP_Click);
    connect(annule, &QPushButton::clicked, this, &QDialog::reject);
}

void Fichier_SCP::Parcourir_Click() {
    // The file dialog opens in the folder of the path typed, or of the installed file when the
    // field is blank.
    const QString start =
        Chemin_SCP->text().trimmed().isEmpty() ? entry::kMasterScpParDefaut : Chemin_SCP->text();
    const QString chosen = QFileDialog::getOpenFileName(
        this, QStringLiteral("Choisir le fichier MASTER.SCP"), QFileInfo(start).absolutePath(),
        QStringLiteral("Fichiers SCP (*.scp *.SCP);;Tous les fichiers (*)"));
    // A cancelled file dialog returns an empty name and leaves the field as it was.
    if (!chosen.isEmpty())
        Chemin_SCP->setText(chosen);
}

void Fichier_SCP::Defaut_SCP_Click() {
    Chemin_SCP->clear();
}

void Fichier_SCP::Valide_SCP_Click() {
    const QString path = Chemin_SCP->text().trimmed();
    const QFileInfo info(path);
    // An empty path is accepted without a check because it stands for the installed file. Any
    // other path must be a readable regular file; otherwise the operator is told, the focus goes
    // back to the field and the dialog stays open.
    if (!path.isEmpty() && (!info.isFile() || !info.isReadable())) {
        ui::info(QStringLiteral("Le fichier ") + path + QStringLiteral(" est introuvable ou illisible."),
                 this);
        Chemin_SCP->setFocus();
        return;
    }
    // The trimmed text is stored, so an empty field clears the setting.
    settings::write(settings::kMasterScp, path);
    accept();
}
