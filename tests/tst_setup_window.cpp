/*
 * Exercises the Setup window through a Fixture over a private program directory, settings store
 * and recorded message boxes: the field-by-field Enter flow with its enabling, focus and colours,
 * upper-casing as typed, and confirmation that writes settings, the activity register and the log
 * file and opens the main window. Each test writes the register, if any, in the Fixture
 * constructor before start(), and sets message-box answers with answerYes or answerNo before the
 * action that asks. Faults are injected with fileio::setFaultHook, keyed on the step and path, and
 * the hook is always cleared straight after the call under test. Several checks compare register
 * bytes against lines built by registerLine.
 */
#include "entry/Saisie_QSO.h"
#include "setup/ActivityRegister.h"
#include "setup/Revision.h"
#include "setup/Settings.h"
#include "setup/Setup.h"
#include "storage/FileIo.h"
#include "storage/ProgramDir.h"
#include "storage/Text.h"
#include "support/TestEnv.h"
#include "ui/Colours.h"
#include "ui/ListBox.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <cerrno>
#include <memory>

namespace {

// The nine line edits in tab order; kTyped and the keys in storedSettings follow the same order,
// so one index names the same field everywhere.
const QStringList kFieldNames = {
    QStringLiteral("Activeur"),     QStringLiteral("Logger"),        QStringLiteral("Num_Activite"),
    QStringLiteral("Nom_Activite"), QStringLiteral("Num_Canton"),    QStringLiteral("Num_CP"),
    QStringLiteral("Nom_Commune"),  QStringLiteral("Type_Activite"), QStringLiteral("Date_Activite")};

// Typed key by key; QTest::keyClicks only knows ASCII, so other letters go as the key and its text.
void typeText(QWidget* widget, const QString& typed) {
    for (QChar c : typed) {
        // For non-ASCII characters the key code comes from the upper-case letter and the event
        // text from the character as typed, so the widget receives the real character, for example
        // "é".
        if (c.unicode() < 128)
            QTest::keyClick(widget, c.toLatin1());
        else
            QTest::sendKeyEvent(QTest::Click, widget, Qt::Key(c.toUpper().unicode()), QString(c),
                                Qt::NoModifier);
    }
}

// Exact message texts the window is expected to show; compared whole, so any change to the
// window's wording must be made here too.
const QString kTroisChamps = QStringLiteral("Les trois premiers champs sont obligatoires");
const QString kEnCours = QStringLiteral("Activation en cours, pret pour continuer la saisie des QSO");
const QString kNouvelle = QStringLiteral("Nouvelle Activation, pret pour demarrer la saisie des QSO");
const QString kCliquez = QStringLiteral("Cliquez sur une activité pour la selectionner");

// Each text is encoded with cp1252 before building the line; canton and postal code are always
// "7625" and "76540", and the commune, though the fourth parameter, is passed last.
QByteArray registerLine(const char* ref, const char* act, const char* nom, const char* commune,
                        const char* type = "Activation", const char* date = "12/11/05") {
    return activity::buildLine({cp1252(ref), cp1252(act), cp1252(nom), "7625", "76540", cp1252(type),
                                cp1252(date), cp1252(commune)});
}

// A Setup window on a private program directory, settings store and message boxes.
struct Fixture {
    TestEnv env;
    std::unique_ptr<Setup> setup;

    // With withRegister false no register file exists at start, the clean-account case.
    explicit Fixture(const QByteArray& registerContent = QByteArray(), bool withRegister = true) {
        if (withRegister)
            env.writeFile(progdir::kRegister, registerContent);
    }

    // Waiting for exposure and then processing events lets focus and any queued work settle before
    // a test reads focus or field states.
    void start() {
        setup = std::make_unique<Setup>();
        setup->start();
        QVERIFY(QTest::qWaitForWindowExposed(setup.get()));
        QApplication::processEvents();
    }

    QLineEdit* field(const QString& name) const { return setup->findChild<QLineEdit*>(name); }
    QPushButton* button(const QString& name) const { return setup->findChild<QPushButton*>(name); }
    ui::ListBox* list() const { return setup->findChild<ui::ListBox*>(QStringLiteral("Liste_Activite")); }
    // An empty name when nothing has focus, so a comparison fails instead of dereferencing null.
    QString focused() const { return setup->focusWidget() ? setup->focusWidget()->objectName() : QString(); }

    // Fills the nine fields as an operator would have left them.
    void fill(const QStringList& values) {
        for (int i = 0; i < kFieldNames.size(); ++i) {
            // Enabled first because after start or a reset most fields are disabled;
            // values.value(i) yields an empty text for a missing entry.
            field(kFieldNames[i])->setEnabled(true);
            field(kFieldNames[i])->setText(values.value(i));
        }
    }

    // Focus is given before Return so the window handles the key as it would from that field.
    void pressEnter(const QString& name) {
        QLineEdit* edit = field(name);
        edit->setFocus();
        QTest::keyClick(edit, Qt::Key_Return);
    }

    // The slot is called directly, so the confirmation runs whatever the button's enabled state.
    void confirm() { setup->Saisie_des_QSO_Click(); }

    QStringList texts() const {
        QStringList out;
        for (const QString& n : kFieldNames)
            out << field(n)->text();
        return out;
    }
    // Read with "<absent>" as default, so a key never written differs from one written empty.
    QStringList storedSettings() const {
        const QStringList keys = {settings::kIndicatif,   settings::kLogger,       settings::kNumActivite,
                                  settings::kNomActivite, settings::kNumCanton,    settings::kNumCP,
                                  settings::kCommune,     settings::kTypeActivite, settings::kDateActivite};
        QStringList out;
        for (const QString& k : keys)
            out << settings::read(k, QStringLiteral("<absent>"));
        return out;
    }
};

// A value each field accepts both on Enter and at confirmation, in kFieldNames order.
const QStringList kTyped = {QStringLiteral("F1ABC/P"),    QStringLiteral("F-12345"),
                            QStringLiteral("DFCF 76054"), QStringLiteral("Château de Sassetot"),
                            QStringLiteral("7625"),       QStringLiteral("76540"),
                            QStringLiteral("Sassetot"),   QStringLiteral("Activation"),
                            QStringLiteral("12/11/05")};

// What storedSettings returns when no key has been written.
const QStringList kNoSettings = QStringList(9, QStringLiteral("<absent>"));

} // namespace

class tst_setup_window : public QObject {
    Q_OBJECT
private slots:
    void initial_state_and_texts();
    void start_with_remembered_settings();
    void start_on_a_clean_account();
    void start_with_an_unreadable_register();
    void enter_flow_data();
    void enter_flow();
    void upper_case_as_typed_data();
    void upper_case_as_typed();
    void keyboard_only_activation();

