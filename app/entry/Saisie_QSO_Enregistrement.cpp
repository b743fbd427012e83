// Recording a QSO: the checks that keep a line in its columns, the directory
// line, the log line appended, put in place of an edited one or inserted by
// date and time, then the list, the tally and the fields made ready for the
// next callsign.
//
// Nothing is said to be recorded before the files are written and flushed.
// Nothing is written while Setup's reference cannot name the log. A
// failed write tells the operator, leaves the log and the directory as they
// were and keeps every field, so the QSO can be recorded again.

#include "entry/Saisie_QSO.h"

#include "Sous_Programmes.h"
#include "entry/EntryTexts.h"
#include "storage/FileIo.h"
#include "storage/FirstNames.h"
#include "storage/LogFile.h"
#include "storage/ProgramDir.h"
#include "storage/Text.h"
#include "ui/MessageBox.h"

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace entry;

namespace {

QByteArray bytesOf(const QString& value) {
    return text::encodeLossy(value);
}

// What the log write gives when the edited line is no longer in the log
// (deleted since, or Setup now names another activation): nothing was written.
constexpr int kEditedLineGone = -1;

// The field's text in capitals, written back to the field.
void toUpper(QLineEdit* field) {
    field->setText(text::decode(text::upper(bytesOf(field->text()))));
}

} // namespace

void Saisie_QSO::Valide_Q_Click() {
    if (recordEntry())
        resetAfterRecording();
}

// In insert mode the QSO goes to its place by date and time, whichever way it
// is recorded, and insert mode ends; otherwise it is appended or replaces the
// edited line.
bool Saisie_QSO::recordEntry() {
    if (!logReadable())
        return false;
    if (!m_modeInsertion)
        return Enregistre_QSO();
    if (!Insertion_QSO())
        return false;
    Status->clear();
    m_modeInsertion = false;
    return true;
}

bool Saisie_QSO::Enregistre_QSO() {
    if (!logUsable())
        return false;
    const bool typed = m_modeEdition || deferred();
    if (!typed && m_dateJour.isEmpty())
        Timer1_Timer(); // recorded before the clock's first tick
    if (refuseRecording(typed))
        return false;
    const QByteArray line =
        buildQsoLine(typed ? Date_Q->text() : m_dateJour, typed ? Heure_Q->text() : liveTime());
    const QString path = logPath();
    const bool edit = m_modeEdition;
    const QByteArray old = m_qsoEdite;
    const int index = m_numeroEdite - 1;
    const auto writeLog = [&] {
        if (!edit)
            return Ajoute_QSO(path, line);
        bool found = false;
        const int code = Remplace_QSO(path, line, index, old, &found);
        return code == fileio::Ok && !found ? kEditedLineGone : code;
    };
    if (!writeQso(writeLog))
        return false;
    const int next = Charge_Liste_QSO();
    if (edit)
        Num_Q->setText(QString::number(next));
    if (!deferred())
        showDateTime(false);
    Compte_Departements(m_lines);
    return true;
}

bool Saisie_QSO::Insertion_QSO() {
    if (!logUsable() || refuseRecording(true))
        return false;
    const QByteArray line = buildQsoLine(Date_Q->text(), Heure_Q->text());
    const QString path = logPath();
    if (!writeQso([&] { return Reinsere_QSO(path, line); }))
        return false;
    Date_Q->clear();
    Heure_Q->clear();
    if (!deferred())
        showDateTime(false);
    Charge_Liste_QSO();
    Compte_Departements(m_lines);
    selectLastItem();
    return true;
}

// The clock label of the reference, as last shown: "hh:mm".
QString Saisie_QSO::liveTime() const {
    return (Mnu_UTC_Oui->isChecked() ? Label37 : Label34)->text().left(5);
}

// What keeps a QSO out of the log: a character the files cannot hold, a field
// wider than its columns, no callsign, or a typed date or time that is not
// "jj/mm/aa" and "hh:mm" (the line's columns would shift).
Saisie_QSO::Refusal Saisie_QSO::recordingRefusal(bool typedDateTime) const {
    struct Limit {
        QWidget* field;
        QString text;
        int max;
        QString tooLong;
    };
    QList<Limit> limits{
        {Indi_Q, Indi_Q->text(), 12, kMax12},      {Dpt_Q, Dpt_Q->text(), 2, kDpt2},
        {Prenom_Q, Prenom_Q->text(), 15, kMax15},  {QRKR_Q, QRKR_Q->text(), 3, kMax3},
        {QRKE_Q, QRKE_Q->text(), 3, kMax3},        {Observation_Q, Observation_Q->text(), 30, kMax30},
        {Mode_Q, Mode_Q->currentText(), 4, kMax3}, {Bande_Q, Bande_Q->currentText(), 3, kMax3},
    };
    if (typedDateTime)
        limits << Limit{Date_Q, Date_Q->text(), 8, kDateFormat}
               << Limit{Heure_Q, Heure_Q->text(), 5, kTimeFormat};
    for (const Limit& l : limits) {
        if (!text::firstUnencodable(l.text).isEmpty())
            return {text::unencodableMessage(l.text, l.field->accessibleName()), l.field};
        if (l.text.size() > l.max)
            return {l.tooLong, l.field};
    }
    if (Indi_Q->text().isEmpty())
        return {kNoCallsign, Indi_Q};
    if (typedDateTime && Controle_Date(Date_Q->text()) != 0)
        return {kDateFormat, Date_Q};
    if (typedDateTime && Controle_Heure(Heure_Q->text()) != 0)
        return {kTimeFormat, Heure_Q};
    return {};
}

