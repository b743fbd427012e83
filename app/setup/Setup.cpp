/*
 * Runs the activation form: nine line edits described by one field table, the list of register
 * references and three buttons. Enter in a field checks it against the table, colours it, enables
 * the fields it opens and moves the focus on. Clicking a list entry loads that reference's last
 * register line into the fields. The confirmation checks every value, saves the values to the
 * settings and adds or replaces the register line, after asking first for a new reference. It then
 * creates the log if needed and opens the QSO entry window. The register is reread from disk for
 * each lookup and after each change.
 */
#include "setup/Setup.h"

#include "Sous_Programmes.h"
#include "entry/Saisie_QSO.h"
#include "setup/ActivityRegister.h"
#include "setup/Revision.h"
#include "setup/Settings.h"
#include "storage/FileIo.h"
#include "storage/ProgramDir.h"
#include "storage/Text.h"
#include "ui/Colours.h"
#include "ui/KeyEvents.h"
#include "ui/ListBox.h"
#include "ui/MessageBox.h"
#include "ui/Window.h"

#include <QCloseEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

using Field = Setup::Field;

// One row of the form: how the field looks, what Enter checks, where it goes next.
struct FieldInfo {
    QString name;
    QString label;
    QString hint;
    // Longest text accepted on Enter, counted without leading and trailing blanks.
    int limit = 0;
    bool upperCase = false;
    // Empty for an optional field.
    QString mandatoryMessage{};
    QString tooLongMessage;
    // Refers to one of the settings key constants, which outlive the static table.
    const QString& settingKey;
    // The register column the field fills; -1 for the logger, who is not registered.
    int column = -1;
    // The field Enter moves to; -1 for the confirmation button.
    int next = -1;
    // Controls Enter enables on success.
    QList<Field> enables{};
    bool enablesConfirmation = false;
    // Called with the raw key code for every key the field receives; connectHandlers binds it.
    void (Setup::*keyPress)(int&) = nullptr;
};

using FieldTable = std::array<FieldInfo, Setup::FieldCount>;