    void confirmation_needs_three_fields_data();
    void confirmation_needs_three_fields();
    void confirming_a_new_reference();
    void declining_a_new_reference();
    void confirming_a_registered_reference_data();
    void confirming_a_registered_reference();
    void confirming_again_shows_the_same_main_window();
    void confirmation_refuses_what_the_files_cannot_hold_data();
    void confirmation_refuses_what_the_files_cannot_hold();
    void confirmation_trims_the_reference_data();
    void confirmation_trims_the_reference();
    void length_counted_alike_on_enter_and_confirmation_data();
    void length_counted_alike_on_enter_and_confirmation();
    void impossible_activation_date_data();
    void impossible_activation_date();
    void damaged_register_line_is_kept();
    void unreadable_register_said_once_at_confirmation();
    void next_field_selected_on_enter();
    void accented_text_is_kept();
    void failed_register_rewrite_is_reported();
    void log_file_that_cannot_be_created();

    void picking_from_the_list_data();
    void picking_from_the_list();
    void delete_without_selection();
    void delete_answered_yes_removes_every_line();
    void delete_answered_no_keeps_the_file();
    void raz_resets_the_fields();
    void closing_setup_ends_the_program();
};

// Built without start(): before it, Activeur and Nom_Activite are the disabled fields, Activeur
// alone has the current colour, and the confirmation button is disabled.
void tst_setup_window::initial_state_and_texts() {
    Fixture fx;
    fx.setup = std::make_unique<Setup>();
    for (const QString& name : kFieldNames) {
        const bool disabled = name == QLatin1String("Activeur") || name == QLatin1String("Nom_Activite");
        QCOMPARE(fx.field(name)->isEnabled(), !disabled);
        QCOMPARE(ui::background(fx.field(name)),
                 name == QLatin1String("Activeur") ? ui::kCurrent : ui::kWaiting);
    }
    QVERIFY(!fx.button(QStringLiteral("Saisie_des_QSO"))->isEnabled());
    QCOMPARE(fx.button(QStringLiteral("Saisie_des_QSO"))->text(), QStringLiteral("Saisie des QSO"));
    QCOMPARE(fx.button(QStringLiteral("Supprimer"))->text(), QStringLiteral("Supprimer activation"));
    QCOMPARE(fx.button(QStringLiteral("RAZ"))->text(), QStringLiteral("RAZ pour nouvelle activation"));

    QStringList labels;
    for (const QLabel* l : fx.setup->findChildren<QLabel*>())
        labels << l->text();
    for (const char* expected :
         {"ENREGISTREMENT DE L'ACTIVATION", " (*)  Informations Obligatoires", "Activités ",
          "Indicatif de l'activeur *", "Logger (euse)", "N° de l'Activité *", "Nom de l'Activité *",
          "N° du Canton", "N° du Code Postal *", "Nom de la Commune *", "Type de l'Activité *",
          "Date de l'Activité *", "ex: DFCF 76054", "ex: Chateau de Sassesot", "ex 7625", "ex: 76540",
          "ex: Sassenot sur seine", "ex: Activation", "ex: 12/11/05"})
        QVERIFY2(labels.contains(QString::fromUtf8(expected)), expected);
    // The callsign example is found by object name and must end with "/P".
    const auto* activeurHint = fx.setup->findChild<QLabel*>(QStringLiteral("Exemple_Activeur"));
    QVERIFY(activeurHint && activeurHint->text().endsWith(QStringLiteral("/P")));
}

// Every setting is written before start, with one register line, so the start is expected to fill
// all nine fields, enable them and the button, and focus Activeur.
void tst_setup_window::start_with_remembered_settings() {
    Fixture fx(registerLine("DFCF 76054", "F1ABC/P", "Chateau", "Sassetot") + "\r\n");
    const QStringList keys = {settings::kIndicatif,   settings::kLogger,       settings::kNumActivite,
                              settings::kNomActivite, settings::kNumCanton,    settings::kNumCP,
                              settings::kCommune,     settings::kTypeActivite, settings::kDateActivite};
    for (int i = 0; i < keys.size(); ++i)
        settings::write(keys[i], kTyped[i]);
    fx.start();

    QCOMPARE(fx.texts(), kTyped);
    QVERIFY(fx.button(QStringLiteral("Saisie_des_QSO"))->isEnabled());
    for (const QString& name : kFieldNames)
        QVERIFY2(fx.field(name)->isEnabled(), qPrintable(name));
    QCOMPARE(fx.focused(), QStringLiteral("Activeur"));
    QCOMPARE(fx.setup->windowTitle(), revision::caption());
    // The start records the program directory and the revision, whose text carries a leading
    // blank.
    QCOMPARE(settings::read(settings::kCheminRepertoire), fx.env.dir());
    QCOMPARE(settings::read(settings::kRevision), QStringLiteral(" 1.3.1"));
    QCOMPARE(fx.list()->count(), 1);
    QCOMPARE(fx.list()->item(0)->text(), QStringLiteral("DFCF 76054"));
    QCOMPARE(fx.env.messages.count(), 0);
}

// No register and no settings: empty fields, Nom_Activite disabled, focus on Activeur.
void tst_setup_window::start_on_a_clean_account() {
    Fixture fx(QByteArray(), false);
    fx.start();
    QCOMPARE(fx.texts(), QStringList(9, QString()));
    QVERIFY(!fx.button(QStringLiteral("Saisie_des_QSO"))->isEnabled());
    QVERIFY(!fx.field(QStringLiteral("Nom_Activite"))->isEnabled());
    QVERIFY(fx.field(QStringLiteral("Activeur"))->isEnabled());
    QCOMPARE(fx.focused(), QStringLiteral("Activeur"));
    // The missing register does not stop the start: it is created empty.
    QCOMPARE(fx.list()->count(), 0);
    QVERIFY(fx.env.exists(progdir::kRegister));
    QCOMPARE(fx.env.messages.count(), 0);
}

void tst_setup_window::start_with_an_unreadable_register() {
    Fixture fx(QByteArray(), false);
    fx.env.writeFile(progdir::kRegister, "DFCF 76054   F1ABC/P    Nom\r\n");
    // Only the register's open fails, with EIO; the message reports it as "Erreur  57", with two
    // blanks.
    fileio::setFaultHook([](fileio::Step s, const QString& path) {
        return s == fileio::Step::Open && path.endsWith(progdir::kRegister) ? EIO : 0;
    });
    fx.start();
    fileio::setFaultHook({});
    // Said once, and the register is left as it is.
    QCOMPARE(fx.env.messages.count(), 1);
    QVERIFY(fx.env.messages.last().contains(QStringLiteral("ne peut pas être lu (Erreur  57)")));
    QCOMPARE(fx.list()->count(), 0);
    QCOMPARE(fx.env.readFile(progdir::kRegister), QByteArray("DFCF 76054   F1ABC/P    Nom\r\n"));
}

