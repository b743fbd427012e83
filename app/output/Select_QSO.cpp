/*
 * Shows every QSO of the activation's log as a fixed-width entry and lets the user move entries
 * between the full list and the list to print. Each list widget is mirrored by a list of Entry
 * holding the bytes and the shown text, with the same rows in the same order, sorted by text.
 * Form_Load reads and sorts the log; a click moves one entry through move(), which reinserts it at
 * its sorted place; Select_All merges every remaining entry in. The label window, created once,
 * pulls selection() when it prints, and closing empties both lists.
 */
#include "output/Select_QSO.h"

#include "output/Etiquettes.h"
#include "output/Labels.h"
#include "storage/FileIo.h"
#include "storage/ProgramDir.h"
#include "storage/Text.h"
#include "ui/ListBox.h"
#include "ui/MessageBox.h"
#include "ui/Window.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QFileInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Lines read between two turns of the event loop while the log loads.
constexpr int kLinesPerTurn = 256;

QFont listFont() {
    // A fixed-pitch font keeps the columns of the entries aligned. The style hint lets Qt pick
    // another typewriter font when "Terminal" is missing.
    QFont f(QStringLiteral("Terminal"));
    f.setStyleHint(QFont::TypeWriter);
    f.setFixedPitch(true);
    return f;
}

QLabel* captionFor(QWidget* field, const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    // The buddy lets the label's mnemonic give focus to the list, and the accessible name gives
    // the list the caption's text.
    label->setBuddy(field);
    field->setAccessibleName(text);
    return label;
}

QPushButton* button(const QString& name, const QString& caption, QWidget* parent) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setAccessibleName(caption);
    // An auto-default button is activated by Enter while it has focus.
    b->setAutoDefault(true);
    return b;
}

} // namespace

Select_QSO::Select_QSO(DescriptionSource description, QWidget* parent)
    : QWidget(parent, Qt::Window), m_description(std::move(description)) {
    setObjectName(QStringLiteral("Select_QSO"));
    setWindowTitle(QStringLiteral("Selection QSO"));
    buildControls();
}

Select_QSO::~Select_QSO() = default;

