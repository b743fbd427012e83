/*
 * Builds and runs the QSL label window. The constructor creates every control once, and open()
 * resets them through Form_Load each time the window is shown anew. Imprimer and Aperçu both check
 * the station fields first. They then compose the sheets from the entries the selection source
 * returns, the description source's texts and the two station fields, and pass them to
 * printout::Imprime_Etiquettes. Only printing stores the station texts in the settings, and only
 * after a printer is chosen. Only printing passes a callback that asks question() when the pause
 * box is checked.
 */
#include "output/Etiquettes.h"

#include "output/Printing.h"
#include "setup/Settings.h"
#include "storage/Text.h"
#include "ui/MessageBox.h"
#include "ui/Printer.h"
#include "ui/Window.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// The samples beside the model choices: fixed texts, never printed.
const QString kSampleFrench = QStringLiteral("   Confirme le QSO avec  F5ABC 76\n"
                                             "  DFCF 76054 Chateau de Sassesot\n"
                                             "    DDCF 7621 76540 Sassetot\n"
                                             "14/01/06 10:25 TU  QRG 7 Mhz  RST 59 SSB\n"
                                             "    TX : FT-817 Ant : Dipole\n"
                                             " Merci Pour le QSO   73's de F1ABC/P");
// The English counterpart, shown under the second model choice, with the same layout line for
// line.
const QString kSampleEnglish = QStringLiteral("   Confirming QSO with  F5ABC 76\n"
                                              "  DFCF 76054 Chateau de Sassesot\n"
                                              "    DDCF 7621 76540 Sassetot\n"
                                              "14/01/06 10:25 TU  QRG 7 Mhz  RST 59 SSB\n"
                                              "    TX : FT-817 Ant : Dipole\n"
                                              "  Tnx for the QSO   73's from F1ABC/P");

// Courier New is only requested; the TypeWriter hint and fixed pitch let Qt fall back to another
// fixed-width face, so the sample lines and format captions keep their columns aligned.
QFont fixedFont() {
    QFont f(QStringLiteral("Courier New"));
    f.setStyleHint(QFont::TypeWriter);
    f.setFixedPitch(true);
    return f;
}

// The caption doubles as the accessible name. The parent decides which buttons are mutually
// exclusive, because Qt radio buttons auto-exclude only among siblings.
QRadioButton* option(const QString& name, const QString& caption, QWidget* parent) {
    auto* o = new QRadioButton(caption, parent);
    o->setObjectName(name);
    o->setAccessibleName(caption);
    return o;
}

// Boxed, fixed-font label whose accessible name is its whole text.
QLabel* sample(const QString& name, const QString& text, QWidget* parent) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    l->setFont(fixedFont());
    l->setFrameShape(QFrame::Box);
    l->setMargin(4);
    l->setAccessibleName(text);
    return l;
}

// Every text handed to the label composer goes through this lossy encoding into the byte form the
// label files hold.
QByteArray bytes(const QString& value) {
    return text::encodeLossy(value);
}

} // namespace

// Both sources are only stored here and called later, at each run, so the window always uses the
// current selection and description. Qt::Window makes it a top-level window even with a parent.
Etiquettes::Etiquettes(SelectionSource selection, DescriptionSource description, QWidget* parent)
    : QWidget(parent, Qt::Window), m_selection(std::move(selection)), m_description(std::move(description)) {
    setObjectName(QStringLiteral("Etiquettes"));
    setWindowTitle(QStringLiteral("Etiquettes pour QSL"));
    buildControls();
}

Etiquettes::~Etiquettes() = default;