const FieldTable& fieldTable() {
    // Indexed by Field, so the entries must follow the enum's order: Activeur, Logger,
    // Num_Activite, Nom_Activite, Num_Canton, Num_CP, Nom_Commune, Type_Activite, Date_Activite.
    static const FieldTable table = {{
        {.name = QStringLiteral("Activeur"),
         .label = QStringLiteral("Indicatif de l'activeur *"),
         .hint = QStringLiteral("ex: F1ABC/P"),
         .limit = 10,
         .upperCase = true,
         .mandatoryMessage = QStringLiteral("Nom de l'activeur obligatoire"),
         .tooLongMessage = QStringLiteral("10 caracteres maxi"),
         .settingKey = settings::kIndicatif,
         .column = activity::Activeur,
         .next = Setup::Logger,
         .enables = {Setup::Logger},
         .keyPress = &Setup::Activeur_KeyPress},
        {.name = QStringLiteral("Logger"),
         .label = QStringLiteral("Logger (euse)"),
         .hint = QStringLiteral("ex: F-12345"),
         .limit = 10,
         .upperCase = true,
         .tooLongMessage = QStringLiteral("10 caracteres maxi"),
         .settingKey = settings::kLogger,
         .next = Setup::Num_Activite,
         .enables = {Setup::Num_Activite},
         .keyPress = &Setup::Logger_KeyPress},
        {.name = QStringLiteral("Num_Activite"),
         .label = QStringLiteral("N° de l'Activité *"),
         .hint = QStringLiteral("ex: DFCF 76054"),
         .limit = 12,
         .upperCase = true,
         .mandatoryMessage = QStringLiteral("Numero de l'activité obligatoire"),
         .tooLongMessage = QStringLiteral("12 caracteres maxi"),
         .settingKey = settings::kNumActivite,
         .column = activity::Reference,
         .next = Setup::Nom_Activite,
         .enables = {Setup::Nom_Activite},
         .keyPress = &Setup::Num_Activite_KeyPress},
        {.name = QStringLiteral("Nom_Activite"),
         .label = QStringLiteral("Nom de l'Activité *"),
         .hint = QStringLiteral("ex: Chateau de Sassesot"),
         .limit = 30,
         .mandatoryMessage = QStringLiteral("Nom de l'activité obligatoire"),
         .tooLongMessage = QStringLiteral("30 caracteres maxi"),
         .settingKey = settings::kNomActivite,
         .column = activity::Nom,
         .next = Setup::Num_Canton,
         .enables = {Setup::Num_Canton, Setup::Num_CP, Setup::Type_Activite, Setup::Date_Activite},
         .enablesConfirmation = true,
         .keyPress = &Setup::Nom_Activite_KeyPress},
        {.name = QStringLiteral("Num_Canton"),
         .label = QStringLiteral("N° du Canton"),
         .hint = QStringLiteral("ex 7625"),
         .limit = 4,
         .upperCase = true,
         .tooLongMessage = QStringLiteral("4 caracteres maxi"),
         .settingKey = settings::kNumCanton,
         .column = activity::Canton,
         .next = Setup::Num_CP,
         .keyPress = &Setup::Num_Canton_KeyPress},
        {.name = QStringLiteral("Num_CP"),
         .label = QStringLiteral("N° du Code Postal *"),
         .hint = QStringLiteral("ex: 76540"),
         .limit = 5,
         .upperCase = true,
         .mandatoryMessage = QStringLiteral("Numero du code postal obligatoire"),
         .tooLongMessage = QStringLiteral("5 caracteres maxi"),
         .settingKey = settings::kNumCP,
         .column = activity::CodePostal,
         .next = Setup::Nom_Commune,
         .enables = {Setup::Nom_Commune},
         .keyPress = &Setup::Num_CP_KeyPress},
        {.name = QStringLiteral("Nom_Commune"),
         .label = QStringLiteral("Nom de la Commune *"),
         .hint = QStringLiteral("ex: Sassenot sur seine"),
         .limit = 26,
         .mandatoryMessage = QStringLiteral("Nom de la commune obligatoire"),
         .tooLongMessage = QStringLiteral("26 caracteres maxi"),
         .settingKey = settings::kCommune,
         .column = activity::Commune,
         .next = Setup::Type_Activite,
         .keyPress = &Setup::Nom_Commune_KeyPress},
        // The register keeps 12 characters of the type: a longer one would push the later columns.
        {.name = QStringLiteral("Type_Activite"),
         .label = QStringLiteral("Type de l'Activité *"),
         .hint = QStringLiteral("ex: Activation"),
         .limit = activity::kLimits[activity::Type],
         .mandatoryMessage = QStringLiteral("Type de l'activité obligatoire"),
         .tooLongMessage = QStringLiteral("12 caracteres maxi pour le type de l'activité"),
         .settingKey = settings::kTypeActivite,
         .column = activity::Type,
         .next = Setup::Date_Activite,
         .keyPress = &Setup::Type_Activite_KeyPress},
        {.name = QStringLiteral("Date_Activite"),
         .label = QStringLiteral("Date de l'Activité *"),
         .hint = QStringLiteral("ex: 12/11/05"),
         .limit = 8,
         .upperCase = true,
         .mandatoryMessage = QStringLiteral("Date de l'activité obligatoire"),
         .tooLongMessage = QStringLiteral("8 caracteres pour la date JJ/MM/AA"),
         .settingKey = settings::kDateActivite,
         .column = activity::Date,
         .keyPress = &Setup::Date_Activite_KeyPress},
    }};
    return table;
}

const FieldInfo& fieldInfo(Field field) {
    return fieldTable()[field];
}

// The field's name in messages: its label without the mark of a mandatory field.
QString displayName(Field field) {
    QString name = fieldInfo(field).label;
    // "Indicatif de l'activeur *" becomes "Indicatif de l'activeur".
    if (name.endsWith(QStringLiteral(" *")))
        name.chop(2);
    return name;
}

// The length a field's text takes where it is kept, counted the same way on
// Enter and at the confirmation: the reference is kept without blanks at
// either end (no-break spaces included), the other values without their
// trailing blanks only (leading ones take columns of the register).
qsizetype keptLength(Field field, const QString& value) {
    // Example: "  AB  " counts 2 as a reference and 4 as any other value, whose two leading blanks
    // are kept.
    if (field == Setup::Num_Activite)
        return activity::trimmedReference(value).size();
    qsizetype end = value.size();
    while (end > 0 && value.at(end - 1) == QLatin1Char(' '))
        --end;
    return end;
}