// One row per field and outcome. "message" empty means accepted; "next" is where focus must go,
// which on refusal is the same field; "enabledAfter" lists widgets disabled before the Enter and
// enabled after it.
void tst_setup_window::enter_flow_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("message"); // empty: accepted
    QTest::addColumn<QString>("next");
    QTest::addColumn<QStringList>("enabledAfter");

    const auto ok = [](const char* row, const char* name, const QString& value, const char* next,
                       QStringList enabled = {}) {
        QTest::newRow(row) << QString::fromUtf8(name) << value << QString() << QString::fromUtf8(next)
                           << enabled;
    };
    const auto refused = [](const char* row, const char* name, const QString& value, const QString& message) {
        QTest::newRow(row) << QString::fromUtf8(name) << value << message << QString::fromUtf8(name)
                           << QStringList();
    };
    const auto chars = [](int n) {
        return QString(n, QLatin1Char('X'));
    };

    ok("Activeur", "Activeur", QStringLiteral("F1ABC/P"), "Logger", {QStringLiteral("Logger")});
    // Trailing blanks are not kept in the register, leading ones take its columns.
    ok("Activeur trailing blanks not counted", "Activeur", QStringLiteral("F1ABCDEFGH  "), "Logger");
    refused("Activeur leading blanks counted", "Activeur", QStringLiteral("  F1ABCDEFG"),
            QStringLiteral("10 caracteres maxi"));
    ok("Activeur only blanks", "Activeur", QStringLiteral("   "), "Logger");
    refused("Activeur too long", "Activeur", chars(11), QStringLiteral("10 caracteres maxi"));
    refused("Activeur empty", "Activeur", QString(), QStringLiteral("Nom de l'activeur obligatoire"));
    refused("Activeur unencodable", "Activeur", QStringLiteral("SP9Ł"),
            text::unencodableMessage(QStringLiteral("SP9Ł"), QStringLiteral("Indicatif de l'activeur")));

    ok("Logger optional", "Logger", QString(), "Num_Activite", {QStringLiteral("Num_Activite")});
    refused("Logger too long", "Logger", chars(11), QStringLiteral("10 caracteres maxi"));

    ok("Num_Activite", "Num_Activite", QStringLiteral("DFCF 76054"), "Nom_Activite",
       {QStringLiteral("Nom_Activite")});
    refused("Num_Activite too long", "Num_Activite", chars(13), QStringLiteral("12 caracteres maxi"));
    refused("Num_Activite empty", "Num_Activite", QString(),
            QStringLiteral("Numero de l'activité obligatoire"));
    refused("Num_Activite slash", "Num_Activite", QStringLiteral("DFCF/76054"),
            activity::referenceProblem(QStringLiteral("/")));
    refused("Num_Activite parent folder", "Num_Activite", QStringLiteral(".."),
            activity::referenceProblem(QStringLiteral("..")));
    refused("Num_Activite only blanks", "Num_Activite", QStringLiteral("   "),
            activity::referenceProblem(QStringLiteral(" ")));

    // Accepting the name enables the button and four fields at once, but not Nom_Commune, which
    // the postal code's Enter enables.
    ok("Nom_Activite", "Nom_Activite", QStringLiteral("Château de Sassetot"), "Num_Canton",
       {QStringLiteral("Num_Canton"), QStringLiteral("Num_CP"), QStringLiteral("Type_Activite"),
        QStringLiteral("Date_Activite"), QStringLiteral("Saisie_des_QSO")});
    refused("Nom_Activite too long", "Nom_Activite", chars(31), QStringLiteral("30 caracteres maxi"));
    refused("Nom_Activite empty", "Nom_Activite", QString(), QStringLiteral("Nom de l'activité obligatoire"));
    refused("Nom_Activite unencodable", "Nom_Activite", QStringLiteral("Łódź"),
            text::unencodableMessage(QStringLiteral("Łódź"), QStringLiteral("Nom de l'Activité")));

    ok("Num_Canton optional", "Num_Canton", QString(), "Num_CP");
    refused("Num_Canton too long", "Num_Canton", chars(5), QStringLiteral("4 caracteres maxi"));

    ok("Num_CP", "Num_CP", QStringLiteral("76540"), "Nom_Commune", {QStringLiteral("Nom_Commune")});
    refused("Num_CP too long", "Num_CP", chars(6), QStringLiteral("5 caracteres maxi"));
    refused("Num_CP empty", "Num_CP", QString(), QStringLiteral("Numero du code postal obligatoire"));

    ok("Nom_Commune", "Nom_Commune", QStringLiteral("Sassetot le Mauconduit"), "Type_Activite");
    refused("Nom_Commune too long", "Nom_Commune", chars(27), QStringLiteral("26 caracteres maxi"));
    refused("Nom_Commune empty", "Nom_Commune", QString(), QStringLiteral("Nom de la commune obligatoire"));

    ok("Type_Activite fills its column", "Type_Activite", chars(12), "Date_Activite");
    refused("Type_Activite longer than its column", "Type_Activite", chars(13),
            QStringLiteral("12 caracteres maxi pour le type de l'activité"));
    refused("Type_Activite empty", "Type_Activite", QString(),
            QStringLiteral("Type de l'activité obligatoire"));

    ok("Date_Activite", "Date_Activite", QStringLiteral("12/11/05"), "Saisie_des_QSO");
    refused("Date_Activite too long", "Date_Activite", chars(9),
            QStringLiteral("8 caracteres pour la date JJ/MM/AA"));
    refused("Date_Activite empty", "Date_Activite", QString(),
            QStringLiteral("Date de l'activité obligatoire"));
}

void tst_setup_window::enter_flow() {
    QFETCH(QString, name);
    QFETCH(QString, value);
    QFETCH(QString, message);
    QFETCH(QString, next);
    QFETCH(QStringList, enabledAfter);
    Fixture fx;
    fx.start();
    // From a reset, with the fields before this one typed and left with Enter.
    fx.setup->RAZ_Setup();
    fx.field(QStringLiteral("Logger"))->setEnabled(false);
    fx.field(QStringLiteral("Num_Activite"))->setEnabled(false);
    const int position = kFieldNames.indexOf(name);
    // Every field before the one under test gets its kTyped value and an Enter, which must bring
    // focus here without any message.
    for (int i = 0; i < position; ++i) {
        fx.field(kFieldNames[i])->setText(kTyped[i]);
        fx.pressEnter(kFieldNames[i]);
    }
    QCOMPARE(fx.focused(), name);
    QCOMPARE(fx.env.messages.count(), 0);
    for (const QString& other : enabledAfter)
        QVERIFY2(!fx.setup->findChild<QWidget*>(other)->isEnabled(), qPrintable(other));
    QLineEdit* edit = fx.field(name);
    edit->setText(value);

    fx.pressEnter(name);

    QCOMPARE(fx.env.messages.texts(), message.isEmpty() ? QStringList() : QStringList{message});
    QCOMPARE(edit->text(), value);
    QCOMPARE(fx.focused(), next);
    // An accepted field goes back to the waiting colour and the next field takes the current one;
    // a refused field keeps the current colour.
    QCOMPARE(ui::background(edit), message.isEmpty() ? ui::kWaiting : ui::kCurrent);
    // fx.field looks only for line edits, so it is null when next is the Saisie_des_QSO button,
    // and that check is skipped.
    if (auto* nextEdit = fx.field(next); nextEdit && message.isEmpty())
        QCOMPARE(ui::background(nextEdit), ui::kCurrent);
    for (const QString& other : enabledAfter)
        QVERIFY2(fx.setup->findChild<QWidget*>(other)->isEnabled(), qPrintable(other));
}

