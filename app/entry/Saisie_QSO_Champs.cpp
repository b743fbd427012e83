// The keys of the entry fields after the callsign, and of the band and mode lists.
//
// Every field from Dpt_Q to Heure_Q follows one pattern: a recording key
// (keypad "+", F9 to F12) records the QSO when the field's recording check
// passes; Enter checks the field and moves on; any other key goes to the field,
// after the typing help of the date and time and the retype step.

#include "entry/Saisie_QSO.h"

#include "Sous_Programmes.h"
#include "entry/EntryTexts.h"
#include "setup/Settings.h"
#include "storage/Text.h"
#include "ui/KeyEvents.h"
#include "ui/MessageBox.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

using namespace entry;

namespace {

bool isRecordingKey(int code) {
    return code == ui::key::KeypadPlus || (code >= ui::key::F9 && code <= ui::key::F12);
}

QString longerThan(const QLineEdit* field, int max, const QString& message) {
    return field->text().size() > max ? message : QString();
}

// The list index of the typed text: -1 when it is not one of the list's items.
QString listIndex(const QComboBox* list) {
    return QString::number(list->findText(list->currentText().trimmed()));
}

} // namespace

bool Saisie_QSO::fieldKeyDown(int& KeyCode, QLineEdit* field, const Check& onRecord, const Check& onEnter,
                              QWidget* next) {
    if (isRecordingKey(KeyCode)) {
        recordingKey(KeyCode, onRecord);
        return false;
    }
    if (KeyCode == ui::key::Enter)
        return enterKey(KeyCode, field, onEnter, next);
    applyRetype(field);
    return false;
}

// A refused recording key is swallowed: the keypad "+" does not end up in the field.
void Saisie_QSO::recordingKey(int& KeyCode, const Check& onRecord) {
    KeyCode = 0;
    const QString refusal = onRecord();
    if (!refusal.isEmpty()) {
        ui::info(refusal, this);
        return;
    }
    if (recordEntry())
        resetAfterKey();
}

bool Saisie_QSO::enterKey(int& KeyCode, QLineEdit* field, const Check& onEnter, QWidget* next) {
    KeyCode = 0;
    QString refusal = onEnter();
    if (refusal.isEmpty() && !text::firstUnencodable(field->text()).isEmpty())
        refusal = text::unencodableMessage(field->text(), field->accessibleName());
    if (!refusal.isEmpty()) {
        ui::info(refusal, this);
        focusField(field);
        return false;
    }
    m_champEfface = false;
    setWaiting(field);
    goTo(next);
    return true;
}

void Saisie_QSO::Dpt_Q_KeyDown(int& KeyCode) {
    fieldKeyDown(
        KeyCode, Dpt_Q, [this] { return Dpt_Q->text().size() != 2 ? kDpt2 : QString(); },
        [this] { return Controle_Departement(Dpt_Q->text()); }, Prenom_Q);
}

void Saisie_QSO::Prenom_Q_KeyDown(int& KeyCode) {
    const Check check = [this] {
        return longerThan(Prenom_Q, 15, kMax15);
    };
    fieldKeyDown(KeyCode, Prenom_Q, check, check, QRKR_Q);
}

void Saisie_QSO::QRKR_Q_KeyDown(int& KeyCode) {
    const Check check = [this] {
        return longerThan(QRKR_Q, 3, kMax3);
    };
    fieldKeyDown(KeyCode, QRKR_Q, check, check, QRKE_Q);
}

void Saisie_QSO::QRKE_Q_KeyDown(int& KeyCode) {
    const Check check = [this] {
        return longerThan(QRKE_Q, 3, kMax3);
    };
    fieldKeyDown(KeyCode, QRKE_Q, check, check, Observation_Q);
}