// Tells the operator and puts the focus in the field to correct.
bool Saisie_QSO::refuseRecording(bool typedDateTime) {
    const Refusal refusal = recordingRefusal(typedDateTime);
    if (refusal.message.isEmpty())
        return false;
    ui::info(refusal.message, this);
    if (refusal.field->isVisible()) {
        refusal.field->setEnabled(true);
        focusField(refusal.field);
    }
    return true;
}

// First name and remarks go to the log in capitals, and show so.
QByteArray Saisie_QSO::buildQsoLine(const QString& date, const QString& time) {
    toUpper(Prenom_Q);
    toUpper(Observation_Q);
    qso::Fields f;
    f.date = bytesOf(date);
    f.time = bytesOf(time);
    f.callsign = bytesOf(Indi_Q->text());
    f.departement = bytesOf(Dpt_Q->text());
    f.prenom = bytesOf(Prenom_Q->text());
    f.rstRecu = bytesOf(QRKR_Q->text());
    f.rstEnvoye = bytesOf(QRKE_Q->text());
    f.mode = bytesOf(Mode_Q->currentText());
    f.band = bytesOf(Bande_Q->currentText());
    f.observations = bytesOf(Observation_Q->text());
    return qso::buildLine(f);
}

QByteArray Saisie_QSO::directoryLine() const {
    return prenoms::ligne(bytesOf(Indi_Q->text()), bytesOf(Dpt_Q->text()), bytesOf(Prenom_Q->text()));
}

// The directory line first, then the log. The directory is read once: its
// content serves the rewrite and, when the log cannot be written, puts the
// directory back as it was, so the two files stay in step; so it is when the
// edited line has left the log. The log is the record of the activation, the
// directory only a help to the operator: a directory that cannot be read or
// written (protected, disk full) does not keep the QSO out of the log, and the
// operator is told it was not updated.
bool Saisie_QSO::writeQso(const std::function<int()>& writeLog) {
    const QString directory = progdir::file(progdir::kDirectory);
    QByteArray before;
    const int readCode = prenoms::readDirectory(directory, before);
    const bool existed = readCode == fileio::Ok;
    int directoryCode = readCode;
    if (readCode == fileio::Ok || readCode == fileio::NotFound)
        directoryCode = prenoms::Ajout_Prenom(directory, before, existed, directoryLine(), m_prenomAbsent);
    const int code = writeLog();
    if (code == fileio::Ok) {
        if (directoryCode != fileio::Ok)
            tellDirectoryNotUpdated(directoryCode);
        apprendIndicatif();
        return true;
    }
    if (directoryCode == fileio::Ok)
        restoreDirectory(directory, existed, before);
    if (code == kEditedLineGone)
        ui::info(QStringLiteral("Le QSO à modifier n'est plus dans le log : il n'a pas été modifié."), this);
    else
        tellFailure(code, logPath());
    return false;
}

void Saisie_QSO::tellDirectoryNotUpdated(int code) {
    ui::info(QStringLiteral("Le QSO est enregistré dans le log, mais le répertoire des prénoms %1 n'a pas "
                            "été mis à jour (%2).")
                 .arg(progdir::kDirectory, fileio::errorText(code)),
             this);
}

void Saisie_QSO::restoreDirectory(const QString& path, bool existed, const QByteArray& content) {
    if (existed)
        fileio::replaceFile(path, progdir::file(progdir::kScratch), content);
    else
        QFile::remove(path);
}

// After "Validez": the reports go back to the mode's default.
void Saisie_QSO::resetAfterRecording() {
    resetEntry(true);
}

// After a recording key: the next QSO keeps the reports of the last one.
void Saisie_QSO::resetAfterKey() {
    resetEntry(false);
}

// After an edit the band and mode in use before it come back, and the reports
// take their default for that mode: the edited QSO's are not the next QSO's.
// After an edit the date and time come back as they were before it.
void Saisie_QSO::resetEntry(bool defaultReports) {
    const bool editEnded = m_modeEdition;
    m_modeEdition = false;
    if (editEnded)
        restoreAfterEdit();
    else
        incrementNum();
    selectLastItem();
    for (QLineEdit* e : {Indi_Q, Dpt_Q, Prenom_Q, Observation_Q})
        e->clear();
    if (!editEnded)
        Heure_Q->clear();
    setWaiting(Dpt_Q);
    setWaiting(Prenom_Q);
    if (defaultReports || editEnded)
        setReports();
    setWaiting(QRKR_Q);
    setWaiting(QRKE_Q);
    for (QWidget* w :
         std::initializer_list<QWidget*>{QRKR_Q, QRKE_Q, Dpt_Q, Prenom_Q, Observation_Q, Valide_Q})
        w->setEnabled(false);
    setCurrent(Indi_Q);
    m_modeEdition = false;
    m_champEfface = false;
}

void Saisie_QSO::incrementNum() {
    Num_Q->setText(QString::number(Num_Q->text().toInt() + 1));
}