// The fields that "Saisie des QSO" needs enabled.
const QList<Field>& confirmationFields() {
    // Nom_Commune is left out, so after a reset it is enabled again only by Enter on the postal
    // code.
    static const QList<Field> fields = {Setup::Activeur, Setup::Nom_Activite,  Setup::Num_Canton,
                                        Setup::Num_CP,   Setup::Type_Activite, Setup::Date_Activite};
    return fields;
}

const QString kDateInvalide =
    QStringLiteral("Attention la date de l'activité doit etre une date du calendrier au format jj/mm/aa");
const QString kTroisChamps = QStringLiteral("Les trois premiers champs sont obligatoires");
const QString kCliquez = QStringLiteral("Cliquez sur une activité pour la selectionner");
const QString kEnCours = QStringLiteral("Activation en cours, pret pour continuer la saisie des QSO");
const QString kNouvelle = QStringLiteral("Nouvelle Activation, pret pour demarrer la saisie des QSO");

} // namespace

Setup::Setup(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("Setup"));
    setWindowTitle(QStringLiteral("Setup Activité"));
    buildControls();
    setInitialState();
    connectHandlers();
}

Setup::~Setup() {
    delete m_main.data();
}

Saisie_QSO* Setup::mainWindow() const {
    return m_main.data();
}

// ---- Controls ----

void Setup::buildControls() {
    auto* title = new QLabel(QStringLiteral("ENREGISTREMENT DE L'ACTIVATION"), this);
    title->setObjectName(QStringLiteral("Titre"));
    title->setAlignment(Qt::AlignCenter);
    QFont font = title->font();
    font.setBold(true);
    title->setFont(font);

    auto* columns = new QHBoxLayout;
    columns->addWidget(buildFieldColumn(), 1);
    columns->addWidget(buildListColumn());

    auto* note = new QLabel(QStringLiteral(" (*)  Informations Obligatoires"), this);
    note->setObjectName(QStringLiteral("Note"));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(title);
    layout->addLayout(columns);
    layout->addWidget(note);
}

QWidget* Setup::buildFieldColumn() {
    auto* column = new QWidget(this);
    auto* grid = new QGridLayout(column);
    grid->setColumnStretch(1, 1);
    for (int f = 0; f < FieldCount; ++f) {
        const FieldInfo& s = fieldTable()[f];
        // The frame is created before the row's label and edit, so as an earlier sibling it lies
        // under them.
        if (f == Logger)
            addLoggerFrame(grid, f);
        auto* label = new QLabel(s.label, column);
        label->setObjectName(QStringLiteral("Label_") + s.name);
        label->setIndent(6);
        auto* edit = new QLineEdit(column);
        edit->setObjectName(s.name);
        // Leaves room for the limit plus four average characters: the activator, limited to 10, is
        // 14 characters wide.
        edit->setMinimumWidth(edit->fontMetrics().averageCharWidth() * (s.limit + 4));
        label->setBuddy(edit);
        auto* hint = new QLabel(s.hint, column);
        hint->setObjectName(QStringLiteral("Exemple_") + s.name);
        hint->setContentsMargins(0, 0, 6, 0);
        m_fields[f] = edit;
        grid->addWidget(label, f, 0);
        grid->addWidget(edit, f, 1);
        grid->addWidget(hint, f, 2);
    }
    return column;
}

// The logger and its label sit in a frame of their own, drawn behind their row.
void Setup::addLoggerFrame(QGridLayout* grid, int row) {
    auto* frame = new QFrame(grid->parentWidget());
    frame->setObjectName(QStringLiteral("Cadre_Logger"));
    frame->setFrameShape(QFrame::StyledPanel);
    grid->addWidget(frame, row, 0, 1, 3);
    // A throwaway line edit gives the usual edit height; the 12 extra pixels leave room for the
    // frame around the row.
    grid->setRowMinimumHeight(row, QLineEdit().sizeHint().height() + 12);
}

