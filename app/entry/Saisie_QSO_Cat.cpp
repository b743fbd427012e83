// The transceiver followed through Hamlib (window "Transceiver (CAT)"). When
// it is on, each reading of the rig chooses the band and the mode as the
// operator would: the list item, the stored choice, the reports of the mode and
// the tally. The frequency is shown beside the band. The rig never changes the
// band or mode of a QSO being edited, inserted or typed afterwards (deferred
// entry), nor while the operator is in the band or mode list.
//
// The rig's band and mode are applied when they change: a band or mode the
// operator chose by hand stays until the rig moves to another one.

#include "entry/Saisie_QSO.h"

#include "rig/RigBands.h"
#include "rig/RigConfig.h"
#include "rig/RigFollower.h"
#include "rig/Transceiver_CAT.h"
#include "setup/Settings.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>

namespace {

const QString kPasDeReponse = QStringLiteral("CAT : pas de réponse");

bool focusIn(const QWidget* w) {
    const QWidget* f = QApplication::focusWidget();
    return f && (f == w || w->isAncestorOf(f));
}

void setTextIfNew(QLabel* label, const QString& text) {
    if (label->text() != text)
        label->setText(text);
}

} // namespace

QWidget* Saisie_QSO::buildCat(QWidget* parent) {
    m_catRow = new QWidget(parent);
    auto* h = new QHBoxLayout(m_catRow);
    h->setContentsMargins(0, 0, 0, 0);
    Frequence_Cat = new QLabel(m_catRow);
    Frequence_Cat->setObjectName(QStringLiteral("Frequence_Cat"));
    Frequence_Cat->setAccessibleName(QStringLiteral("Fréquence du transceiver"));
    Etat_Cat = new QLabel(m_catRow);
    Etat_Cat->setObjectName(QStringLiteral("Etat_Cat"));
    Etat_Cat->setAccessibleName(QStringLiteral("État de la liaison CAT"));
    Etat_Cat->setStyleSheet(QStringLiteral("color: #b00000"));
    h->addWidget(Frequence_Cat);
    h->addWidget(Etat_Cat);
    h->addStretch(1);
    m_catRow->hide();
    return m_catRow;
}

// Follows the rig as the settings say; called at construction and after the
// window "Transceiver (CAT)" saved a new setting.
void Saisie_QSO::startCat() {
    if (!m_rig) {
        m_rig = new cat::Follower(this);
        connect(m_rig, &cat::Follower::reading, this, &Saisie_QSO::Cat_Lecture);
        connect(m_rig, &cat::Follower::noAnswer, this, &Saisie_QSO::Cat_Sans_Reponse);
    }
    const cat::Config c = cat::load();
    m_catBand.clear();
    m_catMode.clear();
    Frequence_Cat->clear();
    Etat_Cat->clear();
    m_catRow->setVisible(c.enabled);
    m_rig->follow(c);
}

void Saisie_QSO::Mnu_Transceiver_Click() {
    if (!m_transceiver) {
        auto* w = new Transceiver_CAT(m_rig, this);
        w->setAttribute(Qt::WA_DeleteOnClose);
        connect(w, &Transceiver_CAT::saved, this, [this] { startCat(); });
        m_transceiver = w;
    }
    m_transceiver->show();
    m_transceiver->raise();
    m_transceiver->activateWindow();
}

void Saisie_QSO::Cat_Lecture(qint64 hz, const QString& mode) {
    if (!m_rig->following())
        return; // read before the rig was turned off
    if (!Etat_Cat->text().isEmpty())
        Etat_Cat->clear();
    setTextIfNew(Frequence_Cat, cat::khzText(hz));
    if (!m_loaded || catWaits())
        return;
    const QString bandItem = cat::bandItem(hz);
    const QString logMode = cat::logMode(mode);
    if (bandOrModeInUse()) {
        // The operator is choosing by hand: what the rig says now is taken as
        // seen, and the operator's choice stays until the rig moves.
        m_catBand = bandItem;
        m_catMode = logMode;
        return;
    }
    const bool band = followBand(bandItem);
    const bool modeChanged = followMode(logMode);
    if (band || modeChanged)
        Compte_Departements(m_lines);
}

// Logging goes on by hand; the follower reopens the rig by itself.
void Saisie_QSO::Cat_Sans_Reponse(const QString& why) {
    if (!m_rig->following())
        return;
    Frequence_Cat->clear();
    setTextIfNew(Etat_Cat, kPasDeReponse);
    Etat_Cat->setToolTip(why);
}

// Edits, insertions and deferred entries are typed afterwards: the rig's band
// and mode are not theirs. Once they end, the rig's band and mode come back.
// A message box open in the middle of a handler (a duplicate question, a
// refused field) keeps the band and mode that handler works with.
bool Saisie_QSO::catWaits() const {
    return m_modeEdition || m_modeInsertion || deferred() || QApplication::activeModalWidget() != nullptr;
}

bool Saisie_QSO::bandOrModeInUse() const {
    return focusIn(Bande_Q) || focusIn(Mode_Q);
}

// A frequency outside every band leaves the band as it is; coming back into a
// band chooses it again.
bool Saisie_QSO::followBand(const QString& item) {
    if (item == m_catBand)
        return false;
    m_catBand = item;
    const int index = item.isEmpty() ? -1 : Bande_Q->findText(item);
    if (index < 0 || (Bande_Q->currentIndex() == index && Bande_Q->currentText().trimmed() == item))
        return false;
    Bande_Q->setCurrentIndex(index);
    Bande_Q->setEditText(item);
    settings::write(settings::kBandeActivite, QString::number(index));
    return true;
}

// A mode the log does not know (RTTY, data) leaves the mode as it is.
bool Saisie_QSO::followMode(const QString& mode) {
    if (mode == m_catMode)
        return false;
    m_catMode = mode;
    const int index = mode.isEmpty() ? -1 : Mode_Q->findText(mode);
    if (index < 0 || (Mode_Q->currentIndex() == index && Mode_Q->currentText().trimmed() == mode))
        return false;
    Mode_Q->setCurrentIndex(index);
    Mode_Q->setEditText(mode);
    setReports();
    settings::write(settings::kModeActivite, QString::number(index));
    return true;
}
