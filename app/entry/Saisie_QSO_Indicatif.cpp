// The callsign field: capitals as typed, the duplicate question, the first
// name remembered for the callsign, and the route to the next field.

#include "entry/Saisie_QSO.h"

#include "Sous_Programmes.h"
#include "entry/EntryTexts.h"
#include "storage/FirstNames.h"
#include "storage/ProgramDir.h"
#include "storage/Text.h"
#include "ui/KeyEvents.h"
#include "ui/MessageBox.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

void Saisie_QSO::Indi_Q_KeyPress(int& KeyAscii) {
    if (KeyAscii >= 'a' && KeyAscii <= 'z')
        KeyAscii -= 32;
    if (KeyAscii != ui::key::Enter) {
        applyRetype(Indi_Q);
        return;
    }
    KeyAscii = 0;
    Indi_Q_Enter();
}

void Saisie_QSO::Indi_Q_Enter() {
    const QString indicatif = Indi_Q->text();
    QString refusal;
    if (indicatif.size() > 12)
        refusal = entry::kMax12;
    else if (indicatif.isEmpty())
        refusal = entry::kNoCallsign;
    else if (!text::firstUnencodable(indicatif).isEmpty())
        refusal = text::unencodableMessage(indicatif, QStringLiteral("Indicatif"));
    if (!refusal.isEmpty()) {
        ui::info(refusal, this);
        focusField(Indi_Q);
        return;
    }
    if (!m_modeEdition && stoppedByDuplicateCheck())
        return;
    lookUpFirstName();
    routeCallsign();
    m_champEfface = false;
}

// The same station on the same band and mode already in the log: the
// operator may abandon the entry. Band and mode are compared trimmed, as the
// log stores them, so the blanks an edited QSO leaves in the combo boxes do
// not hide a duplicate. A log that cannot be read for Setup's reference stops
// the entry too, with every field kept: the callsign could not be checked.
bool Saisie_QSO::stoppedByDuplicateCheck() {
    const std::optional<QByteArray> log = readLogContent();
    if (!log)
        return true;
    const QString bande = Bande_Q->currentText().trimmed();
    const Doublon d =
        Cherche_Doublon(*log, text::encodeLossy(Indi_Q->text()), text::encodeLossy(bande), modeStored());
    if (!d.found)
        return false;
    const QString question = Indi_Q->text() + QLatin1Char(' ') + text::decode(d.prenom) +
                             QStringLiteral(" Deja contacté le ") + text::decode(d.date) +
                             QStringLiteral(" a ") + text::decode(d.heure) + QStringLiteral(" sur ") + bande +
                             QStringLiteral(" Mhz. Annuler la saisie ?");
    if (!ui::ask(question, this))
        return false;
    Indi_Q->clear();
    Dpt_Q->clear();
    Prenom_Q->clear();
    focusField(Indi_Q);
    return true;
}

void Saisie_QSO::lookUpFirstName() {
    const prenoms::Lookup found =
        prenoms::Cherche_Prenom(progdir::file(progdir::kDirectory), text::encodeLossy(Indi_Q->text()));
    m_prenomAbsent = !found.found;
    if (!found.found) {
        rappelIndicatifDeBase();
        return;
    }
    Dpt_Q->setEnabled(true);
    Dpt_Q->setText(text::decode(found.departement));
    Prenom_Q->setEnabled(true);
    Prenom_Q->setText(text::decode(found.prenom));
}

// French stations give their département next; others go to the first name.
void Saisie_QSO::routeCallsign() {
    setWaiting(Indi_Q);
    Valide_Q->setEnabled(true);
    setCurrent(Indicatif_Francais(Indi_Q->text()) ? Dpt_Q : Prenom_Q);
}
