/*
 * Builds and drives the setup window for the transceiver link. The constructor lays out the
 * controls, fills the model list from cat::models() and the port list from cat::serialPorts(),
 * then shows the stored setting from cat::load(). The chosen model is kept in m_model rather than
 * read from the list's current row, so hiding rows in a search or picking the network entry does
 * not lose it. config() gathers the controls into a cat::Config that both the test and save
 * buttons check with cat::problem; a test runs through the follower and its answer comes back
 * through Cat_Teste, while saving writes the store and emits saved.
 */
#include "rig/Transceiver_CAT.h"

#include "rig/Rig.h"
#include "rig/RigFollower.h"
#include "ui/MessageBox.h"
#include "ui/Window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QVBoxLayout>

namespace {

// The first speed item, with data 0, which the setting reads as keeping the model's own speed.
const QString kVitesseModele = QStringLiteral("Celle du modèle");
const int kSpeeds[] = {1200, 2400, 4800, 9600, 19200, 38400, 57600, 115200};

// A caption that names its control, for the keyboard (Alt) and screen readers.
QLabel* caption(const QString& text, QWidget* control) {
    // The label is created under the control's parent; the accessible name drops the mnemonic
    // ampersand and the colon, so "&Port série :" gives "Port série".
    auto* l = new QLabel(text, control->parentWidget());
    l->setBuddy(control);
    control->setAccessibleName(QString(text).remove(QLatin1Char('&')).remove(QLatin1Char(':')).trimmed());
    return l;
}

template <class T> T* named(T* w, const QString& name) {
    w->setObjectName(name);
    return w;
}

// Every word typed is in the maker and model, or is the model's number;
// hyphens may be left out ("ic7300" finds "IC-7300").
bool matches(const cat::Model& m, const QStringList& words) {
    // The id is appended so that a typed number finds its model; bare is the label without
    // hyphens, and each word may match either form. An empty word list matches every model, since
    // all_of over nothing is true.
    const QString label = m.label() + QLatin1Char(' ') + QString::number(m.id);
    const QString bare = QString(label).remove(QLatin1Char('-'));
    return std::all_of(words.cbegin(), words.cend(), [&](const QString& w) {
        return label.contains(w, Qt::CaseInsensitive) || bare.contains(w, Qt::CaseInsensitive);
    });
}

} // namespace

Transceiver_CAT::Transceiver_CAT(cat::Follower* follower, QWidget* parent)
    : QWidget(parent, Qt::Window), m_follower(follower ? follower : new cat::Follower(this)) {
    setObjectName(QStringLiteral("Transceiver_CAT"));
    setWindowTitle(QStringLiteral("Transceiver (CAT)"));
    auto* page = new QVBoxLayout(this);
    Cat_Actif = named(new QCheckBox(QStringLiteral("&Suivre la bande et le mode du transceiver"), this),
                      QStringLiteral("Cat_Actif"));
    Cat_Actif->setAccessibleName(QStringLiteral("Suivre la bande et le mode du transceiver"));
    page->addWidget(Cat_Actif);
    // Stretch factor 1 gives the spare height to the link group, which holds the model list.
    page->addWidget(buildChoice(), 1);
    page->addWidget(buildButtons());
    // The lists are filled before showConfig so that selectModel finds the stored model's row.
    fillModels();
    fillPorts();
    showConfig(cat::load());
    connect(m_follower, &cat::Follower::tested, this, &Transceiver_CAT::Cat_Teste);
    fitScreen();
    ui::centre(this);
}

// Room for the list, within the screen's available area (a 1024 x 600 netbook too).
void Transceiver_CAT::fitScreen() {
    QSize size(560, 520);
    if (const QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen()) {
        // boundedTo caps the size at the screen's room and expandedTo then restores the layout's
        // minimum: with 1024 x 500 available, the room is 1024 x 460, so 560 x 520 becomes 560 x
        // 460 unless the minimum size hint is larger.
        const QSize room = s->availableGeometry().size() - QSize(0, 40); // the title bar
        size = size.boundedTo(room).expandedTo(minimumSizeHint());
    }
    resize(size);
}

