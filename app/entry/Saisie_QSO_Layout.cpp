// The controls and menus of the main window, and the wiring of their events.

#include "entry/Saisie_QSO.h"

#include "storage/Tally.h"
#include "storage/Text.h"
#include "ui/Colours.h"
#include "ui/KeyEvents.h"
#include "ui/ListBox.h"

#include <QAction>
#include <QComboBox>
#include <QFont>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Tooltip for the four fields between the callsign and the remarks (Dpt_Q, Prenom_Q, QRKR_Q,
// QRKE_Q); buildEntryRow sets it on each of them.
const QString kReportTip = QStringLiteral("Si tout est correct, appuyez sur la touche \"+\", F10\", \"F11\", "
                                          "F12\", \"F13\"  ou sur le bouton validez");

// An empty name leaves the object name unset. The entry row passes an empty name for the captions
// that nothing else refers to later.
QLabel* label(QWidget* parent, const QString& name, const QString& caption = QString()) {
    auto* l = new QLabel(caption, parent);
    if (!name.isEmpty())
        l->setObjectName(name);
    return l;
}

// A width of zero or less leaves the width free. Observation_Q passes 0 and gets a minimum width
// instead, so it can grow into the stretched column 6.
QLineEdit* field(QWidget* parent, const QString& name, int width) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    if (width > 0)
        e->setFixedWidth(width);
    return e;
}

// Bande_Q and Mode_Q share this setup: editable, with a fixed 70-pixel width, so the operator can
// type a band or mode that is not in the list.
QComboBox* comboList(QWidget* parent, const QString& name) {
    auto* c = new QComboBox(parent);
    c->setObjectName(name);
    c->setEditable(true);
    // The typed text stays as typed: no completion, nothing added to the list.
    c->setInsertPolicy(QComboBox::NoInsert);
    c->setCompleter(nullptr);
    c->setFixedWidth(70);
    return c;
}

// The tooltip is set only when given. Recupere and Ajout_QSO pass none.
QPushButton* button(QWidget* parent, const QString& name, const QString& caption,
                    const QString& tip = QString()) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    // Enter on a focused button clicks it.
    b->setAutoDefault(true);
    if (!tip.isEmpty())
        b->setToolTip(tip);
    return b;
}

// The fixed-pitch font of the list and of its column header.
QFont listFont() {
    // The TypeWriter hint lets Qt fall back to another monospaced font when this family is
    // missing. Fixed pitch keeps the list's columns under the header and makes the width computed
    // in buildList hold.
    QFont f(QStringLiteral("Courier New"));
    f.setStyleHint(QFont::TypeWriter);
    f.setFixedPitch(true);
    return f;
}

// A caption above its field in the entry row.
void addColumn(QGridLayout* grid, int column, QLabel* caption, QWidget* widget) {
    // The caption also names the field in the messages that refuse its text.
    widget->setAccessibleName(caption->text());
    // Row 0 holds the caption and row 1 the field, so every entry field sits under its title in
    // the same column.
    grid->addWidget(caption, 0, column);
    grid->addWidget(widget, 1, column);
}

} // namespace

// The builders must run first, because buildMenus, connectKeys and setInitialState use the widgets
// and actions they create. setInitialState checks Mnu_UTC_Oui, which Timer1_Timer reads on each
// one-second tick.
void Saisie_QSO::buildWindow() {
    auto* central = new QWidget(this);
    auto* page = new QVBoxLayout(central);
    page->addWidget(buildHeading());
    page->addWidget(buildEntryRow());
    page->addWidget(buildButtons());
    // The box layout is created without a parent; addLayout at the next-but-two line makes the
    // page own it. The list gets stretch 1, so it takes the spare width and the tally keeps its
    // own.
    m_bottom = new QBoxLayout(QBoxLayout::LeftToRight);
    m_bottom->addWidget(buildList(), 1);
    m_bottom->addWidget(buildTally());
    page->addLayout(m_bottom, 1);
    setCentralWidget(central);
    buildMenus();
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(1000);
    connect(Timer1, &QTimer::timeout, this, &Saisie_QSO::Timer1_Timer);
    connectKeys();
    connectAide();
    setInitialState();
    startCat();
}

