/*
 * Searches the main window's QSO list by callsign, date or département, and lets the operator pick
 * a found QSO. Three radio options choose which text box is searched, and a click or the focus in
 * a box checks that box's option. Enter in a box checks that box's text before Cherche_QSO runs
 * over the box of the checked option. The matching item texts are shown under a column header.
 * Clicking or activating one selects every equal item of the main list and closes the window.
 */
#include "views/Recherche_Indicatif.h"

#include "storage/Text.h"
#include "ui/KeyEvents.h"
#include "ui/ListBox.h"
#include "ui/MessageBox.h"
#include "ui/Window.h"
#include "views/ViewsUi.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

using recherche::Option;

// The column captions, each over its column of the results (item columns from 1).
QString header() {
    // Each pair holds a 1-based column and its caption. The text so far is padded with spaces to
    // column - 1 characters, then the caption is appended. For example, "Date" starts after six
    // spaces, and "Prenom" after padding to 41.
    const std::pair<int, const char*> captions[] = {{7, "Date"},    {17, "QTR"},    {24, "Indicatif"},
                                                    {38, "Dpt"},    {42, "Prenom"}, {52, "RST R      E"},
                                                    {65, "  Mode"}, {73, "Bande"},  {81, "Observations"}};
    QString out;
    for (const auto& [column, caption] : captions) {
        out = out.leftJustified(column - 1, QLatin1Char(' '));
        out += QString::fromLatin1(caption);
    }
    return out;
}

} // namespace

