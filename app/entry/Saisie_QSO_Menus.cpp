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
#include "ui/MessageBox.h"
#include "ui/Printer.h"
#include "ui/Window.h"

#include <QAction>
#include <QDate>
#include <QDesktopServices>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QUrl>

namespace {

// The exports are named after the reference as the log is: trimmed.
exports::Description description(const Activation& a) {
    return {a.activeur,     activity::trimmedReference(a.numActivite),
            a.nomActivite,  a.numCanton,
            a.numCP,        a.nomCommune,
            a.typeActivite, a.dateActivite,
            a.logger};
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

// The windows these items open come with a later version.
void Saisie_QSO::notAvailable() {
    ui::info(QStringLiteral("Cette fonction n'est pas encore disponible dans cette version."), this);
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
void Saisie_QSO::Mnu_Aff_Log_Click() {
    notAvailable();
}
void Saisie_QSO::Mnu_Pays_Contacte_Click() {
    notAvailable();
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
void Saisie_QSO::Mnu_Dpt_Cont_Click() {
    notAvailable();
}
void Saisie_QSO::Mnu_Maj_Click() {
    notAvailable();
}
void Saisie_QSO::Recherche_Click() {
    notAvailable();
}

void Saisie_QSO::Mnu_Historique_Click() {
    ui::info(revision::history(), this);
}

void Saisie_QSO::Mnu_A_Propos_Click() {
    ui::info(revision::about(), this);
}

// The manual beside the program, opened by the desktop's viewer.
void Saisie_QSO::Mnu_Mode_Emploi_Click() {
    const QString manual = progdir::file(QStringLiteral("Orvane_Assistant.hlp"));
    if (!fileio::exists(manual) || !QDesktopServices::openUrl(QUrl::fromLocalFile(manual)))
        ui::info(QStringLiteral("Le mode d'emploi Orvane_Assistant.hlp est introuvable dans le dossier du "
                                "programme ou ne peut pas être ouvert."),
                 this);
}