QWidget* Saisie_QSO::buildHeading() {
    auto* box = new QWidget(this);
    auto* grid = new QGridLayout(box);
    grid->setContentsMargins(0, 0, 0, 0);
    // Label1 spans the first three columns of the heading, in the window font made 4 points larger
    // and bold.
    Label1 = label(box, QStringLiteral("Label1"));
    QFont big = Label1->font();
    big.setPointSize(big.pointSize() + 4);
    big.setBold(true);
    Label1->setFont(big);
    grid->addWidget(Label1, 0, 0, 1, 3);

    auto* activity = new QGroupBox(QStringLiteral("Activité"), box);
    auto* a = new QGridLayout(activity);
    Label3 = label(activity, QStringLiteral("Label3"));
    a->addWidget(Label3, 0, 0, 1, 6);
    Label9 = label(activity, QStringLiteral("Label9"), QStringLiteral("N° du Canton :"));
    Label8 = label(activity, QStringLiteral("Label8"));
    Label7 = label(activity, QStringLiteral("Label7"), QStringLiteral("N° du C P :"));
    Label4 = label(activity, QStringLiteral("Label4"));
    Label19 = label(activity, QStringLiteral("Label19"), QStringLiteral("Commune :"));
    Label21 = label(activity, QStringLiteral("Label21"));
    // Each caption is followed by its value label, in row 1 columns 0 to 5, under Label3 which
    // spans all six.
    const QList<QLabel*> pairs{Label9, Label8, Label7, Label4, Label19, Label21};
    for (int i = 0; i < pairs.size(); ++i)
        a->addWidget(pairs[i], 1, i);
    grid->addWidget(activity, 1, 0);

    auto* times = new QGroupBox(box);
    auto* t = new QVBoxLayout(times);
    Label37 = label(times, QStringLiteral("Label37"));
    Label34 = label(times, QStringLiteral("Label34"));
    // The clock labels share one minimum width: the width of "00:00 Utc" plus 8 pixels.
    // Timer1_Timer writes texts of that shape (e.g. "14:05 Utc"), so the heading does not shift as
    // the digits change.
    const int clockWidth = Label37->fontMetrics().horizontalAdvance(QStringLiteral("00:00 Utc")) + 8;
    Label37->setMinimumWidth(clockWidth);
    Label34->setMinimumWidth(clockWidth);
    t->addWidget(Label37);
    t->addWidget(Label34);
    grid->addWidget(times, 1, 1);
    auto* date = new QGroupBox(box);
    auto* d = new QVBoxLayout(date);
    Label33 = label(date, QStringLiteral("Label33"));
    Label33->setMinimumWidth(clockWidth);
    d->addWidget(Label33);
    grid->addWidget(date, 1, 2);
    grid->addWidget(buildCadence(box), 1, 3);
    // Only the activity box stretches, so the clock, the date and the cadence keep their natural
    // widths at the right.
    grid->setColumnStretch(0, 1);
    return box;
}

