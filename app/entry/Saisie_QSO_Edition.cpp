// The QSO list and the buttons under it: edit, delete, recover, insert, cancel.

#include "entry/Saisie_QSO.h"

#include "entry/EntryTexts.h"
#include "setup/Settings.h"
#include "storage/LogFile.h"
#include "storage/Text.h"
#include "ui/ListBox.h"
#include "ui/MessageBox.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidgetItem>
#include <QPushButton>

namespace {

QString trimmedText(const QByteArray& field) {
    return text::decode(text::trimmed(field));
}

} // namespace

// The line is taken from the loaded log, not cut out of the item's text, so
// that numbers of any width leave it whole.
void Saisie_QSO::Liste_QSO_Click() {
    const int row = Liste_QSO->currentRow();
    if (row < 0 || row >= m_lines.size())
        return;
    m_ligneListe = Liste_QSO->item(row)->text();
    m_qsoSelectionne = m_lines.at(row);
    m_numeroSelectionne = row + 1;
}

// The item last clicked is still the line at its place in the list, and the
// row the list shows selected. The list keeps no item to click when it was
// emptied (the only QSO deleted), yet the last item clicked is remembered: it
// is not in the log any more.
bool Saisie_QSO::selectionInList() const {
    const int row = m_numeroSelectionne - 1;
    return !m_ligneListe.isEmpty() && row >= 0 && row < m_lines.size() &&
           m_lines.at(row) == m_qsoSelectionne && Liste_QSO->selectedRow() == row;
}

// The chosen line is kept apart: the recording replaces it even if another
// item is clicked meanwhile. An edit is never an insertion: insert mode ends
// here, so that "Validez" puts the corrected QSO in place of the old one.
void Saisie_QSO::Edite_QSO_Click() {
    if (!selectionInList()) {
        ui::info(QStringLiteral("Cliquez sur une ligne pour la modifier"), this);
        return;
    }
    if (m_modeInsertion) {
        m_modeInsertion = false;
        Status->clear();
    }
    if (!m_modeEdition)
        rememberBeforeEdit();
    m_modeEdition = true;
    m_qsoEdite = m_qsoSelectionne;
    m_numeroEdite = m_numeroSelectionne;
    loadForEdit(m_qsoEdite, m_numeroSelectionne);
    m_champEfface = false;
    setCurrent(Indi_Q);
}

Saisie_QSO::Choice Saisie_QSO::choiceOf(const QComboBox* list, const QString& key, const QString& fallback) {
    return {list->currentIndex(), list->currentText(), settings::read(key, fallback)};
}

void Saisie_QSO::restoreChoice(QComboBox* list, const Choice& choice, const QString& key,
                               const QString& fallback) {
    list->setCurrentIndex(choice.index);
    list->setEditText(choice.text);
    if (settings::read(key, fallback) != choice.setting)
        settings::write(key, choice.setting);
}

// The edit shows the edited QSO's band, mode, date and time, and the operator
// may correct them; those in use are kept to be given back when it ends,
// stored choices included, so the next deferred QSO never takes the edited
// QSO's date and time.
void Saisie_QSO::rememberBeforeEdit() {
    m_bandeAvantEdition = choiceOf(Bande_Q, settings::kBandeActivite, entry::kBandeParDefaut);
    m_modeAvantEdition = choiceOf(Mode_Q, settings::kModeActivite, entry::kModeParDefaut);
    m_dateAvantEdition = Date_Q->text();
    m_heureAvantEdition = Heure_Q->text();
}

// The edit has ended: recorded or cancelled. The grid follows the band and
// mode given back; the date and time show only where they are typed.
void Saisie_QSO::restoreAfterEdit() {
    restoreChoice(Bande_Q, m_bandeAvantEdition, settings::kBandeActivite, entry::kBandeParDefaut);
    restoreChoice(Mode_Q, m_modeAvantEdition, settings::kModeActivite, entry::kModeParDefaut);
    Date_Q->setText(m_dateAvantEdition);
    Heure_Q->setText(m_heureAvantEdition);
    showDateTime(deferred() || m_modeInsertion);
    Compte_Departements(m_lines);
}

// Band and mode keep their columns as they stand; the département keeps its
// two characters ("01", "2a"), so that it passes its own check again.
void Saisie_QSO::loadForEdit(const QByteArray& line, int number) {
    Num_Q->setText(number < 10 ? QStringLiteral("0%1").arg(number) : QString::number(number));
    Indi_Q->setText(trimmedText(qso::callsign(line)));
    const QByteArray departement = qso::departement(line);
    Dpt_Q->setEnabled(true);
    Dpt_Q->setText(text::trimmed(departement).isEmpty() ? QString() : text::decode(departement));
    Prenom_Q->setEnabled(true);
    Prenom_Q->setText(trimmedText(qso::prenom(line)));
    QRKR_Q->setEnabled(true);
    QRKE_Q->setEnabled(true);
    QRKR_Q->setText(trimmedText(qso::rstRecu(line)));
    QRKE_Q->setText(trimmedText(qso::rstEnvoye(line)));
    Mode_Q->setEditText(text::decode(qso::mode(line)));
    Bande_Q->setEditText(text::decode(qso::bandNumber(line)));
    Observation_Q->setEnabled(true);
    Observation_Q->setText(trimmedText(qso::observations(line)));
    showDateTime(true);
    Date_Q->setText(text::decode(qso::date(line)));
    Heure_Q->setText(text::decode(qso::time(line)));
}