// Callsign, logger, reference, canton, postal code and date are upper-cased as typed, but an
// accented letter stays as typed ("f1é" shows "F1é"); name, commune and type are kept exactly.
void tst_setup_window::upper_case_as_typed_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::newRow("callsign") << QStringLiteral("Activeur") << QStringLiteral("f1abc/p")
                              << QStringLiteral("F1ABC/P");
    QTest::newRow("accented letter stays")
        << QStringLiteral("Activeur") << QStringLiteral("f1é") << QStringLiteral("F1é");
    QTest::newRow("logger") << QStringLiteral("Logger") << QStringLiteral("f-12345")
                            << QStringLiteral("F-12345");
    QTest::newRow("reference") << QStringLiteral("Num_Activite") << QStringLiteral("dfcf 76054")
                               << QStringLiteral("DFCF 76054");
    QTest::newRow("canton") << QStringLiteral("Num_Canton") << QStringLiteral("2a01")
                            << QStringLiteral("2A01");
    QTest::newRow("postal code") << QStringLiteral("Num_CP") << QStringLiteral("ab") << QStringLiteral("AB");
    QTest::newRow("date") << QStringLiteral("Date_Activite") << QStringLiteral("ab/cd")
                          << QStringLiteral("AB/CD");
    QTest::newRow("name as typed") << QStringLiteral("Nom_Activite") << QStringLiteral("Chateau")
                                   << QStringLiteral("Chateau");
    QTest::newRow("commune as typed")
        << QStringLiteral("Nom_Commune") << QStringLiteral("rouen") << QStringLiteral("rouen");
    QTest::newRow("type as typed") << QStringLiteral("Type_Activite") << QStringLiteral("activation")
                                   << QStringLiteral("activation");
}

void tst_setup_window::upper_case_as_typed() {
    QFETCH(QString, name);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    Fixture fx;
    fx.start();
    QLineEdit* edit = fx.field(name);
    // The field may be disabled after start, and key events need it enabled and focused.
    edit->setEnabled(true);
    edit->setFocus();
    typeText(edit, typed);
    QCOMPARE(edit->text(), shown);
}

// The whole description typed from the keyboard, Enter after each field, then
// Enter on the focused button.
void tst_setup_window::keyboard_only_activation() {
    Fixture fx;
    fx.start();
    // Logger is left empty: Enter on an empty Logger is accepted and moves on.
    const QStringList typed = {QStringLiteral("f1abc/p"),    QString(),
                               QStringLiteral("dfcf 76054"), QStringLiteral("Abbaye"),
                               QStringLiteral("7625"),       QStringLiteral("76540"),
                               QStringLiteral("Rouen"),      QStringLiteral("Activation"),
                               QStringLiteral("12/11/05")};
    for (int i = 0; i < typed.size(); ++i) {
        QCOMPARE(fx.focused(), kFieldNames[i]);
        QWidget* target = fx.setup->focusWidget();
        typeText(target, typed[i]);
        QTest::keyClick(target, Qt::Key_Return);
    }
    QCOMPARE(fx.focused(), QStringLiteral("Saisie_des_QSO"));
    // Set before the Return, so the new-reference question that follows is answered yes.
    fx.env.messages.answerYes();
    QTest::keyClick(fx.setup->focusWidget(), Qt::Key_Return);

    // Message 0 is the register question, message 1 the new-activation notice; the register line
    // holds the upper-cased callsign and reference.
    QCOMPARE(fx.env.messages.texts().value(1), kNouvelle);
    QCOMPARE(fx.env.readFile(progdir::kRegister),
             registerLine("DFCF 76054", "F1ABC/P", "Abbaye", "Rouen") + "\r\n");
    QVERIFY(fx.env.exists(QStringLiteral("DFCF 76054.txt")));
    QVERIFY(fx.setup->mainWindow());
}

// Indices into kTyped of the three fields the confirmation requires.
void tst_setup_window::confirmation_needs_three_fields_data() {
    QTest::addColumn<int>("emptied");
    QTest::newRow("Activeur") << 0;
    QTest::newRow("Num_Activite") << 2;
    QTest::newRow("Nom_Activite") << 3;
}

// The refusal comes before anything is written: no setting, an empty register, no log and no main
// window.
void tst_setup_window::confirmation_needs_three_fields() {
    QFETCH(int, emptied);
    Fixture fx;
    fx.start();
    QStringList values = kTyped;
    values[emptied].clear();
    fx.fill(values);
    fx.confirm();
    QCOMPARE(fx.env.messages.texts(), QStringList{kTroisChamps});
    QCOMPARE(fx.storedSettings(), kNoSettings);
    QCOMPARE(fx.env.readFile(progdir::kRegister), QByteArray());
    QVERIFY(!fx.env.exists(QStringLiteral("DFCF 76054.txt")));
    QVERIFY(!fx.setup->mainWindow());
}

// The existing line stays first and the new line is appended after it, each ending in CRLF; the
// question quotes the decoded new line.
void tst_setup_window::confirming_a_new_reference() {
    const QByteArray other = registerLine("DFCF 27001", "F5XYZ", "Moulin", "Evreux");
    Fixture fx(other + "\r\n");
    fx.start();
    fx.fill(kTyped);
    fx.env.messages.answerYes();
    fx.confirm();

    const QByteArray line = registerLine("DFCF 76054", "F1ABC/P", "Château de Sassetot", "Sassetot");
    QCOMPARE(fx.env.messages.texts().mid(0, 2), (QStringList{QStringLiteral("Enregistrer l'activité ") +
                                                                 text::decode(line) + QStringLiteral(" ?"),
                                                             kNouvelle}));
    QCOMPARE(fx.env.readFile(progdir::kRegister), other + "\r\n" + line + "\r\n");
    QVERIFY(fx.env.exists(QStringLiteral("DFCF 76054.txt")));
    // A new activation gets an empty log file.
    QCOMPARE(fx.env.readFile(QStringLiteral("DFCF 76054.txt")), QByteArray());
    QCOMPARE(fx.storedSettings(), kTyped);
    QCOMPARE(fx.texts(), kTyped);
    QCOMPARE(fx.list()->count(), 2);
    QVERIFY(fx.setup->mainWindow());
    QVERIFY(fx.setup->mainWindow()->isVisible());
}

// Answered no, only the question is shown; all fields but Logger are emptied and focus returns to
// Activeur, with nothing written to the register or log.
void tst_setup_window::declining_a_new_reference() {
    Fixture fx;
    fx.start();
    fx.fill(kTyped);
    fx.env.messages.answerNo();
    fx.confirm();

    QCOMPARE(fx.env.messages.count(), 1);
    QStringList emptied(9, QString());
    emptied[1] = kTyped[1];
    QCOMPARE(fx.texts(), emptied);
    QCOMPARE(fx.focused(), QStringLiteral("Activeur"));
    QCOMPARE(fx.env.readFile(progdir::kRegister), QByteArray());
    QVERIFY(!fx.env.exists(QStringLiteral("DFCF 76054.txt")));
    QVERIFY(!fx.setup->mainWindow());
    // The settings were written before the question.
    QCOMPARE(fx.storedSettings(), kTyped);
}