QWidget* Saisie_QSO::buildEntryRow() {
    auto* frame = new QGroupBox(this);
    auto* grid = new QGridLayout(frame);
    Num_Q = field(frame, QStringLiteral("Num_Q"), 55);
    Indi_Q = field(frame, QStringLiteral("Indi_Q"), 115);
    Dpt_Q = field(frame, QStringLiteral("Dpt_Q"), 40);
    Prenom_Q = field(frame, QStringLiteral("Prenom_Q"), 135);
    QRKR_Q = field(frame, QStringLiteral("QRKR_Q"), 45);
    QRKE_Q = field(frame, QStringLiteral("QRKE_Q"), 45);
    Observation_Q = field(frame, QStringLiteral("Observation_Q"), 0);
    // Observation_Q has no fixed width: it is at least kRemarksWidth wide and takes the spare
    // width of column 6, the stretched column.
    Observation_Q->setMinimumWidth(kRemarksWidth);
    Date_Q = field(frame, QStringLiteral("Date_Q"), 80);
    Heure_Q = field(frame, QStringLiteral("Heure_Q"), 60);
    Bande_Q = comboList(frame, QStringLiteral("Bande_Q"));
    Mode_Q = comboList(frame, QStringLiteral("Mode_Q"));
    // Label10 and Label6 are kept as members because setInitialState hides them together with
    // Date_Q and Heure_Q.
    Label10 = label(frame, QStringLiteral("Label10"), QStringLiteral("Date"));
    Label6 = label(frame, QStringLiteral("Label6"), QStringLiteral("Heure"));
    addColumn(grid, 0, label(frame, QString(), QStringLiteral("N° QSO")), Num_Q);
    addColumn(grid, 1, label(frame, QString(), QStringLiteral("Indicatif")), Indi_Q);
    addColumn(grid, 2, label(frame, QString(), QStringLiteral("Dpt")), Dpt_Q);
    addColumn(grid, 3, label(frame, QString(), QStringLiteral("Prénom")), Prenom_Q);
    addColumn(grid, 4, label(frame, QString(), QStringLiteral("Rst R")), QRKR_Q);
    addColumn(grid, 5, label(frame, QString(), QStringLiteral("Rst E")), QRKE_Q);
    addColumn(grid, 6, label(frame, QString(), QStringLiteral("Observations")), Observation_Q);
    addColumn(grid, 7, Label10, Date_Q);
    addColumn(grid, 8, Label6, Heure_Q);
    addColumn(grid, 9, label(frame, QStringLiteral("Label2"), QStringLiteral("Bande (Mhz)")), Bande_Q);
    addColumn(grid, 10, label(frame, QStringLiteral("Label17"), QStringLiteral("Mode")), Mode_Q);
    Status = label(frame, QStringLiteral("Status"));
    // Row 2 holds the callsign help under columns 1 to 6, the status under the date and time, and
    // the CAT controls under the band and mode.
    grid->addWidget(buildAideIndicatif(frame), 2, 1, 1, 6);
    grid->addWidget(Status, 2, 7, 1, 2);
    grid->addWidget(buildCat(frame), 2, 9, 1, 2);
    grid->setColumnStretch(6, 1);
    for (QLineEdit* e : {Dpt_Q, Prenom_Q, QRKR_Q, QRKE_Q})
        e->setToolTip(kReportTip);
    return frame;
}

QWidget* Saisie_QSO::buildButtons() {
    auto* row = new QWidget(this);
    auto* h = new QHBoxLayout(row);
    h->setContentsMargins(0, 0, 0, 0);
    const QString pick =
        QStringLiteral("Selectionnez un QSO dans la liste des QSO puis cliquer sur le bouton ");
    Valide_Q = button(row, QStringLiteral("Valide_Q"), QStringLiteral("Validez"),
                      QStringLiteral("Valide le QSO entré"));
    Annule_Q = button(row, QStringLiteral("Annule_Q"), QStringLiteral("Annuler  une saisie"),
                      QStringLiteral("Annule les saisies en cours"));
    Edite_QSO = button(row, QStringLiteral("Edite_QSO"), QStringLiteral("Editer un QSO"),
                       pick + QStringLiteral("\"Editer un QSO\""));
    Efface_QSO = button(row, QStringLiteral("Efface_QSO"), QStringLiteral("Supprimer un QSO"),
                        pick + QStringLiteral("\"Supprimer un QSO\""));
    Recupere = button(row, QStringLiteral("Recupere"), QStringLiteral("Recuperer un QSO"));
    Ajout_QSO = button(row, QStringLiteral("Ajout_QSO"), QStringLiteral("Inserer un QSO"));
    Recherche = button(row, QStringLiteral("Recherche"), QStringLiteral("Rechercher un QSO"),
                       QStringLiteral("Permet la recherche d'un QSO par Indicatif, Date ou Departement"));
    // Each button is paired with its click handler. The loop adds the buttons left to right in
    // this order and connects each clicked signal, so a new button needs one entry here.
    const std::pair<QPushButton*, void (Saisie_QSO::*)()> clicks[] = {
        {Valide_Q, &Saisie_QSO::Valide_Q_Click},   {Annule_Q, &Saisie_QSO::Annule_Q_Click},
        {Edite_QSO, &Saisie_QSO::Edite_QSO_Click}, {Efface_QSO, &Saisie_QSO::Efface_QSO_Click},
        {Recupere, &Saisie_QSO::Recupere_Click},   {Ajout_QSO, &Saisie_QSO::Ajout_QSO_Click},
        {Recherche, &Saisie_QSO::Recherche_Click},
    };
    for (const auto& [b, handler] : clicks) {
        h->addWidget(b);
        connect(b, &QPushButton::clicked, this, handler);
    }
    // The stretch after the buttons keeps them packed to the left instead of spread across the
    // row.
    h->addStretch(1);
    return row;
}