void Saisie_QSO::Efface_QSO_Click() {
    if (!selectionInList()) {
        ui::info(QStringLiteral("Cliquez sur une ligne pour l'annuler"), this);
        return;
    }
    if (!logUsable())
        return;
    const QByteArray line = m_qsoSelectionne;
    if (ui::ask(QStringLiteral("Voulez vous effacer le QSO avec ") + trimmedText(qso::callsign(line)) +
                    QStringLiteral(" ?"),
                this))
        deleteLine(m_numeroSelectionne - 1, line);
    const int next = Charge_Liste_QSO();
    Annule_Saisie();
    Num_Q->setText(QString::number(next));
    Compte_Departements(m_lines);
    selectLastItem();
    m_modeEdition = false;
    focusField(Indi_Q);
}

// Only the chosen line leaves the log, never an equal one elsewhere; only a
// line that has really left it can be brought back.
void Saisie_QSO::deleteLine(int index, const QByteArray& line) {
    bool found = false;
    const int code = Supprime_QSO(logPath(), index, line, &found);
    if (code != 0) {
        tellFailure(code, logPath());
        return;
    }
    if (!found) {
        ui::info(QStringLiteral("Le QSO à supprimer n'est plus à sa place dans le log : il n'a pas été "
                                "supprimé."),
                 this);
        return;
    }
    m_qsoEfface = line;
    Recupere->setEnabled(true);
}

// Whatever the answer, the next callsign is typed where it belongs.
void Saisie_QSO::Recupere_Click() {
    if (logUsable()) { // else nothing asked: the button stays for when the reference is right
        // On a failure the QSO is still deleted: the button stays for another try.
        if (!ui::ask(recoverQuestion(m_qsoEfface), this) || recoverLine(m_qsoEfface))
            Recupere->setEnabled(false);
    }
    focusField(Indi_Q);
}

QString Saisie_QSO::recoverQuestion(const QByteArray& line) const {
    return QStringLiteral("Voulez vous recuperer le QSO avec ") + trimmedText(qso::callsign(line)) +
           QStringLiteral(" a ") + text::decode(qso::time(line)) + QStringLiteral(" sur ") +
           trimmedText(qso::bandNumber(line)) + QStringLiteral(" Mhz en ") + trimmedText(qso::mode(line));
}

// Back at its place by date and time.
// A QSO brought back before the one being edited moves it down one place:
// the edit follows it.
bool Saisie_QSO::recoverLine(const QByteArray& line) {
    const int code = Reinsere_QSO(logPath(), line);
    if (code != 0) {
        tellFailure(code, logPath());
        return false;
    }
    Num_Q->setText(QString::number(Charge_Liste_QSO()));
    const int edited = m_numeroEdite - 1;
    if (m_modeEdition && edited >= 0 && edited + 1 < m_lines.size() && m_lines.at(edited) != m_qsoEdite &&
        m_lines.at(edited + 1) == m_qsoEdite)
        ++m_numeroEdite;
    Compte_Departements(m_lines);
    selectLastItem();
    return true;
}

// The QSO inserted is a new one: an edit in progress is cancelled first, as
// "Annuler  une saisie" does, so that it cannot be inserted as a copy of the
// edited QSO.
void Saisie_QSO::Ajout_QSO_Click() {
    if (m_modeEdition)
        Annule_Saisie();
    m_modeInsertion = true;
    showDateTime(true);
    Status->setText(QStringLiteral("Mode Ajout d'un QSO"));
    focusField(Indi_Q);
}

void Saisie_QSO::Annule_Q_Click() {
    Annule_Saisie();
}

// Cancelling an edit also gives back the band and mode in use before it, and
// Num_Q the number of the next QSO.
void Saisie_QSO::Annule_Saisie() {
    const bool wasEditing = m_modeEdition;
    m_modeEdition = false;
    m_modeInsertion = false;
    m_champEfface = false;
    if (!deferred())
        showDateTime(false);
    Status->clear();
    if (wasEditing)
        restoreAfterEdit();
    for (QLineEdit* e : {Dpt_Q, Prenom_Q, Observation_Q}) {
        e->clear();
        setWaiting(e);
        e->setEnabled(false);
    }
    setReports();
    for (QLineEdit* e : {QRKR_Q, QRKE_Q}) {
        e->setEnabled(false);
        setWaiting(e);
    }
    Valide_Q->setEnabled(false);
    Indi_Q->clear();
    setCurrent(Indi_Q);
    if (wasEditing)
        Num_Q->setText(QString::number(m_lines.size() + 1));
}