QWidget* Setup::buildListColumn() {
    auto* column = new QWidget(this);
    auto* layout = new QVBoxLayout(column);
    auto* label = new QLabel(QStringLiteral("Activités "), column);
    label->setObjectName(QStringLiteral("Label_Liste_Activite"));
    m_list = new ui::ListBox(column);
    m_list->setObjectName(QStringLiteral("Liste_Activite"));
    label->setBuddy(m_list);
    layout->addWidget(label);
    layout->addWidget(m_list, 1);

    const auto button = [column, layout](const QString& name, const QString& caption) {
        auto* b = new QPushButton(caption, column);
        b->setObjectName(name);
        // Enter on a focused button clicks it: the operator works from the keyboard.
        b->setAutoDefault(true);
        layout->addWidget(b);
        return b;
    };
    m_supprimer = button(QStringLiteral("Supprimer"), QStringLiteral("Supprimer activation"));
    m_raz = button(QStringLiteral("RAZ"), QStringLiteral("RAZ pour nouvelle activation"));
    m_saisie = button(QStringLiteral("Saisie_des_QSO"), QStringLiteral("Saisie des QSO"));
    return column;
}

void Setup::setInitialState() {
    for (QLineEdit* edit : m_fields)
        ui::setBackground(edit, ui::kWaiting);
    // The activator is shown as the current field but stays disabled until Form_Load has filled
    // the form and read the register.
    ui::setBackground(m_fields[Activeur], ui::kCurrent);
    m_fields[Activeur]->setEnabled(false);
    m_fields[Nom_Activite]->setEnabled(false);
    m_saisie->setEnabled(false);
}

void Setup::connectHandlers() {
    for (int f = 0; f < FieldCount; ++f) {
        const auto handler = fieldTable()[f].keyPress;
        // The key code is passed by reference, so a handler may change it or set it to 0.
        ui::onKeys(m_fields[f], {}, [this, handler](int& keyAscii) { (this->*handler)(keyAscii); });
    }
    connect(m_list, &ui::ListBox::listClicked, this, &Setup::Liste_Activite_Click);
    connect(m_supprimer, &QPushButton::clicked, this, &Setup::Supprimer_Click);
    connect(m_raz, &QPushButton::clicked, this, &Setup::RAZ_Click);
    connect(m_saisie, &QPushButton::clicked, this, &Setup::Saisie_des_QSO_Click);
}

// ---- Window life ----

void Setup::start() {
    Form_Load();
}

void Setup::Form_Load() {
    adjustSize();
    ui::centre(this);
    for (int f = 0; f < FieldCount; ++f)
        m_fields[f]->setText(settings::read(fieldTable()[f].settingKey, QString()));
    settings::write(settings::kCheminRepertoire, progdir::directory());
    settings::write(settings::kRevision, revision::revision());
    setWindowTitle(revision::caption());
    // A remembered reference means an activation was confirmed before, so the confirmation fields
    // and button are opened at once.
    if (!m_fields[Num_Activite]->text().isEmpty()) {
        for (Field f : confirmationFields())
            m_fields[f]->setEnabled(true);
        m_saisie->setEnabled(true);
    }
    // Shown before the register is read, so a read failure message appears over the visible form.
    show();
    Cherche_Num_Activite();
    m_fields[Activeur]->setEnabled(true);
    m_fields[Activeur]->setFocus();
}

void Setup::closeEvent(QCloseEvent* event) {
    event->accept();
    // Closing this form ends the whole program, not only the form.
    ui::endProgram();
}

Activation Setup::activation() const {
    const Texts t = texts();
    return {t[Activeur], t[Logger],      t[Num_Activite],  t[Nom_Activite], t[Num_Canton],
            t[Num_CP],   t[Nom_Commune], t[Type_Activite], t[Date_Activite]};
}

// The texts exactly as typed, blanks included; Saisie_des_QSO_Click trims the reference itself.
Setup::Texts Setup::texts() const {
    Texts t;
    for (int f = 0; f < FieldCount; ++f)
        t[f] = m_fields[f]->text();
    return t;
}

// ---- Field keys ----

