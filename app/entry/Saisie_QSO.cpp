// The main window's loading, its list and tally, and the helpers its handlers share.

#include "entry/Saisie_QSO.h"

#include "entry/EntryTexts.h"
#include "output/Select_QSO.h"
#include "setup/ActivityRegister.h"
#include "setup/Revision.h"
#include "setup/Settings.h"
#include "setup/Setup.h"
#include "storage/FileIo.h"
#include "storage/ProgramDir.h"
#include "storage/QsoList.h"
#include "storage/Tally.h"
#include "storage/Text.h"
#include "ui/Colours.h"
#include "ui/ListBox.h"
#include "ui/MessageBox.h"
#include "ui/Window.h"
#include "views/Carte_Acti.h"

#include <QAction>
#include <QBoxLayout>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

#include <algorithm>

namespace {

// A stored list index, or the fallback when it is not a number or not in the list.
int storedIndex(const QString& stored, int count, int fallback) {
    bool ok = false;
    const int value = stored.trimmed().toInt(&ok);
    return ok && value >= 0 && value < count ? value : fallback;
}

} // namespace

Saisie_QSO::Saisie_QSO(Setup* setup) : m_setup(setup) {
    setObjectName(QStringLiteral("Saisie_QSO"));
    buildWindow();
}

Saisie_QSO::~Saisie_QSO() = default;

void Saisie_QSO::open() {
    if (!m_loaded) {
        Form_Load();
        return;
    }
    reloadActivation();
    show();
    raise();
    activateWindow();
}

void Saisie_QSO::setClock(entry::Clock clock) {
    if (!clock.localNow) {
        const auto utc = clock.utcNow;
        clock.localNow = [utc] {
            return utc().toLocalTime();
        };
    }
    m_clock = std::move(clock);
}

void Saisie_QSO::Form_Load() {
    m_loaded = true;
    fitScreen();
    ui::centre(this);
    fillLists();
    selectStoredModeAndBand();
    setReports();
    const bool refrappe = settings::readBool(settings::kModeRefrappe, false);
    Mnu_Refrappe_Oui->setChecked(refrappe);
    Mnu_Refrappe_Non->setChecked(!refrappe);
    const Activation activation = m_setup ? m_setup->activation() : Activation{};
    showHeadings(activation);
    show();
    QTimer::singleShot(0, this, &Saisie_QSO::keepInsideScreen);
    Num_Q->setEnabled(true);
    Num_Q->setText(QStringLiteral("1"));
    Indi_Q->setEnabled(true);
    ui::setBackground(Indi_Q, ui::kCurrent);
    m_modeEdition = false;
    Entete->setText(text::decode(qsolist::header()));
    m_referenceChargee = reference();
    const int next = Charge_Liste_QSO();
    selectLastItem();
    Compte_Departements(m_lines);
    Num_Q->setText(QString::number(next));
    m_champEfface = false;
    m_modeInsertion = false;
    setWindowTitle(revision::caption());
    focusField(Indi_Q);
    Timer1->start();
}

// Setup confirmed again, perhaps with another activation: the headings, the
// list, the tally and the next QSO number follow it. An edit or insertion of
// the other activation's log ends, and its deleted QSO can no longer be
// brought back (it would go to this log).
void Saisie_QSO::reloadActivation() {
    const QString ref = reference();
    showHeadings(m_setup ? m_setup->activation() : Activation{});
    if (ref != m_referenceChargee) {
        if (m_modeEdition || m_modeInsertion)
            Annule_Saisie();
        m_qsoEfface.clear();
        Recupere->setEnabled(false);
        m_referenceChargee = ref;
    }
    const int next = Charge_Liste_QSO();
    selectLastItem();
    Compte_Departements(m_lines);
    if (!m_modeEdition)
        Num_Q->setText(QString::number(next));
}