QWidget* Saisie_QSO::buildList() {
    auto* frame = new QGroupBox(QStringLiteral("Liste des QSO"), this);
    auto* v = new QVBoxLayout(frame);
    Entete = label(frame, QStringLiteral("Entete"));
    Entete->setFont(listFont());
    Liste_QSO = new ui::ListBox(frame);
    Liste_QSO->setObjectName(QStringLiteral("Liste_QSO"));
    Liste_QSO->setFont(listFont());
    Liste_QSO->setToolTip(QStringLiteral("Cliquez sur un QSO pour l'editer ou l'effacer"));
    // Room for a whole item (110 columns), and the header over the items' first column.
    const int textMargin =
        Liste_QSO->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, Liste_QSO) + 1;
    // The minimum width is 112 advances of '0', plus the frame and text margin on both sides, plus
    // a scroll bar. For example, with an 8-pixel '0', a 1-pixel frame, a margin of 3 and a
    // 16-pixel scroll bar: 896 + 8 + 16 = 920. The height is at least 220.
    Liste_QSO->setMinimumSize(Liste_QSO->fontMetrics().horizontalAdvance(QString(112, QLatin1Char('0'))) +
                                  2 * (Liste_QSO->frameWidth() + textMargin) +
                                  Liste_QSO->style()->pixelMetric(QStyle::PM_ScrollBarExtent),
                              220);
    // The indent of Entete equals the inset of the item text, so the header's first column starts
    // above the items' first column.
    Entete->setIndent(Liste_QSO->frameWidth() + textMargin);
    connect(Liste_QSO, &ui::ListBox::listClicked, this, [this] { Liste_QSO_Click(); });
    v->addWidget(Entete);
    v->addWidget(Liste_QSO, 1);
    return frame;
}

QWidget* Saisie_QSO::buildTally() {
    auto* frame = new QGroupBox(this);
    auto* v = new QVBoxLayout(frame);
    m_tallyBox = v;
    auto* grid = new QGridLayout;
    m_tallyGrid = grid;
    grid->setSpacing(1);
    QFont small = font();
    // The cells use the window font two points smaller, but never below 6: 9 gives 7, and 7 gives
    // 6 rather than 5.
    small.setPointSize(qMax(6, small.pointSize() - 2));
    // There is one cell per element of Dpt, ten per row: cell i goes to row i / 10 and column i %
    // 10. For example, cell 37 is at row 3, column 7, named "Dpt(37)". Its text and visibility
    // come from tally::gridText and tally::gridVisible.
    for (int i = 0; i < static_cast<int>(Dpt.size()); ++i) {
        auto* cell = new QLineEdit(text::decode(tally::gridText(i)), frame);
        cell->setObjectName(QStringLiteral("Dpt(%1)").arg(i));
        // The cells are read-only and take no focus, so Tab moves through the entry fields and
        // never stops on the tally.
        cell->setReadOnly(true);
        cell->setFocusPolicy(Qt::NoFocus);
        cell->setAlignment(Qt::AlignCenter);
        cell->setFont(small);
        cell->setFixedSize(26, 18);
        cell->setVisible(tally::gridVisible(i));
        grid->addWidget(cell, i / 10, i % 10);
        Dpt[static_cast<size_t>(i)] = cell;
    }
    v->addLayout(grid);
    auto* total = new QHBoxLayout;
    Tot_Depa = field(frame, QStringLiteral("Tot_Depa"), 45);
    Tot_Depa->setReadOnly(true);
    Tot_Depa->setFocusPolicy(Qt::NoFocus);
    auto* captions = new QVBoxLayout;
    captions->addWidget(label(frame, QString(), QStringLiteral("Total dpt")));
    captions->addWidget(label(frame, QString(), QStringLiteral("toutes QRG")));
    total->addLayout(captions);
    total->addWidget(Tot_Depa);
    total->addStretch(1);
    v->addLayout(total);
    v->addStretch(1);
    return frame;
}