void Setup::Activeur_KeyPress(int& keyAscii) {
    fieldKeyPress(Activeur, keyAscii);
}
void Setup::Logger_KeyPress(int& keyAscii) {
    fieldKeyPress(Logger, keyAscii);
}
void Setup::Num_Activite_KeyPress(int& keyAscii) {
    fieldKeyPress(Num_Activite, keyAscii);
}
void Setup::Nom_Activite_KeyPress(int& keyAscii) {
    fieldKeyPress(Nom_Activite, keyAscii);
}
void Setup::Num_Canton_KeyPress(int& keyAscii) {
    fieldKeyPress(Num_Canton, keyAscii);
}
void Setup::Num_CP_KeyPress(int& keyAscii) {
    fieldKeyPress(Num_CP, keyAscii);
}
void Setup::Nom_Commune_KeyPress(int& keyAscii) {
    fieldKeyPress(Nom_Commune, keyAscii);
}
void Setup::Type_Activite_KeyPress(int& keyAscii) {
    fieldKeyPress(Type_Activite, keyAscii);
}
void Setup::Date_Activite_KeyPress(int& keyAscii) {
    fieldKeyPress(Date_Activite, keyAscii);
}

void Setup::fieldKeyPress(Field field, int& keyAscii) {
    // Only ASCII a to z are raised, by 32 ('a' 97 becomes 'A' 65); accented letters and letters in
    // fields without upperCase are left as typed.
    if (fieldInfo(field).upperCase && keyAscii >= 'a' && keyAscii <= 'z')
        keyAscii -= 32;
    if (keyAscii != ui::key::Enter)
        return;
    // A refused Enter leaves the key code as it was and the focus in the field.
    const QString problem = enterProblem(field);
    if (!problem.isEmpty()) {
        ui::info(problem, this);
        return;
    }
    // Only an accepted Enter is cleared to 0 before the focus moves.
    keyAscii = 0;
    moveOn(field);
}

// Length first, then the mandatory text, then what the files need of the text.
QString Setup::enterProblem(Field field) const {
    const FieldInfo& s = fieldInfo(field);
    const QString value = m_fields[field]->text();
    // Length uses keptLength, and the mandatory test uses the raw text, so a value of blanks is
    // not empty here; for the reference, referenceProblem then refuses it.
    if (keptLength(field, value) > s.limit)
        return s.tooLongMessage;
    if (!s.mandatoryMessage.isEmpty() && value.isEmpty())
        return s.mandatoryMessage;
    if (!text::firstUnencodable(value).isEmpty())
        return text::unencodableMessage(value, displayName(field));
    if (field == Num_Activite)
        return activity::referenceProblem(value);
    // Controle_Date returning anything but 0 refuses the date. An empty date never gets this far,
    // since the date is mandatory.
    if (field == Date_Activite && Controle_Date(value) != 0)
        return kDateInvalide;
    return {};
}

void Setup::moveOn(Field field) {
    const FieldInfo& s = fieldInfo(field);
    // The field just accepted goes back to the waiting colour before the next one takes the
    // current colour.
    ui::setBackground(m_fields[field], ui::kWaiting);
    for (Field f : s.enables)
        m_fields[f]->setEnabled(true);
    if (s.enablesConfirmation)
        m_saisie->setEnabled(true);
    // Only the date has no next field, so Enter on it puts the focus on the confirmation button.
    if (s.next < 0) {
        m_saisie->setFocus();
        return;
    }
    QLineEdit* next = m_fields[s.next];
    ui::setBackground(next, ui::kCurrent);
    next->setFocus();
    // What is typed replaces the value remembered from the last activation.
    next->selectAll();
}

// ---- The register ----

void Setup::Cherche_Num_Activite() {
    refillList(true);
}

// An operation that has just told the operator why the register could not be
// rewritten refills the list without telling it a second time.
void Setup::refillList(bool tellFailure) {
    const activity::Contents contents = activity::load();
    if (contents.code != fileio::Ok && tellFailure)
        ui::info(QStringLiteral("Le registre des activités %1 ne peut pas être lu (Erreur  %2) : "
                                "la liste des activités reste vide. Le fichier n'est pas modifié.")
                     .arg(progdir::kRegister, QString::number(contents.code)),
                 this);
    // One row per register line, duplicates included, kept in the same order as m_references, so a
    // list row maps back to the raw reference bytes.
    m_references = activity::references(contents.lines);
    QStringList entries;
    entries.reserve(m_references.size());
    for (const QByteArray& ref : m_references)
        entries.append(text::decode(ref));
    // Filled even after a read failure, with whatever lines the read returned.
    m_list->setLines(entries);
}