// Here the retype step comes before Enter too: Enter as the first key of an
// edited QSO's remarks empties them.
void Saisie_QSO::Observation_Q_KeyDown(int& KeyCode) {
    if (!isRecordingKey(KeyCode))
        applyRetype(Observation_Q);
    const Check check = [this] {
        return longerThan(Observation_Q, 30, kMax30);
    };
    fieldKeyDown(KeyCode, Observation_Q, check, check, afterObservations());
}

// The date and time follow the remarks when they are typed: deferred entry,
// insertion, or an edited QSO.
QWidget* Saisie_QSO::afterObservations() const {
    if (deferred() || m_modeInsertion || m_modeEdition)
        return Date_Q;
    return Valide_Q;
}

void Saisie_QSO::Date_Q_KeyDown(int& KeyCode) {
    const bool typing = KeyCode != ui::key::Enter && !isRecordingKey(KeyCode);
    const int length = static_cast<int>(Date_Q->text().size());
    if (typing && (length == 2 || length == 5)) {
        Date_Q->setText(Date_Q->text() + QLatin1Char('/'));
        Date_Q->end(false);
    }
    const bool accepted = fieldKeyDown(
        KeyCode, Date_Q, [this] { return dateRefusal(kDateFormat + QLatin1Char(' ')); },
        [this] { return dateRefusal(kDateFormat); }, Heure_Q);
    if (accepted)
        settings::write(settings::kDateActivite, Date_Q->text());
}

// A refused date is emptied.
QString Saisie_QSO::dateRefusal(const QString& message) {
    if (Controle_Date(Date_Q->text()) == 0)
        return {};
    Date_Q->clear();
    return message;
}

void Saisie_QSO::Heure_Q_KeyDown(int& KeyCode) {
    const bool typing = KeyCode != ui::key::Enter && !isRecordingKey(KeyCode);
    if (typing && Heure_Q->text().size() == 2) {
        Heure_Q->setText(Heure_Q->text() + QLatin1Char(':'));
        Heure_Q->end(false);
    }
    fieldKeyDown(
        KeyCode, Heure_Q, [this] { return timeRecordingRefusal(); },
        [this] { return Controle_Heure(Heure_Q->text()) == 0 ? QString() : kTimeFormat; }, Valide_Q);
}

QString Saisie_QSO::timeRecordingRefusal() const {
    const QString t = Heure_Q->text();
    if (t.size() != 5)
        return QStringLiteral("Attention 5 caracteres pour l'heure (format hh:mm. Les ':' sont automatique)");
    if (Controle_Heure(t.left(2) + QLatin1Char(':') + t.right(2)) != 0)
        return QStringLiteral("Attention le format de l'heure doit etre hh:mm");
    if (Controle_Heure(t) != 0)
        return QStringLiteral("Attention le format date doit etre hh:mm");
    return {};
}

void Saisie_QSO::Bande_Q_KeyDown(int& KeyCode) {
    if (KeyCode != ui::key::Enter)
        return;
    KeyCode = 0;
    if (Bande_Q->currentText().size() > 3) {
        ui::info(kMax3, this);
        focusField(Bande_Q);
        return;
    }
    settings::write(settings::kBandeActivite, listIndex(Bande_Q));
    Compte_Departements();
    m_champEfface = false;
    setWaiting(Indi_Q);
    setWaiting(Bande_Q);
    setCurrent(Mode_Q);
}

// Four characters pass, although the message says three.
void Saisie_QSO::Mode_Q_KeyDown(int& KeyCode) {
    if (KeyCode != ui::key::Enter)
        return;
    KeyCode = 0;
    if (Mode_Q->currentText().size() > 4) {
        ui::info(kMax3, this);
        focusField(Mode_Q);
        return;
    }
    setReports();
    settings::write(settings::kModeActivite, listIndex(Mode_Q));
    Compte_Departements();
    m_champEfface = false;
    setWaiting(Mode_Q);
    setCurrent(Indi_Q);
}

void Saisie_QSO::Mode_Q_Click() {
    setReports();
    settings::write(settings::kModeActivite, QString::number(Mode_Q->currentIndex()));
}
