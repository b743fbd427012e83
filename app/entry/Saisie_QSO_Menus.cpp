// The clock and the menu items of the main window.

#include "entry/Saisie_QSO.h"

#include "output/Exports.h"
#include "output/LogPrintout.h"
#include "output/Printing.h"
#include "output/Select_QSO.h"
#include "setup/ActivityRegister.h"
#include "setup/Revision.h"
#include "setup/Settings.h"
#include "setup/Setup.h"
#include "storage/FileIo.h"
#include "storage/ProgramDir.h"
#include "ui/ListBox.h"
#include "ui/MessageBox.h"
#include "ui/Printer.h"
#include "ui/Window.h"
#include "views/Affiche_Log.h"
#include "views/Carte_Acti.h"
#include "views/Mise_a_Jour.h"
#include "views/Mode_Emploi.h"
#include "views/Pays_Cont.h"
#include "views/Recherche_Indicatif.h"

#include <QAction>
#include <QDate>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>

namespace {

// The exports are named after the reference as the log is: trimmed.
exports::Description description(const Activation& a) {
    return {a.activeur,     activity::trimmedReference(a.numActivite),
            a.nomActivite,  a.numCanton,
            a.numCP,        a.nomCommune,
            a.typeActivite, a.dateActivite,
            a.logger};
}

// An open view window only comes forward; true when it was open.
bool bringForward(QWidget* window) {
    if (!window)
        return false;
    window->show();
    window->raise();
    window->activateWindow();
    return true;
}

} // namespace

// Each second: both times, the reference one shown normally and the other
// greyed, and the date in the reference.
void Saisie_QSO::Timer1_Timer() {
    const bool utc = Mnu_UTC_Oui->isChecked();
    const QDateTime utcNow = m_clock.utcNow();
    const QDateTime localNow = m_clock.localNow();
    Label37->setText(entry::timeText(utcNow).left(5) + QStringLiteral(" Utc"));
    Label34->setText(entry::timeText(localNow).left(5) + QStringLiteral(" Loc"));
    Label37->setEnabled(utc);
    Label34->setEnabled(!utc);
    m_dateJour = entry::dateText(utc ? utcNow : localNow);
    Label33->setText(m_dateJour);
    Affiche_Cadence();
}

void Saisie_QSO::Mnu_UTC_Oui_Click() {
    Mnu_UTC_Oui->setChecked(true);
    Mnu_UTC_Non->setChecked(false);
    settings::writeBool(settings::kHeureUtc, true);
}

void Saisie_QSO::Mnu_UTC_Non_Click() {
    Mnu_UTC_Oui->setChecked(false);
    Mnu_UTC_Non->setChecked(true);
    settings::writeBool(settings::kHeureUtc, false);
}

void Saisie_QSO::Mnu_Diff_Oui_Click() {
    Mnu_Diff_Oui->setChecked(true);
    Mnu_Diff_Non->setChecked(false);
    showDateTime(true);
}

// During an edit the date and time are the edited QSO's: they stay shown
// until the edit ends, and then are empty and hidden.
void Saisie_QSO::Mnu_Diff_Non_Click() {
    Mnu_Diff_Oui->setChecked(false);
    Mnu_Diff_Non->setChecked(true);
    if (m_modeEdition) {
        m_dateAvantEdition.clear();
        m_heureAvantEdition.clear();
        return;
    }
    Date_Q->clear();
    Heure_Q->clear();
    showDateTime(m_modeInsertion);
}

void Saisie_QSO::Mnu_Refrappe_Oui_Click() {
    Mnu_Refrappe_Oui->setChecked(true);
    Mnu_Refrappe_Non->setChecked(false);
    settings::writeBool(settings::kModeRefrappe, true);
}

void Saisie_QSO::Mnu_Refrappe_Non_Click() {
    Mnu_Refrappe_Oui->setChecked(false);
    Mnu_Refrappe_Non->setChecked(true);
    settings::writeBool(settings::kModeRefrappe, false);
}

// The exports read the log and are named after Setup's reference: it is
// checked first, as for every use of the log.
void Saisie_QSO::Mnu_ADIF_Click() {
    if (logUsable())
        showOutcome(exports::Exporte_ADIF(description(m_setup->activation())));
}

void Saisie_QSO::Mnu_C_Trafic_Click() {
    if (logUsable())
        showOutcome(exports::Exporte_C_Trafic(description(m_setup->activation())));
}

void Saisie_QSO::Mnu_Enr_Log_Click() {
    if (logUsable())
        showOutcome(exports::Sauvegarde_Log(description(m_setup->activation()), QDate::currentDate()));
}

// The list's new heading is on screen before the message is read.
void Saisie_QSO::showOutcome(const exports::Outcome& outcome) {
    if (!outcome.entete.isEmpty())
        Entete->setText(outcome.entete);
    ui::info(outcome.message, this);
}

