// Help in the pile-up: under the callsign, a red "DOUBLON" mark while the call
// is already in the log on the same band and mode, and the known callsigns
// that contain what is typed; beside the clock, the QSOs of the last
// 10 minutes and of the last hour; and, for a portable call the directory does
// not know, the département and first name of its base call.
//
// None of it takes the focus or stops a key: the known callsigns are indexed
// on a thread of their own when the window is built, and each key only
// searches the index and the log lines already loaded. Enter still asks the
// duplicate question.

#include "entry/Saisie_QSO.h"

#include "entry/CallIndexLoader.h"
#include "entry/Fichier_SCP.h"
#include "entry/Pileup.h"
#include "storage/FirstNames.h"
#include "storage/ProgramDir.h"
#include "storage/Text.h"

#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

// A label that shows and never takes the focus.
QLabel* infoLabel(QWidget* parent, const QString& name, const QString& accessibleName) {
    auto* l = new QLabel(parent);
    l->setObjectName(name);
    l->setFocusPolicy(Qt::NoFocus);
    l->setTextInteractionFlags(Qt::NoTextInteraction);
    l->setAccessibleName(accessibleName);
    return l;
}

} // namespace

// Under the callsign: the duplicate mark, shown only while there is one, then
// the known calls. The line spans the row's fields: it never widens the window.
QWidget* Saisie_QSO::buildAideIndicatif(QWidget* parent) {
    auto* line = new QWidget(parent);
    auto* h = new QHBoxLayout(line);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(8);
    Doublon_Q = infoLabel(line, QStringLiteral("Doublon_Q"), QStringLiteral("Doublon"));
    QFont bold = Doublon_Q->font();
    bold.setBold(true);
    Doublon_Q->setFont(bold);
    QPalette red = Doublon_Q->palette();
    red.setColor(QPalette::WindowText, Qt::red);
    Doublon_Q->setPalette(red);
    Doublon_Q->hide();
    Indicatifs_Connus =
        infoLabel(line, QStringLiteral("Indicatifs_Connus"), QStringLiteral("Indicatifs connus"));
    // A long line of calls is cut at the row's end rather than widen the window.
    Indicatifs_Connus->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    Indicatifs_Connus->setToolTip(
        QStringLiteral("Indicatifs connus (répertoire des prénoms, puis MASTER.SCP) contenant la saisie"));
    h->addWidget(Doublon_Q);
    h->addWidget(Indicatifs_Connus, 1);
    return line;
}

// Beside the clock: the QSOs of the last 10 minutes and of the last hour.
QWidget* Saisie_QSO::buildCadence(QWidget* parent) {
    auto* frame = new QGroupBox(parent);
    auto* v = new QVBoxLayout(frame);
    Cadence = infoLabel(frame, QStringLiteral("Cadence"), QStringLiteral("Cadence"));
    Cadence->setToolTip(QStringLiteral("QSO des 10 dernières minutes et de la dernière heure"));
    Cadence->setMinimumWidth(Cadence->fontMetrics().horizontalAdvance(QStringLiteral("0000 QSO / 10 min")) +
                             8);
    v->addWidget(Cadence);
    return frame;
}

void Saisie_QSO::connectAide() {
    connect(Indi_Q, &QLineEdit::textChanged, this, [this] { Aide_Indicatif(); });
    connect(Bande_Q, &QComboBox::currentTextChanged, this, [this] { Aide_Indicatif(); });
    connect(Mode_Q, &QComboBox::currentTextChanged, this, [this] { Aide_Indicatif(); });
    m_indicatifsConnus = new entry::CallIndexLoader(this);
    connect(m_indicatifsConnus, &entry::CallIndexLoader::loaded, this, [this] { Aide_Indicatif(); });
    startIndicatifsConnus();
}

void Saisie_QSO::startIndicatifsConnus() {
    m_indicatifsConnus->start(progdir::file(progdir::kDirectory), entry::masterScpPath());
}

bool Saisie_QSO::indicatifsConnusPrets() const {
    return m_indicatifsConnus && m_indicatifsConnus->ready();
}

// The known calls holding the typed text, and the duplicate mark. No mark
// while a logged QSO is edited: it would name the QSO itself.
void Saisie_QSO::Aide_Indicatif() {
    const QByteArray indicatif = text::encodeLossy(Indi_Q->text());
    QStringList shown;
    if (indicatifsConnusPrets()) {
        for (const QByteArray& call : m_indicatifsConnus->index().matches(indicatif))
            shown << text::decode(call);
    }
    Indicatifs_Connus->setText(shown.join(QStringLiteral("  ")));
    const pileup::DoublonMark mark =
        m_modeEdition
            ? pileup::DoublonMark{}
            : pileup::doublonMark(m_lines, indicatif, text::encodeLossy(Bande_Q->currentText().trimmed()),
                                  modeStored());
    Doublon_Q->setText(mark.text);
    Doublon_Q->setToolTip(mark.tip);
    Doublon_Q->setVisible(!mark.text.isEmpty());
}

// Counted on the clock of the reference, as the QSOs are logged.
void Saisie_QSO::Affiche_Cadence() {
    const QDateTime now = Mnu_UTC_Oui->isChecked() ? m_clock.utcNow() : m_clock.localNow();
    Cadence->setText(pileup::rateText(pileup::rate(m_lines, now)));
}

// The log was read again (loading, recording, edit, deletion).
void Saisie_QSO::afterLogLoaded() {
    Affiche_Cadence();
    Aide_Indicatif();
}

// "F4ABC/P" unknown to the directory: the département and first name of
// "F4ABC", when it is known. The QSO's directory line is still written under
// the call as typed (Prenom_Absent stays set, so it is added).
bool Saisie_QSO::rappelIndicatifDeBase() {
    const QByteArray typed = text::encodeLossy(Indi_Q->text());
    const QByteArray base = pileup::baseCall(typed);
    if (base == typed)
        return false;
    const prenoms::Lookup found = prenoms::Cherche_Prenom(progdir::file(progdir::kDirectory), base);
    if (!found.found)
        return false;
    Dpt_Q->setEnabled(true);
    Dpt_Q->setText(text::decode(found.departement));
    Prenom_Q->setEnabled(true);
    Prenom_Q->setText(text::decode(found.prenom));
    return true;
}

// The call just written to the directory is known from now on.
void Saisie_QSO::apprendIndicatif() {
    if (m_indicatifsConnus)
        m_indicatifsConnus->add(text::encodeLossy(Indi_Q->text()));
}

// The operator names a newer MASTER.SCP; the index is built again from it.
void Saisie_QSO::Mnu_Master_SCP_Click() {
    auto* dialog = new Fichier_SCP(this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &QDialog::accepted, this, [this] { startIndicatifsConnus(); });
    dialog->open();
}