// A damaged line (its columns shifted) is not loaded: its values would come
// out cut, and confirming them would register them so. It is left as it is.
bool Setup::Cherche_Activite(const QByteArray& numActiv) {
    // Rereads the register and compares the bytes exactly, so numActiv must already be trimmed;
    // the last line of that reference is used.
    const std::optional<QByteArray> line = activity::lastLineOf(activity::load().lines, numActiv);
    if (line && activity::isDamaged(*line)) {
        ui::info(QStringLiteral("La ligne de l'activité %1 dans le registre %2 est endommagée : la date "
                                "n'est pas à sa place, ses colonnes sont décalées. Elle est gardée telle "
                                "quelle et ses valeurs ne sont pas reprises.")
                     .arg(text::decode(numActiv), progdir::kRegister),
                 this);
        enableForConfirmation();
        // Returning false makes a confirmation treat the reference as new, so its line is appended
        // and the damaged one is kept.
        return false;
    }
    const auto entry = line ? std::optional<activity::Entry>(activity::readLine(*line)) : std::nullopt;
    if (entry) {
        for (int f = 0; f < FieldCount; ++f) {
            const int column = fieldTable()[f].column;
            // The logger has no register column and keeps what it holds.
            if (column >= 0)
                m_fields[f]->setText(text::decode((*entry)[column]));
        }
    }
    enableForConfirmation();
    // True only when an undamaged line was found and loaded.
    return entry.has_value();
}

void Setup::enableForConfirmation() {
    for (Field f : confirmationFields())
        m_fields[f]->setEnabled(true);
    m_saisie->setEnabled(true);
    m_saisie->setFocus();
}

void Setup::Ajout_Activite(const QByteArray& ligneActiv) {
    const int code = activity::add(ligneActiv);
    if (code)
        ui::info(fileio::failureMessage(code, progdir::kRegister), this);
    // A failed rewrite has already been reported, so the refill stays quiet; after a successful
    // one, a read failure is still reported.
    refillList(code == fileio::Ok);
}

void Setup::Efface_Activite(const QByteArray& ligneActivite) {
    if (ligneActivite.isEmpty()) {
        ui::info(kCliquez, this);
        return;
    }
    const QString reference = text::decode(text::trimmed(ligneActivite));
    // Stays Ok when the operator declines, so the form is reset and the list refilled in either
    // case.
    int code = fileio::Ok;
    if (ui::ask(QStringLiteral("Voulez vous effacer l'activité ") + reference + QStringLiteral(" ?"), this)) {
        // The untrimmed selection is passed; removeReference trims it before comparing.
        code = activity::remove(ligneActivite);
        if (code)
            ui::info(fileio::failureMessage(code, progdir::kRegister), this);
    }
    RAZ_Setup();
    refillList(code == fileio::Ok);
}

void Setup::Liste_Activite_Click(int row) {
    // QList::value gives an empty array for a row outside the list, which Efface_Activite answers
    // with kCliquez.
    m_selection = m_references.value(row);
    Cherche_Activite(m_selection);
}

void Setup::Supprimer_Click() {
    Efface_Activite(m_selection);
}

void Setup::RAZ_Click() {
    RAZ_Setup();
}

void Setup::RAZ_Setup() {
    for (int f = 0; f < FieldCount; ++f) {
        // The logger keeps its text across a reset.
        if (f != Logger)
            m_fields[f]->clear();
    }
    for (Field f : {Num_Canton, Num_CP, Nom_Commune, Type_Activite, Date_Activite})
        ui::setBackground(m_fields[f], ui::kWaiting);
    for (Field f : {Nom_Activite, Num_Canton, Num_CP, Nom_Commune, Type_Activite, Date_Activite})
        m_fields[f]->setEnabled(false);
    m_saisie->setEnabled(false);
    m_fields[Activeur]->setEnabled(true);
    ui::setBackground(m_fields[Activeur], ui::kCurrent);
    m_fields[Activeur]->setFocus();
}

// ---- The confirmation ----