QWidget* Transceiver_CAT::buildChoice() {
    auto* box = new QGroupBox(QStringLiteral("Liaison avec le transceiver"), this);
    auto* v = new QVBoxLayout(box);
    Cat_Serie = named(new QRadioButton(QStringLiteral("Relié à cet ordinateur (port série)"), box),
                      QStringLiteral("Cat_Serie"));
    Cat_Serie->setAccessibleName(Cat_Serie->text());
    v->addWidget(Cat_Serie);
    v->addWidget(buildSerial(), 1);
    Cat_Reseau =
        named(new QRadioButton(QStringLiteral("Partagé en réseau par rigctld (Hamlib NET rigctl)"), box),
              QStringLiteral("Cat_Reseau"));
    Cat_Reseau->setAccessibleName(Cat_Reseau->text());
    v->addWidget(Cat_Reseau);
    auto* net = new QFormLayout;
    Cat_Adresse = named(new QLineEdit(box), QStringLiteral("Cat_Adresse"));
    Cat_Adresse->setPlaceholderText(cat::kDefaultAddress);
    net->addRow(caption(QStringLiteral("&Adresse (hôte:port) :"), Cat_Adresse), Cat_Adresse);
    v->addLayout(net);
    // Cat_Serie's toggled signal fires both when it becomes checked and when Cat_Reseau takes
    // over, so this one connection covers both links.
    connect(Cat_Serie, &QRadioButton::toggled, this, [this] { Cat_Liaison_Click(); });
    return box;
}

QWidget* Transceiver_CAT::buildSerial() {
    auto* w = new QWidget(this);
    auto* form = new QFormLayout(w);
    // The left margin indents the serial controls under their radio button.
    form->setContentsMargins(20, 0, 0, 0);
    Cat_Recherche = named(new QLineEdit(w), QStringLiteral("Cat_Recherche"));
    Cat_Recherche->setPlaceholderText(QStringLiteral("ex: icom 7300"));
    Cat_Recherche->setClearButtonEnabled(true);
    form->addRow(caption(QStringLiteral("&Rechercher :"), Cat_Recherche), Cat_Recherche);
    Cat_Modeles = named(new QListWidget(w), QStringLiteral("Cat_Modeles"));
    // Tall enough for about eight rows of text.
    Cat_Modeles->setMinimumHeight(Cat_Modeles->fontMetrics().height() * 8);
    form->addRow(caption(QStringLiteral("&Modèle :"), Cat_Modeles), Cat_Modeles);
    Cat_Choix = named(new QLabel(w), QStringLiteral("Cat_Choix"));
    form->addRow(QString(), Cat_Choix);
    Cat_Port = named(new QComboBox(w), QStringLiteral("Cat_Port"));
    Cat_Port->setEditable(true);
    // NoInsert keeps typed paths out of the item list; config() still reads the typed text through
    // currentText.
    Cat_Port->setInsertPolicy(QComboBox::NoInsert);
    form->addRow(caption(QStringLiteral("&Port série :"), Cat_Port), Cat_Port);
    Cat_Vitesse = named(new QComboBox(w), QStringLiteral("Cat_Vitesse"));
    // Each item's data is the baud number that config() reads back.
    Cat_Vitesse->addItem(kVitesseModele, 0);
    for (int s : kSpeeds)
        Cat_Vitesse->addItem(QString::number(s), s);
    form->addRow(caption(QStringLiteral("&Vitesse (bauds) :"), Cat_Vitesse), Cat_Vitesse);
    connect(Cat_Recherche, &QLineEdit::textChanged, this, [this] { Cat_Recherche_Change(); });
    connect(Cat_Recherche, &QLineEdit::returnPressed, this, [this] { Cat_Recherche_Enter(); });
    connect(Cat_Modeles, &QListWidget::currentRowChanged, this, [this] { Cat_Modeles_Click(); });
    return w;
}