// The action is returned so that buildMenus can keep the checkable ones in the Mnu_ members, which
// the click handlers and setInitialState check and uncheck.
QAction* Saisie_QSO::menuItem(QMenu* menu, const QString& name, const QString& caption,
                              void (Saisie_QSO::*handler)()) {
    QAction* item = menu->addAction(caption);
    item->setObjectName(name);
    connect(item, &QAction::triggered, this, handler);
    return item;
}

void Saisie_QSO::buildMenus() {
    QMenuBar* bar = menuBar();
    const auto top = [bar](const QString& name, const QString& caption) {
        QMenu* m = bar->addMenu(caption);
        m->setObjectName(name);
        return m;
    };
    const auto sub = [](QMenu* parent, const QString& name, const QString& caption) {
        QMenu* m = parent->addMenu(caption);
        m->setObjectName(name);
        return m;
    };
    // This only makes the two actions checkable; it does not group them. Each click handler checks
    // its own action and unchecks the other, as Mnu_UTC_Oui_Click does with Mnu_UTC_Non.
    const auto pair = [](QAction* on, QAction* off) {
        on->setCheckable(true);
        off->setCheckable(true);
    };

    QMenu* fichier = top(QStringLiteral("Mnu_Fichier"), QStringLiteral("Fichiers"));
    menuItem(fichier, QStringLiteral("Mnu_ADIF"), QStringLiteral("Exporter au format ADIF"),
             &Saisie_QSO::Mnu_ADIF_Click);
    menuItem(fichier, QStringLiteral("Mnu_C_Trafic"), QStringLiteral("Exporter au format C_Trafic"),
             &Saisie_QSO::Mnu_C_Trafic_Click);
    menuItem(fichier, QStringLiteral("Mnu_Quitter"), QStringLiteral("Quitter"),
             &Saisie_QSO::Mnu_Quitter_Click);

    QMenu* setup = top(QStringLiteral("Mnu_Setup"), QStringLiteral("Setup"));
    QMenu* qtr = sub(setup, QStringLiteral("Mnu_QTR"), QStringLiteral("QTR"));
    Mnu_UTC_Oui = menuItem(qtr, QStringLiteral("Mnu_UTC_Oui"), QStringLiteral("Heure UTC"),
                           &Saisie_QSO::Mnu_UTC_Oui_Click);
    Mnu_UTC_Non = menuItem(qtr, QStringLiteral("Mnu_UTC_Non"), QStringLiteral("Heure Locale"),
                           &Saisie_QSO::Mnu_UTC_Non_Click);
    pair(Mnu_UTC_Oui, Mnu_UTC_Non);
    QMenu* differee = sub(setup, QStringLiteral("Mnu_Differee"), QStringLiteral("Saisie differée"));
    Mnu_Diff_Non = menuItem(differee, QStringLiteral("Mnu_Diff_Non"), QStringLiteral("NON"),
                            &Saisie_QSO::Mnu_Diff_Non_Click);
    Mnu_Diff_Oui = menuItem(differee, QStringLiteral("Mnu_Diff_Oui"), QStringLiteral("OUI"),
                            &Saisie_QSO::Mnu_Diff_Oui_Click);
    pair(Mnu_Diff_Oui, Mnu_Diff_Non);
    QMenu* refrappe = sub(setup, QStringLiteral("Mnu_Refrappe"), QStringLiteral("Mode Refrappe"));
    Mnu_Refrappe_Non = menuItem(refrappe, QStringLiteral("Mnu_Refrappe_Non"), QStringLiteral("NON"),
                                &Saisie_QSO::Mnu_Refrappe_Non_Click);
    Mnu_Refrappe_Oui = menuItem(refrappe, QStringLiteral("Mnu_Refrappe_Oui"), QStringLiteral("OUI"),
                                &Saisie_QSO::Mnu_Refrappe_Oui_Click);
    pair(Mnu_Refrappe_Oui, Mnu_Refrappe_Non);
    menuItem(setup, QStringLiteral("Mnu_Transceiver"), QStringLiteral("Transceiver (CAT)"),
             &Saisie_QSO::Mnu_Transceiver_Click);
    menuItem(setup, QStringLiteral("Mnu_Master_SCP"), QStringLiteral("Fichier MASTER.SCP..."),
             &Saisie_QSO::Mnu_Master_SCP_Click);

    // The same caption names the print, save and display items, each under a different top menu.
    const QString logText = QStringLiteral("le log de l'activité");
    QMenu* imprimer = top(QStringLiteral("Mnu_Imprimer"), QStringLiteral("Imprimer"));
    menuItem(imprimer, QStringLiteral("Mnu_Imp_Log"), logText, &Saisie_QSO::Mnu_Imp_Log_Click);
    menuItem(imprimer, QStringLiteral("Mnu_Apercu_Log"), QStringLiteral("Aperçu du log de l'activité"),
             &Saisie_QSO::Mnu_Apercu_Log_Click);
    menuItem(top(QStringLiteral("Mnu_Sauvegarder"), QStringLiteral("Sauvegarder")),
             QStringLiteral("Mnu_Enr_Log"), logText, &Saisie_QSO::Mnu_Enr_Log_Click);
    QMenu* afficher = top(QStringLiteral("Mnu_Afficher"), QStringLiteral("Afficher"));
    menuItem(afficher, QStringLiteral("Mnu_Aff_Log"), logText, &Saisie_QSO::Mnu_Aff_Log_Click);
    menuItem(afficher, QStringLiteral("Mnu_Pays_Contacte"), QStringLiteral("les pays contactés"),
             &Saisie_QSO::Mnu_Pays_Contacte_Click);
    menuItem(top(QStringLiteral("Mnu_Etique"), QStringLiteral("Etiquettes")),
             QStringLiteral("Mnu_Etiquettes"), QStringLiteral("Imprimer les étiquettes pour QSL"),
             &Saisie_QSO::Mnu_Etiquettes_Click);
    menuItem(top(QStringLiteral("Mnu_Carte"), QStringLiteral("Carte")), QStringLiteral("Mnu_Dpt_Cont"),
             QStringLiteral("Départements contactés"), &Saisie_QSO::Mnu_Dpt_Cont_Click);

    QMenu* aide = top(QStringLiteral("Mnu_Help"), QStringLiteral("Aide"));
    menuItem(aide, QStringLiteral("Mnu_Historique"), QStringLiteral("Historique"),
             &Saisie_QSO::Mnu_Historique_Click);
    menuItem(aide, QStringLiteral("Mnu_Mode_Emploi"), QStringLiteral("Mode d'emploi"),
             &Saisie_QSO::Mnu_Mode_Emploi_Click);
    menuItem(aide, QStringLiteral("Mnu_Maj"), QStringLiteral("Mise a jour du programme"),
             &Saisie_QSO::Mnu_Maj_Click);
    menuItem(aide, QStringLiteral("Mnu_A_Propos"), QStringLiteral("A Ppropos"),
             &Saisie_QSO::Mnu_A_Propos_Click);
}

