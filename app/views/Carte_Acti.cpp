/*
 * Draws the map of the départements from an SVG resource, parsed once into carte::Geometrie, and
 * lays 100 read-only cells over it, one per index. Only the indices that the geometry places are
 * visible. CarteFrance scales the map to the widget, keeping its proportions, and moves each cell
 * onto its centre when the cells are set and on every resize. Carte_Acti restores the stored band
 * and mode in Form_Load. Afficher_Click passes their encoded texts to the Compte callback and
 * shows the number it returns. peindre colours the cells from a 100-entry contacted array.
 */
#include "views/Carte_Acti.h"

#include "setup/Settings.h"
#include "storage/Tally.h"
#include "storage/Text.h"
#include "ui/Colours.h"
#include "ui/MessageBox.h"
#include "ui/Window.h"
#include "views/ViewsUi.h"

#include <QComboBox>
#include <QFile>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Every cell has this size; placer centres a cell by taking off half of it, 12 and 8.5 pixels.
const QSize kCellule(24, 17);

// Builds one outline from a département's rings; the odd-even fill makes an inner ring a hole
// rather than filling it twice.
QPainterPath chemin(const carte::Forme& forme) {
    QPainterPath p;
    p.setFillRule(Qt::OddEvenFill);
    for (const carte::Anneau& a : forme)
        p.addPolygon(QPolygonF(a));
    p.closeSubpath();
    return p;
}

// Text of map cell i: the codes of the grid ("01", "2a", "2b"); "00" and "X"
// for the hidden cells.
QString texteCellule(int i) {
    if (i == 0)
        return QStringLiteral("00");
    // Index 20 and indices 98 and 99 show X; every other index from 1 to 97 takes its code from
    // the tally grid.
    if (i == 20 || i >= 98)
        return QStringLiteral("X");
    return text::decode(tally::gridText(i));
}

// Turns a stored setting into a combo index. Text that is not a whole number, or lies outside
// 0..count-1, gives fallback. For example, " 3 " with count 11 gives 3, and "12" gives fallback.
int storedIndex(const QString& stored, int count, int fallback) {
    bool ok = false;
    const int value = stored.trimmed().toInt(&ok);
    return ok && value >= 0 && value < count ? value : fallback;
}

} // namespace

CarteFrance::CarteFrance(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("Picture1"));
    setAccessibleName(QStringLiteral("Carte des départements"));
    setMinimumSize(300, 290);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

const carte::Geometrie& CarteFrance::geometrie() {
    // The resource is parsed on the first call only. If it cannot be opened, every later call gets
    // the same empty geometry.
    static const carte::Geometrie g = [] {
        QFile f(QStringLiteral(":/carte/france.departments.svg"));
        return f.open(QIODevice::ReadOnly) ? carte::Geometrie::depuisSvg(f.readAll()) : carte::Geometrie();
    }();
    return g;
}

QSize CarteFrance::sizeHint() const {
    return QSize(560, 535);
}

// Cells are placed at once, without waiting for the next resize.
void CarteFrance::setCellules(const std::array<QLineEdit*, 100>& cellules) {
    m_cellules = cellules;
    placer();
}

// The map keeps its proportions, centred in the widget.
QPointF CarteFrance::versEcran(QPointF p) const {
    // An empty view box returns the point unchanged, which also keeps the scale below from
    // dividing by zero.
    const QRectF vue = geometrie().vue();
    if (vue.isEmpty())
        return p;
    // The smaller ratio makes the whole map fit. For example, a 600x500 widget over a 300x200 view
    // gives s = min(2, 2.5) = 2 and origin (0, 50), which centres the spare height.
    const double s = std::min(width() / vue.width(), height() / vue.height());
    const QPointF origine((width() - vue.width() * s) / 2, (height() - vue.height() * s) / 2);
    return origine + (p - vue.topLeft()) * s;
}