// The stored line has the same reference, callsign and name but another commune, type and date;
// changing the name is what makes the confirmation append instead of replacing in place.
void tst_setup_window::confirming_a_registered_reference_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("appended");
    QTest::newRow("same first 60 columns: replaced in place")
        << QStringLiteral("Château de Sassetot") << false;
    QTest::newRow("changed name: appended") << QStringLiteral("Abbaye") << true;
}

void tst_setup_window::confirming_a_registered_reference() {
    QFETCH(QString, name);
    QFETCH(bool, appended);
    const QByteArray stored =
        registerLine("DFCF 76054", "F1ABC/P", "Château de Sassetot", "Yport", "Ancien", "01/01/05");
    const QByteArray other = registerLine("DFCF 27001", "F5XYZ", "Moulin", "Evreux");
    Fixture fx(stored + "\r\n" + other + "\r\n");
    // An existing log marks the activation as in progress, so no question is asked and the log
    // must stay as it was.
    const QByteArray log = "a QSO line\r\n";
    fx.env.writeFile(QStringLiteral("DFCF 76054.txt"), log);
    fx.start();
    QStringList typed = kTyped;
    typed[3] = name;
    fx.fill(typed);
    fx.confirm();

    QCOMPARE(fx.env.messages.texts().value(0), kEnCours);
    QCOMPARE(fx.env.messages.unansweredQuestions(), 0);
    QCOMPARE(fx.env.readFile(QStringLiteral("DFCF 76054.txt")), log);
    const QByteArray line = registerLine("DFCF 76054", "F1ABC/P", name.toUtf8().constData(), "Sassetot");
    const QByteArray expected =
        appended ? stored + "\r\n" + other + "\r\n" + line + "\r\n" : line + "\r\n" + other + "\r\n";
    QCOMPARE(fx.env.readFile(progdir::kRegister), expected);
    // The fields show what was typed, not what the lookup loaded from the register.
    QCOMPARE(fx.texts(), typed);
    QVERIFY(fx.setup->mainWindow());
}

void tst_setup_window::confirming_again_shows_the_same_main_window() {
    Fixture fx;
    // The log file exists before start, so both confirmations report an activation in progress.
    fx.env.writeFile(QStringLiteral("DFCF 76054.txt"), QByteArray());
    fx.start();
    fx.fill(kTyped);
    fx.env.messages.answerYes();
    fx.confirm();
    Saisie_QSO* first = fx.setup->mainWindow();
    QVERIFY(first);
    // Hidden, then confirmed again: the same window is shown, not a second one made.
    first->hide();
    fx.confirm();
    QCOMPARE(fx.setup->mainWindow(), first);
    QVERIFY(first->isVisible());
    QCOMPARE(fx.env.messages.texts().count(kEnCours), 2);
}

void tst_setup_window::confirmation_refuses_what_the_files_cannot_hold_data() {
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("message");
    // Builds the confirmation's length refusal: label, " : ", the limit, and the register wording.
    const auto tooLong = [](const char* field, int limit) {
        return QString::fromUtf8(field) + QStringLiteral(" : ") + QString::number(limit) +
               QStringLiteral(" caracteres maxi dans le registre des activités");
    };
    const auto x = [](int n) {
        return QString(n, QLatin1Char('X'));
    };
    QTest::newRow("reference with a slash")
        << 2 << QStringLiteral("DFCF/76054") << activity::referenceProblem(QStringLiteral("/"));
    QTest::newRow("reference of dots")
        << 2 << QStringLiteral("..") << activity::referenceProblem(QStringLiteral(".."));
    QTest::newRow("reference with a colon")
        << 2 << QStringLiteral("C:76054") << activity::referenceProblem(QStringLiteral(":"));
    // At confirmation a reference of blanks is reported with an empty text, unlike the Enter row
    // that reports a single blank.
    QTest::newRow("reference of blanks")
        << 2 << QStringLiteral("   ") << activity::referenceProblem(QString());
    QTest::newRow("type longer than its column") << 7 << x(35) << tooLong("Type de l'Activité", 12);
    QTest::newRow("callsign") << 0 << x(11) << tooLong("Indicatif de l'activeur", 10);
    QTest::newRow("reference") << 2 << x(13) << tooLong("N° de l'Activité", 12);
    // At confirmation the name and commune may take 35 characters, more than their Enter limits of
    // 30 and 26.
    QTest::newRow("name") << 3 << x(36) << tooLong("Nom de l'Activité", 35);
    QTest::newRow("canton") << 4 << x(5) << tooLong("N° du Canton", 4);
    QTest::newRow("postal code") << 5 << x(6) << tooLong("N° du Code Postal", 5);
    QTest::newRow("commune") << 6 << x(36) << tooLong("Nom de la Commune", 35);
    QTest::newRow("date") << 8 << x(9) << tooLong("Date de l'Activité", 8);
    QTest::newRow("unencodable commune")
        << 6 << QStringLiteral("Łódź")
        << text::unencodableMessage(QStringLiteral("Łódź"), QStringLiteral("Nom de la Commune"));
    QTest::newRow("unencodable logger")
        << 1 << QStringLiteral("SP9Ł")
        << text::unencodableMessage(QStringLiteral("SP9Ł"), QStringLiteral("Logger (euse)"));
    // A pasted line end would split the register line in two.
    QTest::newRow("pasted line end in the name")
        << 3 << QStringLiteral("Chateau\nde Sassetot")
        << text::unencodableMessage(QStringLiteral("\n"), QStringLiteral("Nom de l'Activité"));
    QTest::newRow("reference naming the scratch file")
        << 2 << QStringLiteral("TEMPORAIRE") << activity::referenceProblem(QStringLiteral("TEMPORAIRE"));
}

void tst_setup_window::confirmation_refuses_what_the_files_cannot_hold() {
    QFETCH(int, index);
    QFETCH(QString, value);
    QFETCH(QString, message);
    Fixture fx;
    fx.start();
    QStringList typed = kTyped;
    typed[index] = value;
    fx.fill(typed);
    fx.env.messages.answerYes();
    fx.confirm();

    // A refusal shows only its own message, keeps the fields as typed, stores no setting, and
    // leaves the register as the only .txt file in the directory.
    QCOMPARE(fx.env.messages.texts(), QStringList{message});
    QCOMPARE(fx.texts(), typed);
    QCOMPARE(fx.storedSettings(), kNoSettings);
    QCOMPARE(fx.env.readFile(progdir::kRegister), QByteArray());
    QCOMPARE(QDir(fx.env.dir()).entryList({QStringLiteral("*.txt")}, QDir::Files),
             QStringList{progdir::kRegister});
    QVERIFY(!fx.setup->mainWindow());
}