void Saisie_QSO::Mnu_Quitter_Click() {
    ui::endProgram();
}

// The printed log: the log read first (nothing is printed when it cannot be
// read), then the printer dialog, whose "Annuler" cancels the printout.
void Saisie_QSO::Mnu_Imp_Log_Click() {
    const std::optional<QList<QByteArray>> lines = printoutLines();
    if (!lines)
        return;
    const exports::Description d = description(m_setup->activation());
    const std::unique_ptr<ui::Printer> printer =
        ui::printing().choosePrinter(this, logprint::documentName(d));
    if (!printer)
        return;
    Entete->setText(exports::copyCaption(d));
    const QString problem = printout::Imprime_Log(*printer, *lines);
    if (!problem.isEmpty())
        ui::info(problem, this);
}

void Saisie_QSO::Mnu_Apercu_Log_Click() {
    const std::optional<QList<QByteArray>> lines = printoutLines();
    if (!lines)
        return;
    QString problem;
    ui::printing().preview(this, logprint::documentName(description(m_setup->activation())),
                           [&](ui::Printer& printer) { problem = printout::Imprime_Log(printer, *lines); });
    if (!problem.isEmpty())
        ui::info(problem, this);
}

std::optional<QList<QByteArray>> Saisie_QSO::printoutLines() {
    if (!logUsable())
        return std::nullopt;
    const fileio::Lines read = fileio::readLines(logPath());
    if (read.code != fileio::Ok) {
        ui::info(QStringLiteral("Le log ne peut pas être imprimé : ") +
                     fileio::failureMessage(read.code, QFileInfo(logPath()).fileName()),
                 this);
        return std::nullopt;
    }
    return logprint::lines(read.lines, description(m_setup->activation()));
}

// The selection reads the log named after Setup's reference: checked first.
void Saisie_QSO::Mnu_Etiquettes_Click() {
    if (!logUsable())
        return;
    if (!m_selectQso) {
        Setup* setup = m_setup;
        m_selectQso = std::make_unique<Select_QSO>([setup] { return description(setup->activation()); });
    }
    m_selectQso->open();
}

Recherche_Indicatif* Saisie_QSO::rechercheOuverte() const {
    return m_recherche;
}
Affiche_Log* Saisie_QSO::afficheLogOuvert() const {
    return m_afficheLog;
}
Carte_Acti* Saisie_QSO::carteOuverte() const {
    return m_carte;
}
Pays_Cont* Saisie_QSO::paysOuvert() const {
    return m_pays;
}
Mise_a_Jour* Saisie_QSO::miseAJourOuverte() const {
    return m_miseAJour;
}
Mode_Emploi* Saisie_QSO::modeEmploiOuvert() const {
    return m_modeEmploi;
}

// The search works on the list as shown; it reads no file.
void Saisie_QSO::Recherche_Click() {
    if (bringForward(m_recherche))
        return;
    m_recherche = new Recherche_Indicatif(Liste_QSO, this);
    m_recherche->Form_Load();
}

// The views below read the log or name a file after Setup's reference: it is checked first.
void Saisie_QSO::Mnu_Aff_Log_Click() {
    if (bringForward(m_afficheLog) || !logUsable())
        return;
    m_afficheLog = new Affiche_Log(reference(), this);
    m_afficheLog->Form_Load();
}

void Saisie_QSO::Mnu_Pays_Contacte_Click() {
    if (bringForward(m_pays) || !logUsable())
        return;
    m_pays = new Pays_Cont(Liste_QSO, reference(), this);
    m_pays->Form_Load();
}

// The map opens with the cells of the last tally.
void Saisie_QSO::Mnu_Dpt_Cont_Click() {
    if (bringForward(m_carte) || !logUsable())
        return;
    m_carte = new Carte_Acti(
        reference(),
        [this](const QByteArray& bande, const QByteArray& mode) {
            return Compte_Departements_Carte(bande, mode);
        },
        this);
    m_carte->peindre(m_mapCells);
    m_carte->Form_Load();
}

void Saisie_QSO::Mnu_Maj_Click() {
    if (bringForward(m_miseAJour))
        return;
    m_miseAJour = new Mise_a_Jour(this);
    m_miseAJour->Form_Load();
}

void Saisie_QSO::Mnu_Historique_Click() {
    ui::info(revision::history(), this);
}

void Saisie_QSO::Mnu_A_Propos_Click() {
    ui::info(revision::about(), this);
}

// The manual, HTML pages beside the program, in a window of its own at its contents.
void Saisie_QSO::Mnu_Mode_Emploi_Click() {
    if (bringForward(m_modeEmploi))
        return;
    auto* manuel = new Mode_Emploi(this);
    if (manuel->Form_Load())
        m_modeEmploi = manuel;
    else
        delete manuel;
}