void Etiquettes::buildControls() {
    Label1 = new QLabel(QStringLiteral("Impression d'étiquettes pour QSL"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    QFont heading = Label1->font();
    heading.setBold(true);
    Label1->setFont(heading);

    Imprime = new QPushButton(QStringLiteral("Imprimer"), this);
    Imprime->setObjectName(QStringLiteral("Imprime"));
    Apercu = new QPushButton(QStringLiteral("Aperçu"), this);
    Apercu->setObjectName(QStringLiteral("Apercu"));
    // Auto-default lets Enter press whichever of the two buttons has focus.
    for (QPushButton* b : {Imprime, Apercu}) {
        b->setAccessibleName(b->text());
        b->setAutoDefault(true);
    }

    // Top to bottom: heading, formats, models, then station beside printing options (the station
    // box takes the spare width), then the buttons pushed to the right.
    auto* page = new QVBoxLayout(this);
    page->addWidget(Label1);
    page->addWidget(buildFormats());
    page->addWidget(buildModels());
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(buildStation(), 1);
    bottom->addWidget(buildImpression());
    page->addLayout(bottom);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(Apercu);
    buttons->addWidget(Imprime);
    page->addLayout(buttons);

    connect(Imprime, &QPushButton::clicked, this, &Etiquettes::Imprime_Click);
    connect(Apercu, &QPushButton::clicked, this, &Etiquettes::Apercu_Click);
}

// Creates the four format choices, keeping them in m_formats in the same order. sheet() reads the
// individual pointers, not this array.
QWidget* Etiquettes::buildFormats() {
    auto* frame = new QGroupBox(QStringLiteral("Format d'etiquette"), this);
    frame->setObjectName(QStringLiteral("Frame_Format"));
    Etiqu_1 = option(QStringLiteral("Etiqu_1"),
                     QStringLiteral("AVERY   L7162            99.1 x 33.9   16 étiquettes"), frame);
    Etiqu_2 = option(QStringLiteral("Etiqu_2"),
                     QStringLiteral("AVERY   DP167               105 x 37   16 étiquettes"), frame);
    Etiqu_3 = option(QStringLiteral("Etiqu_3"),
                     QStringLiteral("DECADRY   OLW4732   99.1 x 34   16 étiquettes"), frame);
    Etiqu_4 = option(QStringLiteral("Etiqu_4"),
                     QStringLiteral("DECADRY   OLW4799    105 x 35   16 étiquettes"), frame);
    m_formats = {Etiqu_1, Etiqu_2, Etiqu_3, Etiqu_4};
    auto* grid = new QGridLayout(frame);
    // Two per row: i / 2 is the row and i % 2 the column, so Etiqu_3 (i = 2) lands at row 1,
    // column 0.
    for (int i = 0; i < 4; ++i) {
        m_formats[static_cast<size_t>(i)]->setFont(fixedFont());
        grid->addWidget(m_formats[static_cast<size_t>(i)], i / 2, i % 2);
    }
    return frame;
}

// No group box here. Type_1 and Type_2 share the parent box, so they exclude each other but not
// the format choices, which live in another frame.
QWidget* Etiquettes::buildModels() {
    auto* box = new QWidget(this);
    Type_1 = option(QStringLiteral("Type_1"), QStringLiteral("ModeleN° 1"), box);
    Type_2 = option(QStringLiteral("Type_2"), QStringLiteral("Modele N°2"), box);
    auto* grid = new QGridLayout(box);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->addWidget(Type_1, 0, 0);
    grid->addWidget(Type_2, 0, 1);
    grid->addWidget(sample(QStringLiteral("Exemple_1"), kSampleFrench, box), 1, 0);
    grid->addWidget(sample(QStringLiteral("Exemple_2"), kSampleEnglish, box), 1, 1);
    return box;
}

QWidget* Etiquettes::buildStation() {
    auto* frame = new QGroupBox(QStringLiteral("Station"), this);
    frame->setObjectName(QStringLiteral("Frame_Station"));
    RxTx = new QLineEdit(frame);
    RxTx->setObjectName(QStringLiteral("RxTx"));
    Antenne = new QLineEdit(frame);
    Antenne->setObjectName(QStringLiteral("Antenne"));
    auto* grid = new QGridLayout(frame);
    // The buddy sends the label's shortcut focus to the field. The trimmed caption becomes the
    // accessible name, which stationAccepted later puts into its refusal message.
    const auto row = [&](int r, QLineEdit* field, const QString& caption, const QString& limit) {
        auto* label = new QLabel(caption, frame);
        label->setBuddy(field);
        field->setAccessibleName(caption.trimmed());
        field->setAccessibleDescription(limit);
        grid->addWidget(label, r, 0);
        grid->addWidget(field, r, 1);
        grid->addWidget(new QLabel(limit, frame), r, 2);
    };
    row(0, RxTx, QStringLiteral("Transceiver "), QStringLiteral("16 caracteres maxi"));
    row(1, Antenne, QStringLiteral("Antenne"), QStringLiteral("13 catacteres maxi"));
    // Room for the longest accepted text.
    const int width = RxTx->fontMetrics().horizontalAdvance(QString(kRxTxMax + 1, QLatin1Char('W')));
    RxTx->setMinimumWidth(width);
    Antenne->setMinimumWidth(width);
    return frame;
}

QWidget* Etiquettes::buildImpression() {
    auto* frame = new QGroupBox(QStringLiteral("Impression"), this);
    frame->setObjectName(QStringLiteral("Frame_Impression"));
    Arret_Imp = new QCheckBox(QStringLiteral("Arret impression a chaque feuille"), frame);
    Arret_Imp->setObjectName(QStringLiteral("Arret_Imp"));
    Arret_Imp->setAccessibleName(Arret_Imp->text());
    auto* layout = new QVBoxLayout(frame);
    layout->addWidget(Arret_Imp);
    return frame;
}

// Form_Load runs only when the window is hidden, so bringing an open window forward keeps whatever
// the operator has typed.
void Etiquettes::open() {
    if (isVisible()) {
        raise();
        activateWindow();
        return;
    }
    Form_Load();
    show();
}

// Each fresh opening returns to the first format, the French model and no pause, and reloads the
// station texts last saved by a print. adjustSize comes before centring so the window is centred
// at its fitted size.
void Etiquettes::Form_Load() {
    Etiqu_1->setChecked(true);
    Type_1->setChecked(true);
    Arret_Imp->setChecked(false);
    RxTx->setText(settings::read(settings::kTransceiver));
    Antenne->setText(settings::read(settings::kAntenne));
    adjustSize();
    ui::centre(this);
}

// The two length checks stop the run before anything is stored or printed;
// a character the label files cannot hold is refused like anywhere else.
bool Etiquettes::stationAccepted() {
    // size() counts UTF-16 units: 15 characters pass, 16 are refused and focus goes to the field.
    if (RxTx->text().size() > kRxTxMax) {
        ui::info(QStringLiteral("15 caracteres maxi"), this);
        RxTx->setFocus();
        return false;
    }
    if (Antenne->text().size() > kAntenneMax) {
        ui::info(QStringLiteral("13 caracteres maxi"), this);
        Antenne->setFocus();
        return false;
    }
    // Runs only once both lengths are accepted. The first field with a character the encoding
    // cannot hold is reported and gets focus, so at most one message shows per click.
    for (QLineEdit* field : {RxTx, Antenne}) {
        if (!text::firstUnencodable(field->text()).isEmpty()) {
            ui::info(text::unencodableMessage(field->text(), field->accessibleName()), this);
            field->setFocus();
            return false;
        }
    }
    return true;
}

// An absent source counts as an empty selection. On refusal, sheets is left as the caller passed
// it and false stops the run.
bool Etiquettes::composeRun(QList<labels::SheetLines>& sheets) {
    const QList<QByteArray> entries = m_selection ? m_selection() : QList<QByteArray>();
    if (entries.isEmpty()) {
        ui::info(QStringLiteral("Aucun QSO sélectionné"), this);
        return false;
    }
    sheets = labels::Compose_Feuilles(sheet(), model(), entries, common());
    return true;
}

// Validation and composition come before the printer dialog, and the settings are written only
// after a printer is returned. A refused field or a cancelled dialog therefore leaves the stored
// station texts unchanged.
void Etiquettes::Imprime_Click() {
    QList<labels::SheetLines> sheets;
    if (!stationAccepted() || !composeRun(sheets))
        return;
    const std::unique_ptr<ui::Printer> printer = ui::printing().choosePrinter(this, documentName());
    if (!printer)
        return; // cancelled: nothing stored, nothing printed
    settings::write(settings::kTransceiver, RxTx->text());
    settings::write(settings::kAntenne, Antenne->text());
    const bool pause = Arret_Imp->isChecked();
    const QString problem = printout::Imprime_Etiquettes(
        *printer, sheets, [this, pause] { return !pause || ui::ask(question(), this); }, font().family());
    if (!problem.isEmpty())
        ui::info(problem, this);
}

// The run as it would print, every sheet, without the pause.
void Etiquettes::Apercu_Click() {
    // Nothing is written to the settings here. An empty callback is passed, and problem keeps its
    // empty value unless preview calls the drawing function.
    QList<labels::SheetLines> sheets;
    if (!stationAccepted() || !composeRun(sheets))
        return;
    const QString family = font().family();
    QString problem;
    ui::printing().preview(this, documentName(), [&](ui::Printer& printer) {
        problem = printout::Imprime_Etiquettes(printer, sheets, {}, family);
    });
    if (!problem.isEmpty())
        ui::info(problem, this);
}

// Checked in order 2, 3, 4. Anything else, Etiqu_1 included, falls to AveryL7162.
labels::Sheet Etiquettes::sheet() const {
    if (Etiqu_2->isChecked())
        return labels::Sheet::AveryDP167;
    if (Etiqu_3->isChecked())
        return labels::Sheet::DecadryOLW4732;
    if (Etiqu_4->isChecked())
        return labels::Sheet::DecadryOLW4799;
    return labels::Sheet::AveryL7162;
}

// Type_1 gives French. Every other state, including neither checked, gives English.
labels::Model Etiquettes::model() const {
    return Type_1->isChecked() ? labels::Model::French : labels::Model::English;
}

// The description is fetched once, or defaulted without a source. The braces fill labels::Common
// by position, so this order must match its members. The station texts come from the fields as
// typed now, not from the settings.
labels::Common Etiquettes::common() const {
    const exports::Description d = m_description ? m_description() : exports::Description();
    return {bytes(d.activeur), bytes(d.numActivite), bytes(d.nomActivite), bytes(d.numCanton),
            bytes(d.numCP),    bytes(d.nomCommune),  bytes(RxTx->text()),  bytes(Antenne->text())};
}

// For Etiqu_2 only, 15 spaces go in front: "Page suivante ?" becomes the same text indented by 15
// blanks.
QString Etiquettes::question() const {
    const QString q = QStringLiteral("Page suivante ?");
    return Etiqu_2->isChecked() ? QString(15, QLatin1Char(' ')) + q : q;
}

// The reference is trimmed; with no description source the name ends in its trailing blank.
QString Etiquettes::documentName() const {
    const QString ref = m_description ? m_description().numActivite.trimmed() : QString();
    return QStringLiteral("Etiquettes QSL ") + ref;
}