void Saisie_QSO::connectKeys() {
    // The callsign's handler is passed in the third place of onKeys. The fields below pass theirs
    // in the second place.
    ui::onKeys(Indi_Q, {}, [this](int& k) { Indi_Q_KeyPress(k); });
    const std::pair<QWidget*, void (Saisie_QSO::*)(int&)> keyDowns[] = {
        {Bande_Q, &Saisie_QSO::Bande_Q_KeyDown},
        {Mode_Q, &Saisie_QSO::Mode_Q_KeyDown},
        {Dpt_Q, &Saisie_QSO::Dpt_Q_KeyDown},
        {Prenom_Q, &Saisie_QSO::Prenom_Q_KeyDown},
        {QRKR_Q, &Saisie_QSO::QRKR_Q_KeyDown},
        {QRKE_Q, &Saisie_QSO::QRKE_Q_KeyDown},
        {Observation_Q, &Saisie_QSO::Observation_Q_KeyDown},
        {Date_Q, &Saisie_QSO::Date_Q_KeyDown},
        {Heure_Q, &Saisie_QSO::Heure_Q_KeyDown},
    };
    for (const auto& keyDown : keyDowns) {
        const auto handler = keyDown.second;
        // The member-function pointer is copied into the lambda. The lambda then does not refer to
        // the loop variable or to the local array, which are gone when the key arrives.
        ui::onKeys(keyDown.first, [this, handler](int& k) { (this->*handler)(k); }, {});
    }
    // activated fires when an item is chosen from the list, not while text is typed into the
    // editable box.
    connect(Mode_Q, &QComboBox::activated, this, [this] { Mode_Q_Click(); });
    connectEscape();
}