void Select_QSO::buildControls() {
    Label2 = new QLabel(QStringLiteral("Selection des QSO pour impression d'étiquettes"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    QFont heading = Label2->font();
    heading.setBold(true);
    Label2->setFont(heading);

    Liste_QSO = new ui::ListBox(this);
    Liste_QSO->setObjectName(QStringLiteral("Liste_QSO"));
    Liste_Imprime = new ui::ListBox(this);
    Liste_Imprime->setObjectName(QStringLiteral("Liste_Imprime"));
    for (ui::ListBox* list : {Liste_QSO, Liste_Imprime}) {
        list->setFont(listFont());
        // A whole entry (79 characters) is readable without scrolling sideways.
        const QFontMetrics m(list->font());
        list->setMinimumWidth(m.horizontalAdvance(QString(81, QLatin1Char('W'))) + 24);
        // Tall enough for about eight entries.
        list->setMinimumHeight(m.height() * 8);
    }
    Select_All = button(QStringLiteral("Select_All"), QStringLiteral("Tout séléctionner"), this);
    Impression = button(QStringLiteral("Impression"), QStringLiteral("Vers page Impression"), this);

    auto* page = new QVBoxLayout(this);
    page->addWidget(Label2);
    page->addWidget(captionFor(Liste_QSO, QStringLiteral("Cliquez sur un QSO pour le selectionner "), this));
    page->addWidget(Liste_QSO, 1);
    page->addWidget(captionFor(Liste_Imprime,
                               QStringLiteral("QSO selectionné(s) pour impression d'etiquettes . Cliquez sur "
                                              "un QSO pour le déselctionner."),
                               this));
    page->addWidget(Liste_Imprime, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(Select_All);
    buttons->addStretch(1);
    buttons->addWidget(Impression);
    page->addLayout(buttons);

    connect(Liste_QSO, &ui::ListBox::listClicked, this, &Select_QSO::Liste_QSO_Click);
    connect(Liste_Imprime, &ui::ListBox::listClicked, this, &Select_QSO::Liste_Imprime_Click);
    connect(Select_All, &QPushButton::clicked, this, &Select_QSO::Select_All_Click);
    connect(Impression, &QPushButton::clicked, this, &Select_QSO::Impression_Click);
}

void Select_QSO::open() {
    if (isVisible()) {
        raise();
        activateWindow();
        return;
    }
    // Guards against a load still running, which can happen because its processEvents calls reach
    // this, while the window is hidden.
    if (m_loading)
        return;
    show();
    Form_Load();
}

// The log is read in one pass; the entries are sorted once and shown in one
// go. Pending events run between blocks of lines, so a long log never
// freezes the screen.
void Select_QSO::Form_Load() {
    // Re-entry guard: readEntries turns the event loop, which can deliver another call here.
    if (m_loading)
        return;
    m_loading = true;
    adjustSize();
    ui::centre(this);
    clearLists();
    QList<Entry> entries = readEntries();
    if (!isVisible()) { // closed while the log was loading
        m_loading = false;
        return;
    }
    // stable_sort keeps lines of equal text in file order. The text begins with the callsign
    // columns, so the list runs by callsign first, with date and time last.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const Entry& a, const Entry& b) { return a.text < b.text; });
    // From here on, m_qso's rows are Liste_QSO's rows; the click handlers rely on that shared
    // index.
    m_qso = std::move(entries);
    fill(Liste_QSO, m_qso);
    m_loading = false;
}

QList<Select_QSO::Entry> Select_QSO::readEntries() {
    // The description is read again on every load, so the log of the activity number set at that
    // moment is the one opened.
    const QString path = progdir::logFile(m_description().numActivite);
    const fileio::Lines read = fileio::readLines(path);
    const QString name = QFileInfo(path).fileName();
    if (read.code == fileio::NotFound) {
        ui::info(
            QStringLiteral("Le log « %1 » est introuvable : il n'y a aucun QSO à sélectionner.").arg(name),
            this);
    } else if (read.code != fileio::Ok) {
        ui::info(QStringLiteral("Le log « %1 » n'a pas pu être lu (erreur %2) : il n'y a aucun QSO à "
                                "sélectionner.")
                     .arg(name, QString::number(read.code)),
                 this);
    }
    QList<Entry> entries;
    entries.reserve(read.lines.size());
    // The lines returned are listed whatever the read code was, also after the message above.
    for (const QByteArray& line : read.lines) {
        const QByteArray entry = labels::Ligne_Selection(line);
        entries.append({entry, text::decode(entry)});
        // Pending events run every 256 entries, including a close that Form_Load's visibility
        // check then sees.
        if (entries.size() % kLinesPerTurn == 0)
            QCoreApplication::processEvents();
    }
    return entries;
}

void Select_QSO::fill(ui::ListBox* list, const QList<Entry>& entries) {
    QStringList texts;
    texts.reserve(entries.size());
    for (const Entry& e : entries)
        texts.append(e.text);
    list->setLines(texts);
}

void Select_QSO::clearLists() {
    m_qso.clear();
    m_imprime.clear();
    Liste_QSO->setLines({});
    Liste_Imprime->setLines({});
}

// After the entries of the same text already there, as a sorted list adds.
qsizetype Select_QSO::sortedPlace(const QList<Entry>& entries, const QString& text) {
    // upper_bound needs entries sorted by text. Example: for texts A, B, B, C, a new B gets place
    // 3.
    const auto at = std::upper_bound(entries.cbegin(), entries.cend(), text,
                                     [](const QString& t, const Entry& e) { return t < e.text; });
    return at - entries.cbegin();
}

void Select_QSO::move(ui::ListBox* fromList, QList<Entry>& from, ui::ListBox* toList, QList<Entry>& to,
                      int row, bool chosen) {
    // A row of -1 (no item) or one past the end does nothing.
    if (row < 0 || row >= from.size())
        return;
    // The model and the widget lose the same row and then gain the same sorted place, so their
    // rows stay in step.
    Entry e = from.takeAt(row);
    if (chosen) {
        // The text is recomputed so that the sort key matches what the list shows. Moving back
        // leaves the bytes as they are.
        e.bytes = labels::chosenEntry(e.bytes);
        e.text = text::decode(e.bytes);
    }
    // Nothing stays selected, so the removal raises no further click.
    fromList->setListIndex(-1);
    // takeItem hands the item over to the caller, so it is deleted here.
    delete fromList->takeItem(row);
    const qsizetype at = sortedPlace(to, e.text);
    toList->insertItem(static_cast<int>(at), e.text);
    to.insert(at, std::move(e));
}

void Select_QSO::Liste_QSO_Click(int row) {
    move(Liste_QSO, m_qso, Liste_Imprime, m_imprime, row, true);
}

void Select_QSO::Liste_Imprime_Click(int row) {
    move(Liste_Imprime, m_imprime, Liste_QSO, m_qso, row, false);
}

void Select_QSO::Select_All_Click() {
    if (m_qso.isEmpty())
        return;
    QList<Entry> all;
    all.reserve(m_imprime.size() + m_qso.size());
    for (Entry& e : m_qso) {
        // The entries are marked before the merge, so every moved entry carries the chosen form.
        e.bytes = labels::chosenEntry(e.bytes);
        e.text = text::decode(e.bytes);
    }
    // std::merge takes from the first range on ties, so entries already chosen stay ahead of equal
    // ones, as sortedPlace does.
    std::merge(m_imprime.cbegin(), m_imprime.cend(), m_qso.cbegin(), m_qso.cend(), std::back_inserter(all),
               [](const Entry& a, const Entry& b) { return a.text < b.text; });
    m_imprime = std::move(all);
    m_qso.clear();
    // Both widgets are refilled whole rather than moved row by row.
    fill(Liste_QSO, m_qso);
    fill(Liste_Imprime, m_imprime);
}

void Select_QSO::Impression_Click() {
    if (!m_etiquettes) {
        // Created on first use and owned by this window, so it is destroyed with it. The lambda
        // reads m_imprime at print time, not now.
        m_etiquettes = std::make_unique<Etiquettes>([this] { return selection(); }, m_description);
    }
    m_etiquettes->open();
}

// Returns the bytes, not the decoded text, so the label window reads the same columns that
// Ligne_Selection built.
QList<QByteArray> Select_QSO::selection() const {
    QList<QByteArray> out;
    out.reserve(m_imprime.size());
    for (const Entry& e : m_imprime)
        out.append(e.bytes);
    return out;
}

Etiquettes* Select_QSO::etiquettes() const {
    return m_etiquettes.get();
}

// Closing drops the selection: the label window then finds nothing to print.
void Select_QSO::closeEvent(QCloseEvent* event) {
    clearLists();
    // The base handler accepts the event, so the window closes.
    QWidget::closeEvent(event);
}