Recherche_Indicatif::Recherche_Indicatif(ui::ListBox* liste, QWidget* parent)
    : QWidget(parent, Qt::Window), m_liste(liste) {
    setObjectName(QStringLiteral("Recherche_Indicatif"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Recherche QSO"));
    build();
}

void Recherche_Indicatif::build() {
    auto* page = new QVBoxLayout(this);
    auto* frame = new QGroupBox(QStringLiteral("Rechercher un QSO par ..."), this);
    auto* grid = new QGridLayout(frame);
    const char* captions[] = {"Indicatif", "Date", "Dpt"};
    for (int i = 0; i < 3; ++i) {
        Option1[static_cast<size_t>(i)] = new QRadioButton(QString::fromLatin1(captions[i]), frame);
        Option1[static_cast<size_t>(i)]->setObjectName(QStringLiteral("Option1(%1)").arg(i + 1));
        grid->addWidget(Option1[static_cast<size_t>(i)], 0, i);
        // The option number is passed 1-based, as Option1_Click expects.
        connect(Option1[static_cast<size_t>(i)], &QRadioButton::clicked, this,
                [this, i] { Option1_Click(i + 1); });
    }
    Option1[0]->setChecked(true);
    const auto field = [&](const char* name, int column, int width) {
        auto* e = new QLineEdit(frame);
        e->setObjectName(QString::fromLatin1(name));
        e->setAccessibleName(QString::fromLatin1(captions[column]));
        e->setFixedWidth(width);
        // The window filters each box's events, so a click or the focus in a box checks its
        // option.
        e->installEventFilter(this);
        grid->addWidget(e, 1, column);
        return e;
    };
    Indica = field("Indica", 0, 140);
    Data = field("Data", 1, 100);
    Data->setPlaceholderText(QStringLiteral("jj/mm/aa"));
    Depa = field("Depa", 2, 50);
    // Each handler takes the key by reference: Enter is set to 0 once it has been handled, and
    // Indica's handler turns a-z into A-Z.
    ui::onKeys(Indica, {}, [this](int& k) { Indica_KeyPress(k); });
    ui::onKeys(Data, {}, [this](int& k) { Data_KeyPress(k); });
    ui::onKeys(Depa, {}, [this](int& k) { Depa_KeyPress(k); });
    page->addWidget(frame);

    auto* entete = new QLabel(header(), this);
    entete->setObjectName(QStringLiteral("Entete"));
    entete->setFont(views::listFont());
    QSO_Effectues = new QListWidget(this);
    QSO_Effectues->setObjectName(QStringLiteral("QSO_Effectues"));
    QSO_Effectues->setFont(views::listFont());
    QSO_Effectues->setUniformItemSizes(true);
    QSO_Effectues->setToolTip(QStringLiteral("Cliquez sur le QSO pour le selectionner"));
    QSO_Effectues->setAccessibleName(QStringLiteral("QSO trouvés"));
    QSO_Effectues->setAccessibleDescription(QSO_Effectues->toolTip());
    // The header is indented by the list frame plus 3 pixels, so the captions line up with the
    // items' text.
    entete->setIndent(QSO_Effectues->frameWidth() + 3);
    connect(QSO_Effectues, &QListWidget::itemClicked, this, &Recherche_Indicatif::QSO_Effectues_Click);
    // Enter on a result, from the keyboard, picks it as a click does.
    connect(QSO_Effectues, &QListWidget::itemActivated, this, &Recherche_Indicatif::QSO_Effectues_Click);
    page->addWidget(entete);
    page->addWidget(QSO_Effectues, 1);

    auto* buttons = new QHBoxLayout;
    Command1 = new QPushButton(QStringLiteral("Quitter"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setAutoDefault(true);
    connect(Command1, &QPushButton::clicked, this, &Recherche_Indicatif::Command1_Click);
    buttons->addStretch(1);
    buttons->addWidget(Command1);
    page->addLayout(buttons);

    // The width is 112 zero digits of the list font plus 60 pixels.
    const int width = QSO_Effectues->fontMetrics().horizontalAdvance(QString(112, QLatin1Char('0'))) + 60;
    views::fitToScreen(this, QSize(width, 420));
}

void Recherche_Indicatif::Form_Load() {
    ui::centre(this);
    Indica->clear();
    show();
    raise();
    activateWindow();
    Indica->setFocus();
}

void Recherche_Indicatif::Command1_Click() {
    close();
}

// A click in a text box, or the focus reaching it, chooses its option.
bool Recherche_Indicatif::eventFilter(QObject* watched, QEvent* event) {
    // Only focus-in and mouse presses are looked at. The base filter still gets the event, so the
    // box receives it as usual.
    if (event->type() == QEvent::FocusIn || event->type() == QEvent::MouseButtonPress) {
        for (int i = 0; i < 3; ++i) {
            // Index i matches both Option1 and the Option order, since champ maps 0, 1 and 2 to
            // Indica, Data and Depa.
            if (watched == champ(static_cast<Option>(i)))
                Option1[static_cast<size_t>(i)]->setChecked(true);
        }
    }
    return QWidget::eventFilter(watched, event);
}

void Recherche_Indicatif::Option1_Click(int index) {
    // Indices outside 1..3 are ignored.
    if (index < 1 || index > 3)
        return;
    Option1[static_cast<size_t>(index - 1)]->setChecked(true);
    champ(static_cast<Option>(index - 1))->setFocus();
}

// Indicatif is the answer when neither Date nor Dpt is checked.
Option Recherche_Indicatif::option() const {
    if (Option1[1]->isChecked())
        return Option::Date;
    if (Option1[2]->isChecked())
        return Option::Dpt;
    return Option::Indicatif;
}

// Indicatif, or any value not listed, gives Indica.
QLineEdit* Recherche_Indicatif::champ(Option o) const {
    switch (o) {
    case Option::Date:
        return Data;
    case Option::Dpt:
        return Depa;
    case Option::Indicatif:
        break;
    }
    return Indica;
}

void Recherche_Indicatif::Indica_KeyPress(int& KeyAscii) {
    // A lower-case letter becomes a capital by taking off 32; for example, 'b' (98) becomes 'B'
    // (66). The key then goes through.
    if (KeyAscii >= 'a' && KeyAscii <= 'z') {
        KeyAscii -= 'a' - 'A';
        return;
    }
    if (KeyAscii != ui::key::Enter)
        return;
    KeyAscii = 0;
    // Thirteen characters or more are refused, so at most 12 are searched; an empty box is cleared
    // and the operator told.
    if (Indica->text().size() >= 13) {
        ui::info(QStringLiteral("Attention 12 caracteres maxi pour l'indicatif"), this);
    } else if (Indica->text().isEmpty()) {
        ui::info(QStringLiteral("Entrez un indicatif"), this);
        Indica->clear();
    } else {
        Cherche_QSO();
    }
}

void Recherche_Indicatif::Data_KeyPress(int& KeyAscii) {
    if (KeyAscii != ui::key::Enter)
        return;
    KeyAscii = 0;
    const QString t = Data->text();
    // Slashes must sit at positions 2 and 5, as in jj/mm/aa, so a text shorter than 6 fails here.
    // After that, 9 characters or more are refused.
    if (t.mid(2, 1) != QStringLiteral("/") || t.mid(5, 1) != QStringLiteral("/")) {
        ui::info(QStringLiteral("Attention le format date doit etre JJ/MM/AA"), this);
    } else if (t.size() >= 9) {
        ui::info(QStringLiteral("Attention 8 caracteres maxi pour la date (format jj/mm/aa)"), this);
    } else {
        Cherche_QSO();
    }
}

void Recherche_Indicatif::Depa_KeyPress(int& KeyAscii) {
    if (KeyAscii != ui::key::Enter)
        return;
    KeyAscii = 0;
    // Three characters or more are refused, so a département has at most two.
    if (Depa->text().size() >= 3) {
        ui::info(QStringLiteral("Attention 2 caracteres maxi pour le departement"), this);
    } else if (Depa->text().isEmpty()) {
        ui::info(QStringLiteral("Entrez un departement"), this);
        Depa->clear();
    } else {
        Cherche_QSO();
    }
}

// The search runs over the option's text box, whichever box Enter was pressed in.
void Recherche_Indicatif::Cherche_QSO() {
    const Option o = option();
    // The box text goes through texteCherche; when that leaves nothing, the option's message is
    // shown and no search runs.
    const QString texte = recherche::texteCherche(champ(o)->text(), o);
    if (texte.isEmpty()) {
        // The messages follow Option's order of Indicatif, Date, Dpt, the same order the int cast
        // indexes.
        const char* messages[] = {"Entrez un indicatif", "Entrez une date", "Entrez un departement"};
        ui::info(QString::fromLatin1(messages[static_cast<int>(o)]), this);
        if (o == Option::Indicatif)
            Indica->clear();
        return;
    }
    QStringList items;
    items.reserve(m_liste->count());
    // The search runs over a copy of the main list's texts as they are now.
    for (int i = 0; i < m_liste->count(); ++i)
        items.append(m_liste->item(i)->text());
    const QStringList found = recherche::Cherche_QSO(items, o, texte);
    QSO_Effectues->setUpdatesEnabled(false);
    QSO_Effectues->clear();
    QSO_Effectues->addItems(found);
    QSO_Effectues->setUpdatesEnabled(true);
    if (found.isEmpty())
        ui::info(QStringLiteral("Pas de QSO trouvé"), this);
    // The boxes are emptied after every search, whether or not anything was found.
    emptyFields();
}

void Recherche_Indicatif::emptyFields() {
    Indica->clear();
    Data->clear();
    Depa->clear();
}

// Every equal item of the main list is selected in turn, each as a click;
// the last one stays selected.
void Recherche_Indicatif::QSO_Effectues_Click(QListWidgetItem* item) {
    // m_done lets only the first pick act, since itemClicked and itemActivated can both fire for
    // one item.
    if (!item || m_done)
        return;
    m_done = true;
    const QString texte = item->text();
    for (int i = 0; i < m_liste->count(); ++i) {
        // Every equal item is selected through setListIndex in turn, so the last one is left
        // selected.
        if (m_liste->item(i)->text() == texte)
            m_liste->setListIndex(i);
    }
    close();
}