QWidget* Transceiver_CAT::buildButtons() {
    auto* row = new QWidget(this);
    auto* h = new QHBoxLayout(row);
    h->setContentsMargins(0, 0, 0, 0);
    const auto button = [row, h](const QString& name, const QString& text) {
        auto* b = named(new QPushButton(text, row), name);
        b->setAutoDefault(true);
        b->setAccessibleName(QString(text).remove(QLatin1Char('&')));
        h->addWidget(b);
        return b;
    };
    Cat_Tester = button(QStringLiteral("Cat_Tester"), QStringLiteral("&Tester"));
    h->addStretch(1);
    Cat_Enregistrer = button(QStringLiteral("Cat_Enregistrer"), QStringLiteral("&Enregistrer"));
    Cat_Fermer = button(QStringLiteral("Cat_Fermer"), QStringLiteral("&Fermer"));
    connect(Cat_Tester, &QPushButton::clicked, this, [this] { Cat_Tester_Click(); });
    connect(Cat_Enregistrer, &QPushButton::clicked, this, [this] { Cat_Enregistrer_Click(); });
    connect(Cat_Fermer, &QPushButton::clicked, this, [this] { close(); });
    return row;
}

void Transceiver_CAT::fillModels() {
    for (const cat::Model& m : cat::models()) {
        auto* item = new QListWidgetItem(m.label(), Cat_Modeles);
        // Each item stores its Hamlib id so that rows map back to models; the rows keep the order
        // of cat::models(), which Cat_Recherche_Change relies on.
        item->setData(Qt::UserRole, m.id);
        item->setToolTip(QStringLiteral("Hamlib n° %1").arg(m.id));
    }
}

void Transceiver_CAT::fillPorts() {
    Cat_Port->addItems(cat::serialPorts());
}

void Transceiver_CAT::showConfig(const cat::Config& c) {
    Cat_Actif->setChecked(c.enabled);
    // Selecting the row fires Cat_Modeles_Click, which checks the serial button; setting the link
    // afterwards lets a stored network choice win.
    selectModel(c.model); // before the link: choosing a model chooses the serial link
    (c.network ? Cat_Reseau : Cat_Serie)->setChecked(true);
    Cat_Port->setEditText(c.device);
    // A stored speed that is not among kSpeeds gets an item of its own, so 4000 bauds shows as
    // "4000".
    const int speed = Cat_Vitesse->findData(c.speed);
    if (speed >= 0) {
        Cat_Vitesse->setCurrentIndex(speed);
    } else {
        Cat_Vitesse->addItem(QString::number(c.speed), c.speed); // a speed set by hand in the store
        Cat_Vitesse->setCurrentIndex(Cat_Vitesse->count() - 1);
    }
    Cat_Adresse->setText(c.address);
    // Called directly, since toggled does not fire when a radio button already had the state it is
    // set to.
    Cat_Liaison_Click();
    showModel();
}

void Transceiver_CAT::selectModel(int id) {
    // m_model takes the id even when no row matches, so a stored model not in the list is still
    // saved back unchanged.
    m_model = id;
    for (int i = 0; i < Cat_Modeles->count(); ++i) {
        if (Cat_Modeles->item(i)->data(Qt::UserRole).toInt() == id) {
            Cat_Modeles->setCurrentRow(i);
            Cat_Modeles->scrollToItem(Cat_Modeles->item(i));
            return;
        }
    }
}

cat::Config Transceiver_CAT::config() const {
    cat::Config c;
    c.enabled = Cat_Actif->isChecked();
    c.network = Cat_Reseau->isChecked();
    // Taken from m_model, not from the current row, so it survives a click on NET rigctl or a
    // search that hides the row.
    c.model = m_model;
    c.device = Cat_Port->currentText().trimmed();
    c.speed = Cat_Vitesse->currentData().toInt();
    c.address = Cat_Adresse->text().trimmed();
    return c;
}