// A no-break space (AltGr + space) looks like a blank in a file name: it is
// trimmed as one, on Enter as at the confirmation.
void tst_setup_window::confirmation_trims_the_reference_data() {
    QTest::addColumn<QString>("typedReference");
    QTest::newRow("blank after") << QStringLiteral("DFCF 76054 ");
    QTest::newRow("no-break space after") << QStringLiteral("DFCF 76054\u00A0");
    QTest::newRow("no-break space before") << QStringLiteral("\u00A0DFCF 76054");
    QTest::newRow("both, many") << QStringLiteral(" \u00A0DFCF 76054\u00A0\u00A0 ");
}

// The reference is typed with blanks or no-break spaces around it, while the register already
// holds it and its log exists.
void tst_setup_window::confirmation_trims_the_reference() {
    QFETCH(QString, typedReference);
    const QByteArray stored = registerLine("DFCF 76054", "F1ABC/P", "Château de Sassetot", "Sassetot");
    Fixture fx(stored + "\r\n");
    fx.env.writeFile(QStringLiteral("DFCF 76054.txt"), "a QSO line\r\n");
    fx.start();
    QStringList typed = kTyped;
    typed[2] = typedReference;
    fx.fill(typed);
    fx.pressEnter(QStringLiteral("Num_Activite"));
    QCOMPARE(fx.env.messages.texts(), QStringList());
    QCOMPARE(fx.focused(), QStringLiteral("Nom_Activite"));
    fx.confirm();
    // The registered activation and its log are found, not a new one started.
    QCOMPARE(fx.env.messages.texts().value(0), kEnCours);
    // The field and the stored setting hold the trimmed reference, and no second log file appears.
    QCOMPARE(fx.field(QStringLiteral("Num_Activite"))->text(), QStringLiteral("DFCF 76054"));
    QCOMPARE(settings::read(settings::kNumActivite), QStringLiteral("DFCF 76054"));
    QCOMPARE(QDir(fx.env.dir()).entryList({QStringLiteral("*.txt")}, QDir::Files),
             (QStringList{QStringLiteral("DFCF 76054.txt"), progdir::kRegister}));
    QCOMPARE(fx.env.readFile(progdir::kRegister), stored + "\r\n");
}

// Enter and the confirmation count a length the same way: trailing blanks are
// not kept (the reference loses its blanks at both ends), leading blanks take
// columns of the register.
void tst_setup_window::length_counted_alike_on_enter_and_confirmation_data() {
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("callsign, trailing blanks") << 0 << QStringLiteral("F1ABCDEFGH   ") << true;
    QTest::newRow("callsign, leading blanks") << 0 << QStringLiteral("  F1ABCDEFG") << false;
    QTest::newRow("reference, blanks around") << 2 << QStringLiteral("  DFCF 7605412  ") << true;
    QTest::newRow("reference, no-break spaces around")
        << 2 << QStringLiteral("\u00A0DFCF 7605412\u00A0\u00A0") << true;
    QTest::newRow("reference, 13 characters") << 2 << QStringLiteral("DFCF 76054123") << false;
    QTest::newRow("canton, leading blank") << 4 << QStringLiteral(" 7625") << false;
    QTest::newRow("canton, trailing blanks") << 4 << QStringLiteral("7625  ") << true;
}

void tst_setup_window::length_counted_alike_on_enter_and_confirmation() {
    QFETCH(int, index);
    QFETCH(QString, value);
    QFETCH(bool, accepted);
    QStringList typed = kTyped;
    typed[index] = value;
    {
        Fixture fx;
        fx.start();
        fx.fill(typed);
        fx.pressEnter(kFieldNames[index]);
        QCOMPARE(fx.env.messages.texts().isEmpty(), accepted);
    }
    Fixture fx;
    fx.start();
    fx.fill(typed);
    fx.env.messages.answerYes();
    fx.confirm();
    // At confirmation acceptance shows as a line written to the register.
    QCOMPARE(!fx.env.readFile(progdir::kRegister).isEmpty(), accepted);
}

// A date that cannot exist is refused on Enter and at the confirmation.
void tst_setup_window::impossible_activation_date_data() {
    QTest::addColumn<QString>("date");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("31 February") << QStringLiteral("31/02/06") << false;
    QTest::newRow("99/99/99") << QStringLiteral("99/99/99") << false;
    QTest::newRow("no slashes") << QStringLiteral("12110512") << false;
    QTest::newRow("a date") << QStringLiteral("12/11/05") << true;
}

void tst_setup_window::impossible_activation_date() {
    QFETCH(QString, date);
    QFETCH(bool, accepted);
    const QString refusal =
        QStringLiteral("Attention la date de l'activité doit etre une date du calendrier au format jj/mm/aa");
    QStringList typed = kTyped;
    typed[8] = date;
    Fixture fx;
    fx.start();
    fx.fill(typed);
    fx.pressEnter(QStringLiteral("Date_Activite"));
    // Refused on Enter, the date message is the only one shown; an accepted date shows none.
    QCOMPARE(fx.env.messages.texts(), accepted ? QStringList() : QStringList{refusal});
    fx.env.messages.clear();
    fx.env.messages.answerYes();
    fx.confirm();
    // At confirmation the date refusal comes first, and nothing is written.
    QCOMPARE(fx.env.messages.texts().value(0) == refusal, !accepted);
    QCOMPARE(fx.env.readFile(progdir::kRegister).isEmpty(), !accepted);
}

// A register line written by an older program with a type longer than its
// column: its date column holds no date. Picking it says so and loads none of
// its cut values; confirming never rewrites it.
void tst_setup_window::damaged_register_line_is_kept() {
    QByteArray damaged =
        registerLine("DFCF 76054", "F1ABC/P", "Chateau", "Sassetot", "Activation", "01/01/05");
    // firstColumn is 1-based, so minus 1 gives the index and plus 12 the end of the type's
    // 12-character column; inserting ten characters there shifts the date and every later column
    // by 10.
    damaged.insert(activity::firstColumn(activity::Type) - 1 + 12, "ESTIVALE  ");
    const QByteArray other = registerLine("DFCF 27001", "F5XYZ", "Moulin", "Evreux");
    Fixture fx(damaged + "\r\n" + other + "\r\n");
    fx.start();
    fx.fill(kTyped);
    fx.list()->setListIndex(0);
    const QString told =
        QStringLiteral("La ligne de l'activité DFCF 76054 dans le registre Liste_Activite.txt "
                       "est endommagée : la date n'est pas à sa place, ses colonnes sont "
                       "décalées. Elle est gardée telle quelle et ses valeurs ne sont pas "
                       "reprises.");
    // Picking the damaged line says so once and loads none of its values, so the typed fields
    // stay.
    QCOMPARE(fx.env.messages.texts(), QStringList{told});
    QCOMPARE(fx.texts(), kTyped);

    fx.env.messages.clear();
    fx.env.messages.answerYes();
    fx.confirm();
    const QByteArray line = registerLine("DFCF 76054", "F1ABC/P", "Château de Sassetot", "Sassetot");
    QCOMPARE(fx.env.messages.texts().value(0), told);
    // The confirmation repeats the message, and the new line is appended after both old ones while
    // the damaged line stays byte for byte.
    QCOMPARE(fx.env.readFile(progdir::kRegister), damaged + "\r\n" + other + "\r\n" + line + "\r\n");
}