// Escape in any entry field does what "Annuler  une saisie" does.
void Saisie_QSO::connectEscape() {
    // All ten entry fields are covered; Num_Q is not in the list.
    for (QWidget* w : std::initializer_list<QWidget*>{Indi_Q, Dpt_Q, Prenom_Q, QRKR_Q, QRKE_Q, Observation_Q,
                                                      Date_Q, Heure_Q, Bande_Q, Mode_Q}) {
        ui::onKeys(w,
                   [this](int& k) {
                       if (k != ui::key::Escape)
                           return;
                       // Setting the key to 0 consumes it, as Indi_Q_KeyPress does with Enter,
                       // once the entry has been cancelled.
                       k = 0;
                       Annule_Saisie();
                   },
                   {});
    }
}

void Saisie_QSO::setInitialState() {
    // The seven line edits start disabled. Date_Q and Heure_Q are not disabled but hidden with
    // their captions further down.
    for (QLineEdit* e : {Num_Q, Indi_Q, Dpt_Q, Prenom_Q, QRKR_Q, QRKE_Q, Observation_Q})
        e->setEnabled(false);
    for (QWidget* w : std::initializer_list<QWidget*>{Num_Q, Indi_Q, Dpt_Q, Prenom_Q, QRKR_Q, QRKE_Q,
                                                      Observation_Q, Date_Q, Heure_Q, Bande_Q, Mode_Q})
        ui::setBackground(w, ui::kWaiting);
    // Both reports start at 59.
    QRKR_Q->setText(QStringLiteral("59"));
    QRKE_Q->setText(QStringLiteral("59"));
    for (QWidget* w : std::initializer_list<QWidget*>{Date_Q, Heure_Q, Label6, Label10})
        w->hide();
    Valide_Q->setEnabled(false);
    Recupere->setEnabled(false);
    // These checks set the starting state of each pair: UTC time, no deferred entry, no retype
    // mode.
    Mnu_UTC_Oui->setChecked(true);
    Mnu_Diff_Non->setChecked(true);
    Mnu_Refrappe_Non->setChecked(true);
}