void Transceiver_CAT::Cat_Recherche_Change() {
    // Spaces split the words and empty parts are dropped, so an empty or all-space search shows
    // every row.
    const QStringList words = Cat_Recherche->text().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    const QList<cat::Model>& all = cat::models();
    // Row i is model i of cat::models(), as fillModels added them in that order; the loop stops at
    // the shorter of the two counts.
    for (int i = 0; i < Cat_Modeles->count() && i < all.size(); ++i)
        Cat_Modeles->item(i)->setHidden(!matches(all.at(i), words));
}

// Enter in the search goes to the list, on the model found when there is one.
void Transceiver_CAT::Cat_Recherche_Enter() {
    QListWidgetItem* current = Cat_Modeles->currentItem();
    // A visible current row is kept; otherwise the first visible row becomes current, and none is
    // chosen when every row is hidden.
    if (!current || current->isHidden()) {
        for (int i = 0; i < Cat_Modeles->count(); ++i) {
            if (!Cat_Modeles->item(i)->isHidden()) {
                Cat_Modeles->setCurrentRow(i);
                break;
            }
        }
    }
    Cat_Modeles->setFocus();
}

// Hamlib's NET rigctl in the list is the network rig.
void Transceiver_CAT::Cat_Modeles_Click() {
    const QListWidgetItem* item = Cat_Modeles->currentItem();
    if (!item)
        return;
    const int id = item->data(Qt::UserRole).toInt();
    // The NET rigctl entry switches to the network link and leaves m_model on the last serial
    // model.
    if (id == cat::kNetRigctlModel) {
        Cat_Reseau->setChecked(true);
    } else {
        m_model = id;
        Cat_Serie->setChecked(true);
    }
    showModel();
}

void Transceiver_CAT::showModel() {
    const QList<cat::Model>& all = cat::models();
    const auto it =
        std::find_if(all.cbegin(), all.cend(), [this](const cat::Model& m) { return m.id == m_model; });
    // Shows "Aucun modèle choisi" when m_model is 0 or not among Hamlib's models.
    Cat_Choix->setText(it == all.cend()
                           ? QStringLiteral("Aucun modèle choisi")
                           : QStringLiteral("Choisi : %1 (Hamlib n° %2)").arg(it->label()).arg(it->id));
}

void Transceiver_CAT::Cat_Liaison_Click() {
    const bool serial = Cat_Serie->isChecked();
    // Only the controls of the chosen link stay enabled.
    for (QWidget* w :
         std::initializer_list<QWidget*>{Cat_Recherche, Cat_Modeles, Cat_Choix, Cat_Port, Cat_Vitesse})
        w->setEnabled(serial);
    Cat_Adresse->setEnabled(!serial);
}

void Transceiver_CAT::Cat_Tester_Click() {
    const cat::Config c = config();
    const QString problem = cat::problem(c);
    // An incomplete setting is refused even with following off, since problem() checks regardless
    // of the check box.
    if (!problem.isEmpty()) {
        ui::info(problem, this);
        return;
    }
    // The disabled button marks this window's test as pending until Cat_Teste answers.
    Cat_Tester->setEnabled(false);
    Cat_Tester->setText(QStringLiteral("Test en cours..."));
    m_follower->test(c);
}

void Transceiver_CAT::Cat_Teste(bool /*ok*/, const QString& text) {
    // An enabled button means this window started no test, so the answer is dropped; otherwise the
    // button is restored and the answer shown.
    if (Cat_Tester->isEnabled())
        return; // a test asked by another window
    Cat_Tester->setText(QStringLiteral("&Tester"));
    Cat_Tester->setEnabled(true);
    ui::info(text, this);
}

// A setting turned on must be complete; one turned off is kept as it is.
void Transceiver_CAT::Cat_Enregistrer_Click() {
    const cat::Config c = config();
    const QString problem = cat::problem(c);
    // An incomplete setting only blocks saving when following is on.
    if (c.enabled && !problem.isEmpty()) {
        ui::info(problem, this);
        return;
    }
    cat::save(c);
    // The saved setting goes to whoever listens, then the window closes.
    emit saved(c);
    close();
}