// Enter gives the next field the focus with its remembered value selected:
// typing replaces it.
void tst_setup_window::next_field_selected_on_enter() {
    Fixture fx;
    fx.start();
    fx.fill(kTyped);
    fx.pressEnter(QStringLiteral("Activeur"));
    QCOMPARE(fx.focused(), QStringLiteral("Logger"));
    // The whole remembered Logger text is selected, so typing replaces it and is upper-cased.
    QCOMPARE(fx.field(QStringLiteral("Logger"))->selectedText(), kTyped[1]);
    typeText(fx.field(QStringLiteral("Logger")), QStringLiteral("f4xyz"));
    QCOMPARE(fx.field(QStringLiteral("Logger"))->text(), QStringLiteral("F4XYZ"));
}

// A register that cannot be read is said once at the confirmation too.
void tst_setup_window::unreadable_register_said_once_at_confirmation() {
    Fixture fx;
    fx.start();
    fx.fill(kTyped);
    // Set after start, so only the confirmation's read of the register fails.
    fileio::setFaultHook([](fileio::Step s, const QString& path) {
        return s == fileio::Step::Open && path.endsWith(progdir::kRegister) ? EIO : 0;
    });
    fx.env.messages.answerYes();
    fx.confirm();
    fileio::setFaultHook({});
    int aboutRegister = 0;
    // Any message that names the register file is counted; exactly one is allowed.
    for (const QString& t : fx.env.messages.texts())
        aboutRegister += t.contains(progdir::kRegister) ? 1 : 0;
    QCOMPARE(aboutRegister, 1);
}

void tst_setup_window::accented_text_is_kept() {
    Fixture fx;
    fx.start();
    QStringList typed = kTyped;
    typed[6] = QStringLiteral("Écrainville");
    typed[7] = QStringLiteral("Église");
    fx.fill(typed);
    fx.env.messages.answerYes();
    fx.confirm();
    const QByteArray content = fx.env.readFile(progdir::kRegister);
    // One register line of 129 bytes plus CRLF; cp1252 takes one byte per accented letter, so the
    // type starts at byte 71, the commune at 93 and the name at 24, each as many bytes as
    // characters.
    QCOMPARE(content.size(), 129 + 2);
    QCOMPARE(content.mid(71, 6), cp1252("Église"));
    QCOMPARE(content.mid(93, 11), cp1252("Écrainville"));
    QCOMPARE(content.mid(24, 19), cp1252("Château de Sassetot"));
    // The stored setting keeps the text, not its cp1252 bytes.
    QCOMPARE(settings::read(settings::kCommune), QStringLiteral("Écrainville"));
}

void tst_setup_window::failed_register_rewrite_is_reported() {
    const QByteArray before = registerLine("DFCF 27001", "F5XYZ", "Moulin", "Evreux") + "\r\n";
    Fixture fx(before);
    fx.start();
    fx.fill(kTyped);
    const QString registerPath = activity::path();
    // Only renaming onto the register path fails, with ENOSPC, which must be reported as a full
    // disk.
    fileio::setFaultHook([registerPath](fileio::Step s, const QString& path) {
        return s == fileio::Step::Rename && path == registerPath ? ENOSPC : 0;
    });
    fx.env.messages.answerYes();
    fx.confirm();
    fileio::setFaultHook({});

    const QStringList texts = fx.env.messages.texts();
    QCOMPARE(texts.value(1), fileio::failureMessage(fileio::DiskFull, progdir::kRegister));
    QCOMPARE(fx.env.readFile(progdir::kRegister), before);
    // The rewrite goes by way of progdir::kScratch, which must not be left behind when the rename
    // fails.
    QVERIFY(!fx.env.exists(progdir::kScratch));
    // The rest of the confirmation goes on: the log is ready and the main window open.
    QCOMPARE(texts.value(2), kNouvelle);
    QVERIFY(fx.setup->mainWindow());
}

void tst_setup_window::log_file_that_cannot_be_created() {
    Fixture fx;
    fx.start();
    fx.fill(kTyped);
    const QString logPath = progdir::logFile(QStringLiteral("DFCF 76054"));
    // Only opening this log path fails, with EROFS, reported as permission denied.
    fileio::setFaultHook([logPath](fileio::Step s, const QString& path) {
        return s == fileio::Step::Open && path == logPath ? EROFS : 0;
    });
    fx.env.messages.answerYes();
    fx.confirm();
    fileio::setFaultHook({});

    const QStringList texts = fx.env.messages.texts();
    // The question, then the failure, and nothing after it: no log and no main window.
    QCOMPARE(texts.size(), 2);
    QCOMPARE(texts.value(1),
             fileio::failureMessage(fileio::PermissionDenied, QStringLiteral("DFCF 76054.txt")));
    QVERIFY(!fx.env.exists(QStringLiteral("DFCF 76054.txt")));
    QVERIFY(!fx.setup->mainWindow());
}

void tst_setup_window::picking_from_the_list_data() {
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<int>("row");
    QTest::addColumn<QStringList>("shown");
    const QByteArray first =
        registerLine("DFCF 76054", "F1ABC/P", "Chateau", "Sassetot", "Chateau", "01/01/05");
    // first and second share a reference; picking either row shows the second's values, the later
    // line in the file.
    const QByteArray second = registerLine("DFCF 76054", "F6ZZZ", "Abbaye", "Yport", "Abbaye", "02/02/06");
    const QByteArray other = registerLine("DFCF 27001", "F5XYZ", "Moulin", "Evreux");
    const QStringList secondShown = {
        QStringLiteral("F6ZZZ"),  QStringLiteral("keep"),   QStringLiteral("DFCF 76054"),
        QStringLiteral("Abbaye"), QStringLiteral("7625"),   QStringLiteral("76540"),
        QStringLiteral("Yport"),  QStringLiteral("Abbaye"), QStringLiteral("02/02/06")};
    const QByteArray content = first + "\r\n" + other + "\r\n" + second + "\r\n";
    QTest::newRow("first of two lines") << content << 0 << secondShown;
    QTest::newRow("second of two lines") << content << 2 << secondShown;
    // first.left(93) cuts the line just before the commune's column, so picking it empties the
    // commune that held "old".
    QTest::newRow("93-character line empties the commune") << other + "\r\n" + first.left(93) + "\r\n"
                                                           << 1
                                                           << QStringList{QStringLiteral("F1ABC/P"),
                                                                          QStringLiteral("keep"),
                                                                          QStringLiteral("DFCF 76054"),
                                                                          QStringLiteral("Chateau"),
                                                                          QStringLiteral("7625"),
                                                                          QStringLiteral("76540"),
                                                                          QString(),
                                                                          QStringLiteral("Chateau"),
                                                                          QStringLiteral("01/01/05")};
}