void CarteFrance::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(rect(), QColor(235, 244, 250));
    const carte::Geometrie& g = geometrie();
    // Without a usable geometry, only the notice is drawn.
    if (!g.valide()) {
        painter.drawText(rect(), Qt::AlignCenter, QStringLiteral("Carte indisponible"));
        return;
    }
    const QRectF vue = g.vue();
    const double s = std::min(width() / vue.width(), height() / vue.height());
    // The three steps together map a map point p to origine + (p - topLeft) * s, the same result
    // as versEcran.
    painter.translate(versEcran(vue.topLeft()));
    painter.scale(s, s);
    painter.translate(-vue.topLeft());
    QPen trait(QColor(120, 120, 120));
    // A cosmetic pen keeps the outlines one pixel wide at any scale.
    trait.setCosmetic(true);
    painter.setPen(trait);
    painter.setBrush(QColor(250, 248, 240));
    for (const carte::Departement& d : g.departements())
        painter.drawPath(chemin(d.forme));
    // The inset: a frame, then Paris and its neighbours enlarged.
    painter.setBrush(QColor(255, 255, 255));
    // The inset frame is painted after the mainland, so it covers whatever lies beneath it; the
    // enlarged départements are then drawn on top.
    painter.drawRect(g.cadreEncart());
    painter.setBrush(QColor(250, 248, 240));
    for (const carte::Departement& d : g.encart())
        painter.drawPath(chemin(d.forme));
}

// The base handler runs first; then the cells follow the new scale.
void CarteFrance::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    placer();
}

void CarteFrance::placer() {
    for (const carte::Cellule& c : geometrie().cellules()) {
        // c.index indexes the array directly, so the geometry's indices must lie in 0..99.
        QLineEdit* cell = m_cellules[static_cast<size_t>(c.index)];
        // Cells that have not been set are null and skipped, so placer can run before setCellules.
        if (!cell)
            continue;
        const QPointF centre = versEcran(c.centre);
        // For example, a centre at (100, 50) gives a top-left of 100 - 12 = 88 and qRound(50 - 8.5
        // = 41.5) = 42.
        cell->move(qRound(centre.x() - kCellule.width() / 2.0), qRound(centre.y() - kCellule.height() / 2.0));
    }
}