// The window opens inside the screen's available area. On a small screen (a
// 1024 x 600 netbook) the tally goes under the list, in rows of twenty cells
// with its total beside them, so that every list line stays whole; the list
// gives up height first.
void Saisie_QSO::fitScreen() {
    const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    const QRect area = screen ? screen->availableGeometry() : QRect();
    const int frameWidth = frameGeometry().width() - geometry().width();
    const int frameHeight = frameGeometry().height() - geometry().height();
    const bool narrow = area.isValid() && minimumSizeHint().width() + frameWidth > area.width();
    m_bottom->setDirection(narrow ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
    m_tallyBox->setDirection(narrow ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    placeTallyCells(narrow ? 20 : 10);
    Liste_QSO->setMinimumHeight(narrow ? 100 : 220);
    // The window's minimum size follows the new arrangement before it is
    // sized: the layouts of the frames inside are brought up to date first.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    centralWidget()->layout()->activate();
    layout()->activate();
    adjustSize();
    if (area.isValid())
        resize(std::min(width(), area.width() - frameWidth), std::min(height(), area.height() - frameHeight));
}

// Once shown and laid out, the menu bar has its width and the window its true
// minimum height (before, the menus were counted one above the other): the
// window is brought inside the available area again.
void Saisie_QSO::keepInsideScreen() {
    const QScreen* shown = screen();
    if (!shown)
        return;
    const QRect area = shown->availableGeometry();
    const QSize frame = frameGeometry().size() - size();
    layout()->activate();
    const QSize fit(std::min(width(), area.width() - frame.width()),
                    std::min(height(), area.height() - frame.height()));
    if (fit != size())
        resize(fit);
    if (!area.contains(frameGeometry()))
        ui::centre(this);
}

// The cells in rows of the given width, in the order of their numbers.
void Saisie_QSO::placeTallyCells(int columns) {
    for (int i = 0; i < static_cast<int>(Dpt.size()); ++i) {
        m_tallyGrid->removeWidget(Dpt[static_cast<size_t>(i)]);
        m_tallyGrid->addWidget(Dpt[static_cast<size_t>(i)], i / columns, i % columns);
    }
}

void Saisie_QSO::fillLists() {
    Mode_Q->clear();
    Mode_Q->addItems({QStringLiteral("SSB"), QStringLiteral("CW")});
    Bande_Q->clear();
    Bande_Q->addItems({QStringLiteral("1.8"), QStringLiteral("3.5"), QStringLiteral("7"),
                       QStringLiteral("10"), QStringLiteral("14"), QStringLiteral("18"), QStringLiteral("21"),
                       QStringLiteral("24"), QStringLiteral("28"), QStringLiteral("50"),
                       QStringLiteral("144")});
}

// "Mode Activite" may hold a mode name written by an old release: it is put
// back to the first mode and the second band. An index that is not a number
// or not in its list selects the default.
void Saisie_QSO::selectStoredModeAndBand() {
    const QString storedMode = settings::read(settings::kModeActivite, entry::kModeParDefaut);
    const bool modeName = storedMode == QStringLiteral("SSB") || storedMode == QStringLiteral("CW");
    if (modeName) {
        settings::write(settings::kModeActivite, entry::kModeParDefaut);
        settings::write(settings::kBandeActivite, entry::kBandeParDefaut);
    }
    Mode_Q->setCurrentIndex(modeName ? 0 : storedIndex(storedMode, Mode_Q->count(), 0));
    const QString storedBand = settings::read(settings::kBandeActivite, entry::kBandeParDefaut);
    Bande_Q->setCurrentIndex(storedIndex(storedBand, Bande_Q->count(), 1));
}

void Saisie_QSO::showHeadings(const Activation& a) {
    Label1->setText(QStringLiteral("Assistant d'activité de ") + a.activeur);
    Label8->setText(a.numCanton);
    Label4->setText(a.numCP);
    Label21->setText(a.nomCommune);
    const QString logger = a.logger.isEmpty() ? a.activeur : a.logger;
    const QString type = a.typeActivite.isEmpty() ? QStringLiteral("Activation") : a.typeActivite;
    Label3->setText(type + QLatin1Char(' ') + a.nomActivite + QStringLiteral("   référence ") +
                    activity::trimmedReference(a.numActivite) + QStringLiteral(" par ") + a.activeur +
                    QStringLiteral(" au log ") + logger);
}

// The list always shows the file as just read; when the log cannot be read for
// Setup's reference, it stays as it is. When the file only grew at its
// end (a live recording), the items already shown are kept and the new ones
// added, which spares rebuilding thousands of items.
int Saisie_QSO::Charge_Liste_QSO() {
    std::optional<QList<QByteArray>> read = readLog();
    if (!read)
        return static_cast<int>(m_lines.size()) + 1; // the list stays as it is
    QList<QByteArray> lines = std::move(*read);
    const qsizetype shown = m_lines.size();
    const bool grown = Liste_QSO->count() == shown && lines.size() >= shown &&
                       std::equal(m_lines.cbegin(), m_lines.cend(), lines.cbegin());
    if (grown) {
        QStringList added;
        for (qsizetype i = shown; i < lines.size(); ++i)
            added << text::decode(qsolist::item(static_cast<int>(i) + 1, lines.at(i)));
        Liste_QSO->setCurrentRow(-1);
        Liste_QSO->addItems(added);
    } else {
        Liste_QSO->setLines(qsolist::items(lines));
    }
    m_lines = std::move(lines);
    afterLogLoaded();
    return static_cast<int>(m_lines.size()) + 1;
}

void Saisie_QSO::Compte_Departements(const QList<QByteArray>& logLines) {
    applyTally(logLines, bandStored(), modeStored());
}

// The grid and the total follow the main window's band and mode; the map's
// cells, the band and mode given. An open map is repainted.
void Saisie_QSO::applyTally(const QList<QByteArray>& logLines, const QByteArray& mapBand,
                            const QByteArray& mapMode) {
    const QByteArray band = bandStored();
    const QByteArray mode = modeStored();
    const tally::Result r = tally::Compte_Departements(logLines, band, mode, mapBand, mapMode);
    for (size_t i = 0; i < Dpt.size(); ++i)
        ui::setBackground(Dpt[i], r.grid[i] ? ui::kContacted : ui::systemBackground());
    m_mapCells = r.map;
    m_nbCarte = r.nbCarte;
    Tot_Depa->setText(QString::number(r.total));
    if (m_carte)
        m_carte->peindre(m_mapCells);
}

int Saisie_QSO::Compte_Departements_Carte(const QByteArray& bande, const QByteArray& mode) {
    const std::optional<QList<QByteArray>> lines = readLog();
    applyTally(lines ? *lines : m_lines, bande, mode);
    return m_nbCarte;
}

// When the log cannot be read for Setup's reference, the grid counts the list shown.
void Saisie_QSO::Compte_Departements() {
    const std::optional<QList<QByteArray>> lines = readLog();
    Compte_Departements(lines ? *lines : m_lines);
}

// The log of the activation Setup describes now; a missing log is an empty
// one. Nothing when Setup's reference cannot name it, or when the log is there
// but cannot be read (the operator is told): the list then stays as it was,
// and entry waits until the log can be read again.
std::optional<QList<QByteArray>> Saisie_QSO::readLog() {
    std::optional<QByteArray> content = readLogContent();
    if (!content)
        return std::nullopt;
    return fileio::splitLines(*content);
}

// The log's bytes, for the searches that need no list of its lines.
std::optional<QByteArray> Saisie_QSO::readLogContent() {
    if (!logUsable())
        return std::nullopt;
    QByteArray content;
    const int code = fileio::readAll(logPath(), content);
    m_logIllisible = code != fileio::Ok && code != fileio::NotFound;
    if (m_logIllisible) {
        ui::info(QStringLiteral("Le log %1 ne peut pas être lu (%2) : la liste des QSO reste telle qu'elle "
                                "était et aucun QSO n'est enregistré tant qu'il ne peut pas être lu.")
                     .arg(QFileInfo(logPath()).fileName(), fileio::errorText(code)),
                 this);
        return std::nullopt;
    }
    return content;
}

// A log found unreadable is read again before anything is written to it.
bool Saisie_QSO::logReadable() {
    return !m_logIllisible || readLog().has_value();
}

// Every use of the log, and the exports named after the reference, ask here
// first. Setup's reference stays editable after its confirmation: a reference
// that cannot name a file in the program folder ("../X", blanks, a character
// a file name cannot hold) is refused before anything is read or written.
bool Saisie_QSO::logUsable() {
    const QString problem = activity::referenceProblem(reference());
    if (problem.isEmpty())
        return true;
    ui::info(QStringLiteral("Le numéro de l'activité dans la fenêtre Setup n'est pas valide : ") + problem +
                 QStringLiteral(". Corrigez-le puis cliquez sur \"Saisie des QSO\"."),
             this);
    return false;
}

// Trimmed as the confirmation stores it: a blank (or a no-break space) typed
// after the reference in Setup must not start another log.
QString Saisie_QSO::reference() const {
    return m_setup ? activity::trimmedReference(m_setup->activation().numActivite) : QString();
}

// Only after logUsable() has accepted the reference.
QString Saisie_QSO::logPath() const {
    return progdir::logFile(reference());
}

// The band as the log stores it, trimmed: "7 Mhz".
QByteArray Saisie_QSO::bandStored() const {
    return text::trimmed(text::encodeLossy(Bande_Q->currentText())) + QByteArrayLiteral(" Mhz");
}

QByteArray Saisie_QSO::modeStored() const {
    return text::trimmed(text::encodeLossy(Mode_Q->currentText()));
}

void Saisie_QSO::setCurrent(QWidget* field) {
    field->setEnabled(true);
    ui::setBackground(field, ui::kCurrent);
    focusField(field);
}

// A field the program gives the focus to has its text selected: what is typed
// replaces the "59" put there in advance, the band, or a refused text.
void Saisie_QSO::focusField(QWidget* field) {
    field->setFocus();
    if (auto* edit = qobject_cast<QLineEdit*>(field))
        edit->selectAll();
    else if (auto* list = qobject_cast<QComboBox*>(field); list && list->lineEdit())
        list->lineEdit()->selectAll();
}

void Saisie_QSO::setWaiting(QWidget* field) {
    ui::setBackground(field, ui::kWaiting);
}

// The next field of the entry order; the button takes the focus without a colour.
void Saisie_QSO::goTo(QWidget* next) {
    if (next == Valide_Q) {
        Valide_Q->setEnabled(true);
        Valide_Q->setFocus();
        return;
    }
    setCurrent(next);
}

// The default reports of the mode: "599" in CW, "59" otherwise. The mode is
// compared without the blanks an edited QSO brings into the combo box.
void Saisie_QSO::setReports() {
    const QString report = modeIsCw() ? QStringLiteral("599") : QStringLiteral("59");
    QRKE_Q->setText(report);
    QRKR_Q->setText(report);
}

bool Saisie_QSO::modeIsCw() const {
    return Mode_Q->currentText().trimmed() == QStringLiteral("CW");
}

// The date and time take their room from the remarks, so that the entry row
// keeps fitting a 1024-pixel screen in deferred entry.
void Saisie_QSO::showDateTime(bool visible) {
    for (QWidget* w : std::initializer_list<QWidget*>{Label6, Label10, Date_Q, Heure_Q})
        w->setVisible(visible);
    Observation_Q->setMinimumWidth(visible ? kRemarksWidthWithDate : kRemarksWidth);
    if (!isVisible())
        return;
    // The row grows now, not at the next event: a window wider than the
    // screen is fitted to it again.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    layout()->activate();
    const QScreen* screen = this->screen();
    if (screen && frameGeometry().width() > screen->availableGeometry().width())
        fitScreen();
}

// Selecting from the program counts as a click on the item.
void Saisie_QSO::selectLastItem() {
    Liste_QSO->setListIndex(Liste_QSO->count() - 1);
}

// Retype mode: while a QSO is edited, the first key typed in a field empties it.
void Saisie_QSO::applyRetype(QLineEdit* field) {
    if (!Mnu_Refrappe_Oui->isChecked() || !m_modeEdition || m_champEfface)
        return;
    m_champEfface = true;
    field->clear();
}

bool Saisie_QSO::deferred() const {
    return Mnu_Diff_Oui->isChecked();
}

void Saisie_QSO::tellFailure(int code, const QString& path) {
    ui::info(fileio::failureMessage(code, QFileInfo(path).fileName()), this);
}

void Saisie_QSO::closeEvent(QCloseEvent* event) {
    event->accept();
    ui::endProgram();
}