void Setup::Saisie_des_QSO_Click() {
    Texts typed = texts();
    // Tested on the raw texts, so blanks alone pass here and are caught by the reference and
    // length checks that follow.
    if (typed[Activeur].isEmpty() || typed[Num_Activite].isEmpty() || typed[Nom_Activite].isEmpty()) {
        ui::info(kTroisChamps, this);
        return;
    }
    // The reference names the log file and is compared trimmed in the register.
    typed[Num_Activite] = activity::trimmedReference(typed[Num_Activite]);
    if (const QString problem = confirmationProblem(typed); !problem.isEmpty()) {
        ui::info(problem, this);
        return;
    }
    // The field shows the trimmed reference that is saved and registered.
    m_fields[Num_Activite]->setText(typed[Num_Activite]);
    // Settings are saved before the register is touched, so they keep these values even when the
    // operator declines to register.
    writeActivationSettings(typed);

    activity::Entry entry;
    for (int f = 0; f < FieldCount; ++f) {
        if (const int column = fieldTable()[f].column; column >= 0)
            entry[column] = text::encodeLossy(typed[f]);
    }
    const QByteArray line = activity::buildLine(entry);
    // Reloads the register's values for this reference into the fields, which is why putBack
    // restores the typed ones afterwards.
    const bool found = Cherche_Activite(entry[activity::Reference]);
    // Declining resets the form and stops here, so no log is created and no window opens.
    if (!registerActivation(line, found))
        return;
    const bool logReady = openLogFile(typed[Num_Activite]);
    // Restored whether or not the log could be created.
    putBack(typed);
    if (logReady)
        openMainWindow();
}

// Every value must be written whole in the files: checked before anything is written.
QString Setup::confirmationProblem(const Texts& typed) const {
    // The reference is checked first because it also names the log file.
    if (const QString problem = activity::referenceProblem(typed[Num_Activite]); !problem.isEmpty())
        return problem;
    for (int f = 0; f < FieldCount; ++f) {
        const auto field = static_cast<Field>(f);
        if (!text::firstUnencodable(typed[f]).isEmpty())
            return text::unencodableMessage(typed[f], displayName(field));
        const int column = fieldInfo(field).column;
        // Checked against the register limits, which may be wider than the Enter limits: the name
        // may take 35 there, against 30 on Enter.
        if (column >= 0 && keptLength(field, typed[f]) > activity::kLimits[column])
            return displayName(field) + QStringLiteral(" : ") + QString::number(activity::kLimits[column]) +
                   QStringLiteral(" caracteres maxi dans le registre des activités");
    }
    // An activation without a date may still be confirmed; a date that is not one may not.
    if (!typed[Date_Activite].isEmpty() && Controle_Date(typed[Date_Activite]) != 0)
        return kDateInvalide;
    return {};
}

void Setup::writeActivationSettings(const Texts& typed) const {
    for (int f = 0; f < FieldCount; ++f)
        settings::write(fieldTable()[f].settingKey, typed[f]);
}

// Asks before registering a new reference; false when the operator declines.
bool Setup::registerActivation(const QByteArray& line, bool found) {
    // A reference already in the register is added or replaced without a question.
    if (!found &&
        !ui::ask(QStringLiteral("Enregistrer l'activité ") + text::decode(line) + QStringLiteral(" ?"),
                 this)) {
        RAZ_Setup();
        return false;
    }
    Ajout_Activite(line);
    return true;
}

// Finds the activation's log or creates it empty; false when it cannot be created.
bool Setup::openLogFile(const QString& numActivite) {
    const QString path = progdir::logFile(numActivite);
    if (fileio::exists(path)) {
        ui::info(kEnCours, this);
        return true;
    }
    if (const int code = fileio::createIfMissing(path)) {
        // The message names the log as the reference plus ".txt", the same name progdir::logFile
        // is given the reference for.
        ui::info(fileio::failureMessage(code, numActivite + QStringLiteral(".txt")), this);
        return false;
    }
    ui::info(kNouvelle, this);
    return true;
}

// The lookup loaded the register's values: show again what was typed and stored.
void Setup::putBack(const Texts& typed) {
    for (int f = 0; f < FieldCount; ++f)
        m_fields[f]->setText(typed[f]);
}

void Setup::openMainWindow() {
    // The entry window is created once, with this form as its parent, and reopened by every later
    // confirmation.
    if (!m_main)
        m_main = new Saisie_QSO(this);
    m_main->open();
}