void tst_setup_window::picking_from_the_list() {
    QFETCH(QByteArray, content);
    QFETCH(int, row);
    QFETCH(QStringList, shown);
    Fixture fx(content);
    fx.start();
    // After the reset, Logger and the commune get marker texts that show which fields a pick
    // overwrites.
    fx.setup->RAZ_Setup();
    fx.field(QStringLiteral("Logger"))->setText(QStringLiteral("keep"));
    fx.field(QStringLiteral("Nom_Commune"))->setText(QStringLiteral("old"));
    // One list row per register line, in file order.
    QCOMPARE(fx.list()->count(), int(fileio::splitLines(content).size()));

    fx.list()->setListIndex(row);

    QCOMPARE(fx.texts(), shown);
    // A pick moves focus to the confirmation button, enables it, and enables the fields it filled.
    QCOMPARE(fx.focused(), QStringLiteral("Saisie_des_QSO"));
    QVERIFY(fx.button(QStringLiteral("Saisie_des_QSO"))->isEnabled());
    for (const char* name :
         {"Activeur", "Nom_Activite", "Num_Canton", "Num_CP", "Type_Activite", "Date_Activite"})
        QVERIFY2(fx.field(QString::fromUtf8(name))->isEnabled(), name);
    QCOMPARE(fx.env.messages.count(), 0);
}

void tst_setup_window::delete_without_selection() {
    const QByteArray content = registerLine("DFCF 76054", "F1ABC/P", "Chateau", "Sassetot") + "\r\n";
    Fixture fx(content);
    fx.start();
    fx.fill(kTyped);
    // Filled fields with no row picked: only the hint, and neither register nor fields change.
    QTest::mouseClick(fx.button(QStringLiteral("Supprimer")), Qt::LeftButton);
    QCOMPARE(fx.env.messages.texts(), QStringList{kCliquez});
    QCOMPARE(fx.env.readFile(progdir::kRegister), content);
    QCOMPARE(fx.texts(), kTyped);
}

void tst_setup_window::delete_answered_yes_removes_every_line() {
    const QByteArray a1 = registerLine("DFCF 76054", "F1ABC/P", "Chateau", "Sassetot");
    const QByteArray a2 = registerLine("DFCF 76054", "F1ABC/P", "Abbaye", "Yport");
    const QByteArray b = registerLine("DFCF 27001", "F5XYZ", "Moulin", "Evreux");
    Fixture fx(a1 + "\r\n" + b + "\r\n" + a2 + "\r\n");
    fx.env.writeFile(QStringLiteral("DFCF 76054.txt"), "a QSO line\r\n");
    fx.start();
    // Row 0 is a1; answered yes, every line with its reference goes, a2 included, and only b
    // stays.
    fx.list()->setListIndex(0);
    fx.env.messages.answerYes();
    QTest::mouseClick(fx.button(QStringLiteral("Supprimer")), Qt::LeftButton);

    QCOMPARE(fx.env.messages.texts(),
             QStringList{QStringLiteral("Voulez vous effacer l'activité DFCF 76054 ?")});
    QCOMPARE(fx.env.readFile(progdir::kRegister), b + "\r\n");
    QCOMPARE(fx.list()->count(), 1);
    // The reference field is emptied and focus returns to Activeur.
    QCOMPARE(fx.field(QStringLiteral("Num_Activite"))->text(), QString());
    QCOMPARE(fx.focused(), QStringLiteral("Activeur"));
    // The activation's log is not the register's to delete.
    QCOMPARE(fx.env.readFile(QStringLiteral("DFCF 76054.txt")), QByteArray("a QSO line\r\n"));
}

void tst_setup_window::delete_answered_no_keeps_the_file() {
    const QByteArray content = registerLine("DFCF 76054", "F1ABC/P", "Chateau", "Sassetot") + "\r\n" +
                               registerLine("DFCF 27001", "F5XYZ", "Moulin", "Evreux") + "\r\n";
    Fixture fx(content);
    fx.start();
    // Row 1 is the DFCF 27001 line, and the question names that reference.
    fx.list()->setListIndex(1);
    // Typed after the pick, so the check below shows the Logger survives the emptying.
    fx.field(QStringLiteral("Logger"))->setText(QStringLiteral("F-12345"));
    fx.env.messages.answerNo();
    QTest::mouseClick(fx.button(QStringLiteral("Supprimer")), Qt::LeftButton);

    QCOMPARE(fx.env.messages.texts(),
             QStringList{QStringLiteral("Voulez vous effacer l'activité DFCF 27001 ?")});
    QCOMPARE(fx.env.readFile(progdir::kRegister), content);
    QStringList emptied(9, QString());
    emptied[1] = QStringLiteral("F-12345");
    // Answered no, the register stays, but all fields except Logger are emptied and no row stays
    // picked.
    QCOMPARE(fx.texts(), emptied);
    QCOMPARE(fx.list()->count(), 2);
    QCOMPARE(fx.list()->listIndex(), -1);
}

void tst_setup_window::raz_resets_the_fields() {
    Fixture fx;
    fx.start();
    fx.fill(kTyped);
    // Every field is given the current colour and the button is enabled first, so the reset has
    // states to undo.
    for (const QString& name : kFieldNames)
        ui::setBackground(fx.field(name), ui::kCurrent);
    fx.button(QStringLiteral("Saisie_des_QSO"))->setEnabled(true);
    QTest::mouseClick(fx.button(QStringLiteral("RAZ")), Qt::LeftButton);

    QStringList emptied(9, QString());
    emptied[1] = kTyped[1];
    QCOMPARE(fx.texts(), emptied);
    for (const char* name :
         {"Nom_Activite", "Num_Canton", "Num_CP", "Nom_Commune", "Type_Activite", "Date_Activite"})
        QVERIFY2(!fx.field(QString::fromUtf8(name))->isEnabled(), name);
    // Nom_Activite is not in this list: only its disabled state is checked above.
    for (const char* name : {"Num_Canton", "Num_CP", "Nom_Commune", "Type_Activite", "Date_Activite"})
        QCOMPARE(ui::background(fx.field(QString::fromUtf8(name))), ui::kWaiting);
    QVERIFY(!fx.button(QStringLiteral("Saisie_des_QSO"))->isEnabled());
    QVERIFY(fx.field(QStringLiteral("Activeur"))->isEnabled());
    QCOMPARE(ui::background(fx.field(QStringLiteral("Activeur"))), ui::kCurrent);
    QCOMPARE(fx.focused(), QStringLiteral("Activeur"));
    QCOMPARE(fx.env.messages.count(), 0);
}

void tst_setup_window::closing_setup_ends_the_program() {
    Fixture fx;
    fx.env.writeFile(QStringLiteral("DFCF 76054.txt"), QByteArray());
    fx.start();
    fx.fill(kTyped);
    fx.env.messages.answerYes();
    fx.confirm();
    QVERIFY(fx.setup->mainWindow() && fx.setup->mainWindow()->isVisible());
    // Closing Setup also leaves no visible main window, whether it is hidden or gone.
    fx.setup->close();
    QVERIFY(!fx.setup->isVisible());
    QVERIFY(!fx.setup->mainWindow() || !fx.setup->mainWindow()->isVisible());
}

QTEST_MAIN(tst_setup_window)
#include "tst_setup_window.moc"