Carte_Acti::Carte_Acti(const QString& reference, Compte compte, QWidget* parent)
    : QWidget(parent, Qt::Window), m_reference(reference), m_compte(std::move(compte)) {
    setObjectName(QStringLiteral("Carte_Acti"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Carte des départements contactés"));
    auto* page = new QHBoxLayout(this);
    Picture1 = new CarteFrance(this);
    page->addWidget(Picture1, 1);

    QFont petite(QStringLiteral("Arial"));
    petite.setStyleHint(QFont::SansSerif);
    petite.setPointSize(7);
    petite.setBold(true);
    // Cells without a place on the map are still created but hidden, so Dep and peindre cover all
    // 100 indices.
    std::array<bool, 100> placee{};
    for (const carte::Cellule& c : CarteFrance::geometrie().cellules())
        placee[static_cast<size_t>(c.index)] = true;
    for (int i = 0; i < 100; ++i) {
        // Each cell is a child of the map widget, so its position uses the coordinates that
        // versEcran returns.
        auto* cell = new QLineEdit(texteCellule(i), Picture1);
        cell->setObjectName(QStringLiteral("Dep(%1)").arg(i));
        cell->setReadOnly(true);
        cell->setFocusPolicy(Qt::NoFocus);
        cell->setFrame(false);
        cell->setAlignment(Qt::AlignCenter);
        cell->setFont(petite);
        cell->setTextMargins(0, 0, 0, 0);
        cell->setFixedSize(kCellule);
        cell->setAccessibleName(QStringLiteral("Département ") + cell->text());
        ui::setBackground(cell, Qt::white);
        cell->setVisible(placee[static_cast<size_t>(i)]);
        Dep[static_cast<size_t>(i)] = cell;
    }
    // The map gets its own copy of the pointers and places the cells at once.
    Picture1->setCellules(Dep);

    auto* side = new QVBoxLayout;
    Label4 = new QLabel(this);
    Label4->setObjectName(QStringLiteral("Label4"));
    QFont big = Label4->font();
    big.setBold(true);
    Label4->setFont(big);
    side->addWidget(Label4);
    auto* grid = new QGridLayout;
    // Makes an editable combo with its caption in the given row. Typed text is never added as an
    // entry and gets no completion. The caption's mnemonic moves the focus to the combo.
    const auto combo = [&](const char* name, const char* label, const char* caption, int row) {
        auto* l = new QLabel(QString::fromUtf8(caption), this);
        l->setObjectName(QString::fromLatin1(label));
        auto* c = new QComboBox(this);
        c->setObjectName(QString::fromLatin1(name));
        c->setEditable(true);
        c->setInsertPolicy(QComboBox::NoInsert);
        c->setCompleter(nullptr);
        c->setAccessibleName(l->text().trimmed());
        l->setBuddy(c);
        grid->addWidget(l, row, 0);
        grid->addWidget(c, row, 1);
        return c;
    };
    Bande_A = combo("Bande_A", "Label1", "Bande : ", 0);
    Mode_AX = combo("Mode_AX", "Label5", "Mode : ", 1);
    side->addLayout(grid);
    Afficher = new QPushButton(QStringLiteral("Afficher"), this);
    Afficher->setObjectName(QStringLiteral("Afficher"));
    Afficher->setAutoDefault(true);
    connect(Afficher, &QPushButton::clicked, this, &Carte_Acti::Afficher_Click);
    side->addWidget(Afficher);
    auto* count = new QHBoxLayout;
    NB_Dep = new QLabel(this);
    NB_Dep->setObjectName(QStringLiteral("NB_Dep"));
    NB_Dep->setMinimumWidth(30);
    NB_Dep->setFont(big);
    auto* label3 = new QLabel(QStringLiteral("Départements contactés"), this);
    label3->setObjectName(QStringLiteral("Label3"));
    NB_Dep->setAccessibleName(label3->text());
    count->addWidget(NB_Dep);
    count->addWidget(label3);
    count->addStretch(1);
    side->addLayout(count);
    auto* credit = new QLabel(QStringLiteral("Carte : MapSVG (mapsvg.com), CC BY 4.0"), this);
    credit->setWordWrap(true);
    side->addStretch(1);
    side->addWidget(credit);
    page->addLayout(side);
    views::fitToScreen(this, QSize(820, 560));
}

void Carte_Acti::Form_Load() {
    ui::centre(this);
    Bande_A->clear();
    // The order of the bands is what the stored kBandeActivite index counts in; index 1 is 3.5
    // Mhz.
    Bande_A->addItems({QStringLiteral("1.8 Mhz"), QStringLiteral("3.5 Mhz"), QStringLiteral("7 Mhz"),
                       QStringLiteral("10 Mhz"), QStringLiteral("14 Mhz"), QStringLiteral("18 Mhz"),
                       QStringLiteral("21 Mhz"), QStringLiteral("24 Mhz"), QStringLiteral("28 Mhz"),
                       QStringLiteral("50 Mhz"), QStringLiteral("144 Mhz")});
    Mode_AX->clear();
    Mode_AX->addItems({QStringLiteral("SSB"), QStringLiteral("CW")});
    // A stored mode that is unreadable or out of range gives SSB; a stored band of that kind gives
    // 3.5 Mhz.
    Mode_AX->setCurrentIndex(storedIndex(settings::read(settings::kModeActivite, QStringLiteral("0")), 2, 0));
    Bande_A->setCurrentIndex(
        storedIndex(settings::read(settings::kBandeActivite, QStringLiteral("1")), 11, 1));
    Label4->setText(m_reference);
    show();
    raise();
    activateWindow();
}

void Carte_Acti::Afficher_Click() {
    // The combo is editable, so its text can be emptied by hand; nothing is counted then.
    if (Bande_A->currentText().isEmpty()) {
        ui::info(QStringLiteral("Selectionnez une bande"), this);
        return;
    }
    // Without a callback, the count shown is 0 and no cell is repainted.
    const int nb = m_compte ? m_compte(text::encodeLossy(Bande_A->currentText()),
                                       text::encodeLossy(Mode_AX->currentText()))
                            : 0;
    NB_Dep->setText(QString::number(nb));
}

// contactes and Dep match by index across all 100 cells, hidden ones included.
void Carte_Acti::peindre(const std::array<bool, 100>& contactes) {
    for (size_t i = 0; i < Dep.size(); ++i)
        ui::setBackground(Dep[i], contactes[i] ? ui::kContacted : ui::systemBackground());
}
