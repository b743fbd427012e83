// The main window as it opens: list, tally, headings, stored band and mode,
// menus and captions, the clock and the mode switches.

#include "SaisieFixture.h"

#include "setup/Revision.h"
#include "setup/Settings.h"

#include <QFontInfo>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>

using fixture::qsoLine;
using fixture::Saisie;

class tst_saisie_load : public QObject {
    Q_OBJECT
private slots:
    // Each of these slots is run by QtTest in turn, and a slot whose name ends in _data feeds rows
    // to the slot of the same name without that suffix, which reads them back with QFETCH.
    void empty_log();
    void twelve_qso_log();
    void tally_of_the_current_band_and_mode();
    void hand_edited_log_loads();
    void grid_cells();
    void headings_data();
    void headings();
    void stored_mode_and_band_data();
    void stored_mode_and_band();
    void stored_retype_mode();
    void captions_data();
    void captions();
    void tooltips();
    void menu_tree();
    void menu_messages_data();
    void menu_messages();
    void exports_from_the_menu();
    void export_heading_shown_before_its_message_data();
    void export_heading_shown_before_its_message();
    void second_open_follows_setup();
    void quitter_closes_the_window();
    void clock_before_the_first_tick();
    void clock_in_utc_and_local_time();
    void clock_starts_in_utc();
    void deferred_entry_switch();
    void retype_switch_is_stored();
};

void tst_saisie_load::empty_log() {
    // The fixture is built with no QSO lines, so every count below starts from zero.
    Saisie s;
    QVERIFY(s.open());
    QCOMPARE(s.list()->count(), 0);
    QCOMPARE(s.list()->currentRow(), -1);
    QVERIFY(s.window->ligneListe().isEmpty());
    // The next QSO number is the line count plus one, so an empty log offers 1.
    QCOMPARE(s.text("Num_Q"), QStringLiteral("1"));
    QVERIFY(s.edit("Num_Q")->isEnabled());
    QCOMPARE(s.text("Tot_Depa"), QStringLiteral("0"));
    // All 98 grid cells, Dpt(0) to Dpt(97), keep the system background because nothing has been
    // worked yet.
    for (int i = 0; i < 98; ++i)
        QCOMPARE(ui::background(s.edit(qPrintable(QStringLiteral("Dpt(%1)").arg(i)))),
                 ui::systemBackground());
    QCOMPARE(s.window->nbCarte(), 0);
    // On opening, only the callsign field is live: it has the focus and the current colour, while
    // the fields after it stay disabled in the waiting colour.
    QVERIFY(s.hasFocus("Indi_Q"));
    QCOMPARE(s.colour("Indi_Q"), ui::kCurrent);
    for (const char* name : {"Dpt_Q", "Prenom_Q", "QRKR_Q", "QRKE_Q", "Observation_Q"}) {
        QVERIFY2(!s.edit(name)->isEnabled(), name);
        QCOMPARE(s.colour(name), ui::kWaiting);
    }
    QVERIFY(!s.button("Valide_Q")->isEnabled());
    QVERIFY(!s.button("Recupere")->isEnabled());
    QVERIFY(s.button("Edite_QSO")->isEnabled());
    // The date and time fields and their labels are hidden while deferred entry is off, which is
    // the starting state (see deferred_entry_switch).
    for (const char* name : {"Date_Q", "Heure_Q", "Label6", "Label10"})
        QVERIFY2(!s.find<QWidget>(name)->isVisible(), name);
    QCOMPARE(s.window->windowTitle(), revision::caption());
    // Each word over its column (see tst_logfile::header_words_over_their_columns).
    QCOMPARE(s.label("Entete")->text(),
             QStringLiteral("  N°  Date      Heure  Indicatif     Dpt Prenom       RST R   E   Mode  Bande   "
                            "Observations"));
    QVERIFY(!s.window->modeEdition());
    QVERIFY(!s.window->modeInsertion());
    QVERIFY(!s.window->champEfface());
}

void tst_saisie_load::twelve_qso_log() {
    // Twelve generated lines, so the number column reaches two digits on the last row.
    const QList<QByteArray> lines = fixture::qsoLines(12);
    Saisie s(lines);
    QVERIFY(s.open());
    const QStringList items = s.items();
    QCOMPARE(items.size(), 12);
    // Each row is the line number right-aligned in four characters plus two spaces, then the
    // decoded line: row 1 gets "   1  " and row 12 gets "  12  ".
    QCOMPARE(items.first(), QStringLiteral("   1  ") + text::decode(lines.first()));
    QCOMPARE(items.at(8), QStringLiteral("   9  ") + text::decode(lines.at(8)));
    QCOMPARE(items.last(), QStringLiteral("  12  ") + text::decode(lines.last()));
    // The last row (index 11 of 12) is selected after loading, and the selection is read back both
    // as the shown row and as the raw stored bytes.
    QCOMPARE(s.list()->currentRow(), 11);
    QCOMPARE(s.window->ligneListe(), items.last());
    QCOMPARE(s.window->qsoSelectionne(), lines.last());
    // 12 lines plus one gives 13.
    QCOMPARE(s.text("Num_Q"), QStringLiteral("13"));
    // The tally of départements over all twelve generated lines is one.
    QCOMPARE(s.text("Tot_Depa"), QStringLiteral("1"));
    // The list needs a fixed-pitch font so its columns stay under the Entete heading.
    QCOMPARE(s.list()->font().family(), QStringLiteral("Courier New"));
    QVERIFY(QFontInfo(s.list()->font()).fixedPitch());
}

// Band 7 and SSB on screen: only the départements worked there are green; the
// total counts every band and mode.
void tst_saisie_load::tally_of_the_current_band_and_mode() {
    // Seven lines: two are on CW (one of them on band 14), one has no département, and one has 00.
    // The others use qsoLine's default mode and band, which this test expects to match the band 7
    // and SSB on screen.
    Saisie s({qsoLine("14/01/06", "08:00", "F5AAA", "76"),
              qsoLine("14/01/06", "08:01", "F5AAB", "2A", "", "CW", "14"),
              qsoLine("14/01/06", "08:02", "F5AAC", "2a"),
              qsoLine("14/01/06", "08:03", "F5AAD", "01", "", "CW"),
              qsoLine("14/01/06", "08:04", "ON4XX", ""), qsoLine("14/01/06", "08:05", "F5AAE", "20"),
              qsoLine("14/01/06", "08:06", "F5AAF", "00")});
    // The stored band index must be written before open, which reads it; index 2 is shown as band
    // 7.
    settings::write(settings::kBandeActivite, QStringLiteral("2"));
    QVERIFY(s.open());
    QCOMPARE(s.combo("Bande_Q")->currentText(), QStringLiteral("7"));
    QCOMPARE(s.colour("Dpt(76)"), ui::kContacted);
    // Cell 96 carries 2a (see grid_cells), so "2a" on this band turns it green. Cell 1 stays plain
    // because 01 was worked only on CW, and 2b at cell 97 was never worked.
    QCOMPARE(s.colour("Dpt(96)"), ui::kContacted);
    QCOMPARE(s.colour("Dpt(1)"), ui::systemBackground());
    QCOMPARE(s.colour("Dpt(97)"), ui::systemBackground());
    // 76, 2a (twice), 01, 20; not 00.
    QCOMPARE(s.text("Tot_Depa"), QStringLiteral("4"));
    // mapCells is indexed like the grid cells, so 96 is 2a.
    QVERIFY(s.window->mapCells()[76]);
    QVERIFY(s.window->mapCells()[96]);
    QVERIFY(!s.window->mapCells()[1]);
    // The map count uses the current band and mode only: 01 was worked on CW and is left out. The
    // on-screen total uses every band and mode, so it also counts 01.
    QCOMPARE(s.window->nbCarte(), 3); // 76, 2a and 20; 00 is not counted
}

// Empty and short lines, unreadable dates, bytes of another encoding: the
// window loads, and the callsign check and an insertion still work.
void tst_saisie_load::hand_edited_log_loads() {
    const QByteArray good = qsoLine("14/01/06", "08:00", "F5AAA", "76", "JEAN");
    // One well-formed line, then an empty line, a truncated line, and a line with an unreadable
    // date and time and UTF-8 bytes in it.
    const QList<QByteArray> lines{good, QByteArray(), QByteArray("14/01/06  08:0"),
                                  QByteArray("xx/yy/zz  99:99  \xc3\xa9t\xc3\xa9 F5AAA      76")};
    Saisie s(lines);
    QVERIFY(s.open());
    // Every line gets a row, bad lines included, so the next number is 4 plus one, which is 5.
    QCOMPARE(s.list()->count(), 4);
    // The empty line shows as its number prefix alone.
    QCOMPARE(s.items().at(1), QStringLiteral("   2  "));
    QCOMPARE(s.text("Num_Q"), QStringLiteral("5"));
    s.type(QStringLiteral("ON4AB"));
    s.enter();
    // Focus moving to Prenom_Q after the callsign shows that the callsign check ran and accepted
    // it.
    QVERIFY(s.hasFocus("Prenom_Q"));
    // Insertion mode takes a typed date and time. 13/01/06 comes before the existing 14/01/06
    // line, and the validated QSO ends up as the first line of the log.
    s.window->Ajout_QSO_Click();
    s.edit("Date_Q")->setText(QStringLiteral("13/01/06"));
    s.edit("Heure_Q")->setText(QStringLiteral("10:00"));
    s.button("Valide_Q")->click();
    // No message of any kind may be raised by the malformed lines while the QSO is inserted.
    QCOMPARE(s.env.messages.count(), 0);
    const QList<QByteArray> after = s.log();
    QCOMPARE(after.size(), 5);
    QVERIFY(after.first().startsWith("13/01/06  10:00  ON4AB"));
    // The four original lines, malformed ones included, must follow byte for byte, unchanged.
    QCOMPARE(after.mid(1), lines);
}

void tst_saisie_load::grid_cells() {
    Saisie s;
    QVERIFY(s.open());
    for (int i = 0; i < 98; ++i) {
        const QLineEdit* cell = s.edit(qPrintable(QStringLiteral("Dpt(%1)").arg(i)));
        // Cells 0 and 20 are hidden; the other 96 are visible and all 98 are read-only.
        QCOMPARE(cell->isVisible(), i != 0 && i != 20);
        QVERIFY(cell->isReadOnly());
    }
    // Numbers below ten are padded to two digits, so 5 shows as 05. Cells 96 and 97 show 2a and
    // 2b.
    QCOMPARE(s.text("Dpt(5)"), QStringLiteral("05"));
    QCOMPARE(s.text("Dpt(95)"), QStringLiteral("95"));
    QCOMPARE(s.text("Dpt(96)"), QStringLiteral("2a"));
    QCOMPARE(s.text("Dpt(97)"), QStringLiteral("2b"));
}

void tst_saisie_load::headings_data() {
    QTest::addColumn<QString>("logger");
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("activity");
    // Each row sets the logger and the activity type and gives the expected Label3 text. The
    // fixture supplies the activation name, reference and activator F1ABC/P.
    QTest::newRow("logger and type") << QStringLiteral("F4XYZ") << QStringLiteral("DFCF")
                                     << QStringLiteral(
                                            "DFCF Chateau de Sassesot   référence DFCF 76054 par F1ABC/P "
                                            "au log F4XYZ");
    // With no logger, the heading names the activator F1ABC/P as the one keeping the log.
    QTest::newRow("no logger") << QString() << QStringLiteral("DFCF")
                               << QStringLiteral(
                                      "DFCF Chateau de Sassesot   référence DFCF 76054 par F1ABC/P au "
                                      "log F1ABC/P");
    // With no activity type, the heading starts with the word Activation.
    QTest::newRow("no type") << QStringLiteral("F4XYZ") << QString()
                             << QStringLiteral(
                                    "Activation Chateau de Sassesot   référence DFCF 76054 par F1ABC/P "
                                    "au log F4XYZ");
}

void tst_saisie_load::headings() {
    QFETCH(QString, logger);
    QFETCH(QString, type);
    QFETCH(QString, activity);
    Saisie s;
    // The fields are set before open so that the headings are built from them.
    s.setField("Logger", logger);
    s.setField("Type_Activite", type);
    QVERIFY(s.open());
    QCOMPARE(s.label("Label3")->text(), activity);
    QCOMPARE(s.label("Label1")->text(), QStringLiteral("Assistant d'activité de F1ABC/P"));
    // These labels come from other fixture fields and must not change with the logger or the type.
    QCOMPARE(s.label("Label8")->text(), QStringLiteral("7621"));
    QCOMPARE(s.label("Label4")->text(), QStringLiteral("76540"));
    QCOMPARE(s.label("Label21")->text(), QStringLiteral("Sassetot"));
}

// What the store holds for mode and band, what the window shows, the reports,
// and what the store holds afterwards (unchanged unless repaired).
void tst_saisie_load::stored_mode_and_band_data() {
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("band");
    QTest::addColumn<QString>("modeShown");
    QTest::addColumn<QString>("bandShown");
    QTest::addColumn<QString>("reports");
    QTest::addColumn<QString>("modeStored");
    QTest::addColumn<QString>("bandStored");
    // A null string means the setting is never written; the test checks isNull, not isEmpty,
    // before writing. In the clean account both settings stay absent after open.
    QTest::newRow("clean account") << QString() << QString() << "SSB"
                                   << "3.5"
                                   << "59" << QString() << QString();
    // Mode index 1 shows CW, whose reports are 599, and band index 4 shows 14; both values stay in
    // the store as written.
    QTest::newRow("CW on 14") << "1"
                              << "4"
                              << "CW"
                              << "14"
                              << "599"
                              << "1"
                              << "4";
    // Mode index 0 is SSB with reports 59, and band index 10 shows 144.
    QTest::newRow("SSB on 144") << "0"
                                << "10"
                                << "SSB"
                                << "144"
                                << "59"
                                << "0"
                                << "10";
    // A mode stored as its name rather than its index is the one case rewritten. The store becomes
    // mode 0 and band 1, and the band is reset as well, even though the 4 was usable.
    QTest::newRow("mode name CW repaired") << "CW"
                                           << "4"
                                           << "SSB"
                                           << "3.5"
                                           << "59"
                                           << "0"
                                           << "1";
    QTest::newRow("mode name SSB repaired") << "SSB"
                                            << "7"
                                            << "SSB"
                                            << "3.5"
                                            << "59"
                                            << "0"
                                            << "1";
    // Out-of-range indexes, -1 and non-numbers all fall back to SSB on 3.5 on screen, but are left
    // in the store as they were.
    QTest::newRow("indexes out of range") << "5"
                                          << "11"
                                          << "SSB"
                                          << "3.5"
                                          << "59"
                                          << "5"
                                          << "11";
    QTest::newRow("typed band and mode saved as -1") << "-1"
                                                     << "-1"
                                                     << "SSB"
                                                     << "3.5"
                                                     << "59"
                                                     << "-1"
                                                     << "-1";
    QTest::newRow("not numbers") << "abc"
                                 << "x7"
                                 << "SSB"
                                 << "3.5"
                                 << "59"
                                 << "abc"
                                 << "x7";
}

void tst_saisie_load::stored_mode_and_band() {
    QFETCH(QString, mode);
    QFETCH(QString, band);
    QFETCH(QString, modeShown);
    QFETCH(QString, bandShown);
    QFETCH(QString, reports);
    QFETCH(QString, modeStored);
    QFETCH(QString, bandStored);
    Saisie s;
    // Writes come after the fixture is built and before open, so open is what reads them.
    if (!mode.isNull())
        settings::write(settings::kModeActivite, mode);
    if (!band.isNull())
        settings::write(settings::kBandeActivite, band);
    QVERIFY(s.open());
    QCOMPARE(s.combo("Mode_Q")->currentText(), modeShown);
    QCOMPARE(s.combo("Bande_Q")->currentText(), bandShown);
    // Both report fields default to the same value, chosen by the mode shown.
    QCOMPARE(s.text("QRKR_Q"), reports);
    QCOMPARE(s.text("QRKE_Q"), reports);
    QCOMPARE(settings::read(settings::kModeActivite), modeStored);
    QCOMPARE(settings::read(settings::kBandeActivite), bandStored);
    // No row raises a message: bad stored values are fixed or ignored without a word.
    QCOMPARE(s.env.messages.count(), 0);
}

void tst_saisie_load::stored_retype_mode() {
    {
        Saisie s;
        QVERIFY(s.open());
        QVERIFY(!s.action("Mnu_Refrappe_Oui")->isChecked());
        QVERIFY(s.action("Mnu_Refrappe_Non")->isChecked());
    }
    Saisie s;
    // With retype mode stored as on, the Oui item opens checked and Non opens unchecked.
    settings::writeBool(settings::kModeRefrappe, true);
    QVERIFY(s.open());
    QVERIFY(s.action("Mnu_Refrappe_Oui")->isChecked());
    QVERIFY(!s.action("Mnu_Refrappe_Non")->isChecked());
}

void tst_saisie_load::captions_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    // Each row pairs an object name with its expected text. Status must be empty at open.
    const char* rows[][2] = {
        {"Valide_Q", "Validez"},
        {"Annule_Q", "Annuler  une saisie"},
        {"Edite_QSO", "Editer un QSO"},
        {"Efface_QSO", "Supprimer un QSO"},
        {"Recupere", "Recuperer un QSO"},
        {"Ajout_QSO", "Inserer un QSO"},
        {"Recherche", "Rechercher un QSO"},
        {"Label9", "N° du Canton :"},
        {"Label7", "N° du C P :"},
        {"Label19", "Commune :"},
        {"Label10", "Date"},
        {"Label6", "Heure"},
        {"Label2", "Bande (Mhz)"},
        {"Label17", "Mode"},
        {"Status", ""},
    };
    for (const auto& r : rows)
        QTest::newRow(r[0]) << QString::fromUtf8(r[0]) << QString::fromUtf8(r[1]);
}

void tst_saisie_load::captions() {
    QFETCH(QString, name);
    QFETCH(QString, caption);
    Saisie s;
    QVERIFY(s.open());
    // The child is found as a plain QObject and read through the "text" property, so labels and
    // buttons go through the same check.
    QObject* o = s.window->findChild<QObject*>(name);
    QVERIFY(o);
    QCOMPARE(o->property("text").toString(), caption);
    // Every push button in the table must also be autoDefault.
    if (auto* b = qobject_cast<QPushButton*>(o))
        QVERIFY(b->autoDefault());
}

void tst_saisie_load::tooltips() {
    Saisie s;
    QVERIFY(s.open());
    // The four entry fields share one tooltip text.
    const QString report =
        QStringLiteral("Si tout est correct, appuyez sur la touche \"+\", F10\", \"F11\", F12\", "
                       "\"F13\"  ou sur le bouton validez");
    for (const char* name : {"Prenom_Q", "Dpt_Q", "QRKR_Q", "QRKE_Q"})
        QCOMPARE(s.edit(name)->toolTip(), report);
    QCOMPARE(s.button("Annule_Q")->toolTip(), QStringLiteral("Annule les saisies en cours"));
    QCOMPARE(s.button("Edite_QSO")->toolTip(),
             QStringLiteral(
                 "Selectionnez un QSO dans la liste des QSO puis cliquer sur le bouton \"Editer un QSO\""));
    QCOMPARE(
        s.button("Efface_QSO")->toolTip(),
        QStringLiteral("Selectionnez un QSO dans la liste des QSO puis cliquer sur le bouton \"Supprimer un "
                       "QSO\""));
    QCOMPARE(s.button("Recherche")->toolTip(),
             QStringLiteral("Permet la recherche d'un QSO par Indicatif, Date ou Departement"));
    QCOMPARE(s.list()->toolTip(), QStringLiteral("Cliquez sur un QSO pour l'editer ou l'effacer"));
    QCOMPARE(s.button("Valide_Q")->toolTip(), QStringLiteral("Valide le QSO entré"));
}

void tst_saisie_load::menu_tree() {
    Saisie s;
    QVERIFY(s.open());
    QStringList bar;
    // The menu bar titles are compared as an ordered list, so adding or moving a top-level menu
    // breaks the test.
    for (QAction* a : s.window->menuBar()->actions())
        bar << a->text();
    QCOMPARE(bar,
             QStringList({QStringLiteral("Fichiers"), QStringLiteral("Setup"), QStringLiteral("Imprimer"),
                          QStringLiteral("Sauvegarder"), QStringLiteral("Afficher"),
                          QStringLiteral("Etiquettes"), QStringLiteral("Carte"), QStringLiteral("Aide")}));
    // Each entry is given as objectName=text, so a menu item's name and its caption are checked
    // together and in order.
    const auto items = [&](const char* menu) {
        QStringList out;
        for (QAction* a : s.find<QMenu>(menu)->actions())
            out << a->objectName() + QLatin1Char('=') + a->text();
        return out;
    };
    QCOMPARE(items("Mnu_Fichier"), QStringList({QStringLiteral("Mnu_ADIF=Exporter au format ADIF"),
                                                QStringLiteral("Mnu_C_Trafic=Exporter au format C_Trafic"),
                                                QStringLiteral("Mnu_Quitter=Quitter")}));
    QCOMPARE(items("Mnu_QTR"), QStringList({QStringLiteral("Mnu_UTC_Oui=Heure UTC"),
                                            QStringLiteral("Mnu_UTC_Non=Heure Locale")}));
    QCOMPARE(items("Mnu_Differee"),
             QStringList({QStringLiteral("Mnu_Diff_Non=NON"), QStringLiteral("Mnu_Diff_Oui=OUI")}));
    QCOMPARE(items("Mnu_Refrappe"),
             QStringList({QStringLiteral("Mnu_Refrappe_Non=NON"), QStringLiteral("Mnu_Refrappe_Oui=OUI")}));
    QCOMPARE(s.find<QMenu>("Mnu_QTR")->title(), QStringLiteral("QTR"));
    QCOMPARE(s.find<QMenu>("Mnu_Differee")->title(), QStringLiteral("Saisie differée"));
    QCOMPARE(s.find<QMenu>("Mnu_Refrappe")->title(), QStringLiteral("Mode Refrappe"));
    QCOMPARE(items("Mnu_Imprimer"),
             QStringList({QStringLiteral("Mnu_Imp_Log=le log de l'activité"),
                          QStringLiteral("Mnu_Apercu_Log=Aperçu du log de l'activité")}));
    QCOMPARE(items("Mnu_Sauvegarder"), QStringList({QStringLiteral("Mnu_Enr_Log=le log de l'activité")}));
    QCOMPARE(items("Mnu_Afficher"), QStringList({QStringLiteral("Mnu_Aff_Log=le log de l'activité"),
                                                 QStringLiteral("Mnu_Pays_Contacte=les pays contactés")}));
    QCOMPARE(items("Mnu_Etique"),
             QStringList({QStringLiteral("Mnu_Etiquettes=Imprimer les étiquettes pour QSL")}));
    QCOMPARE(items("Mnu_Carte"), QStringList({QStringLiteral("Mnu_Dpt_Cont=Départements contactés")}));
    QCOMPARE(items("Mnu_Help"), QStringList({QStringLiteral("Mnu_Historique=Historique"),
                                             QStringLiteral("Mnu_Mode_Emploi=Mode d'emploi"),
                                             QStringLiteral("Mnu_Maj=Mise a jour du programme"),
                                             QStringLiteral("Mnu_A_Propos=A Ppropos")}));
    // At opening, each of the three switch menus has its first option checked: UTC time, no
    // deferred entry, no retype.
    for (const char* name : {"Mnu_UTC_Oui", "Mnu_Diff_Non", "Mnu_Refrappe_Non"})
        QVERIFY2(s.action(name)->isChecked(), name);
    // The opposite choices are checkable but start unchecked.
    for (const char* name : {"Mnu_UTC_Non", "Mnu_Diff_Oui", "Mnu_Refrappe_Oui"}) {
        QVERIFY2(s.action(name)->isCheckable(), name);
        QVERIFY2(!s.action(name)->isChecked(), name);
    }
}

void tst_saisie_load::menu_messages_data() {
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("message");
    // Four items share this not-yet-available text.
    const QString later = QStringLiteral("Cette fonction n'est pas encore disponible dans cette version.");
    QTest::newRow("Historique") << "Mnu_Historique" << revision::history();
    QTest::newRow("A Ppropos") << "Mnu_A_Propos" << revision::about();
    for (const char* item : {"Mnu_Aff_Log", "Mnu_Pays_Contacte", "Mnu_Dpt_Cont", "Mnu_Maj"})
        QTest::newRow(item) << QString::fromLatin1(item) << later;
    // Without a readable manual in the program folder, the help item raises this message instead
    // of opening it.
    QTest::newRow("manual missing") << "Mnu_Mode_Emploi"
                                    << QStringLiteral(
                                           "Le mode d'emploi Orvane_Assistant.hlp est introuvable dans le "
                                           "dossier du programme ou ne peut pas être ouvert.");
}

void tst_saisie_load::menu_messages() {
    QFETCH(QString, item);
    QFETCH(QString, message);
    Saisie s;
    QVERIFY(s.open());
    s.action(qPrintable(item))->trigger();
    // Each item raises exactly one message, with exactly this text.
    QCOMPARE(s.env.messages.texts(), QStringList{message});
    // The window stays open after the message.
    QVERIFY(s.window->isVisible());
}

void tst_saisie_load::exports_from_the_menu() {
    Saisie s(fixture::qsoLines(3));
    QVERIFY(s.open());
    s.action("Mnu_ADIF")->trigger();
    // Each export writes its file under the fixture's reference name and reports that name in its
    // own message, in the order the exports were run.
    QVERIFY(s.env.exists(fixture::kRef + QStringLiteral(".adi")));
    s.action("Mnu_C_Trafic")->trigger();
    QVERIFY(s.env.exists(fixture::kRef + QStringLiteral(".ctf")));
    QCOMPARE(s.env.messages.texts(),
             QStringList({QStringLiteral("Le fichier a été crée sous le nom DFCF 76054.adi"),
                          QStringLiteral("Le fichier a été crée sous le nom DFCF 76054.ctf")}));
    // The messages are cleared so the backup's message can be checked alone.
    s.env.messages.clear();
    s.action("Mnu_Enr_Log")->trigger();
    QCOMPARE(s.env.messages.count(), 1);
    // Only the start of the backup message is compared, up to the underscore after the reference.
    QVERIFY(s.env.messages.last().startsWith(
        QStringLiteral("Le log a été sauvegardé sous le nom : DFCF 76054_")));
}

namespace {

// Notes the list's heading as it stands when each message is shown.
class HeadingAtMessage : public ui::MessageService {
public:
    // Installs itself as the message service as soon as it is built, and puts the previous service
    // back when destroyed. Copying is deleted so that only one object ever restores the previous
    // service.
    HeadingAtMessage(const QLabel* entete, ui::MessageService* previous)
        : m_entete(entete), m_previous(previous) {
        ui::setMessageService(this);
    }
    ~HeadingAtMessage() override { ui::setMessageService(m_previous); }
    HeadingAtMessage(const HeadingAtMessage&) = delete;
    HeadingAtMessage& operator=(const HeadingAtMessage&) = delete;

    // Records the heading text at the moment each message is shown and always answers Ok, so no
    // dialog waits.
    ui::Answer show(QWidget*, const QString&, ui::Buttons) override {
        headings << m_entete->text();
        return ui::Answer::Ok;
    }
    QStringList headings;

private:
    const QLabel* m_entete;
    ui::MessageService* m_previous;
};

} // namespace

void tst_saisie_load::export_heading_shown_before_its_message_data() {
    QTest::addColumn<QString>("item");
    QTest::addColumn<bool>("newHeading");
    // ADIF and backup change the list heading and C_Trafic leaves it alone; each row says which is
    // expected.
    QTest::newRow("ADIF") << "Mnu_ADIF" << true;
    QTest::newRow("backup") << "Mnu_Enr_Log" << true;
    QTest::newRow("C_Trafic") << "Mnu_C_Trafic" << false;
}

// The message of an export that sets a new heading comes with that heading
// already on screen.
void tst_saisie_load::export_heading_shown_before_its_message() {
    QFETCH(QString, item);
    QFETCH(bool, newHeading);
    Saisie s(fixture::qsoLines(3));
    QVERIFY(s.open());
    const QString initial = s.label("Entete")->text();
    // Declared after s, so it is destroyed first and puts the fixture's own message service back
    // while s.env still exists.
    HeadingAtMessage seen(s.label("Entete"), &s.env.messages);
    s.action(qPrintable(item))->trigger();
    const QString after = s.label("Entete")->text();
    // The heading changes exactly when the row says it should.
    QCOMPARE(after != initial, newHeading);
    // Exactly one message was shown, and by then the heading already had its final text.
    QCOMPARE(seen.headings, QStringList{after});
}

// A second confirmation of Setup shows the same window again, with the
// headings, the list and the next number of the activation as it stands now.
void tst_saisie_load::second_open_follows_setup() {
    Saisie s(fixture::qsoLines(2));
    QVERIFY(s.open());
    // The activator and the log on disk both change before the second open.
    s.setField("Activeur", QStringLiteral("F9ZZZ"));
    s.writeLog(fixture::qsoLines(5));
    s.window->open();
    QCOMPARE(s.label("Label1")->text(), QStringLiteral("Assistant d'activité de F9ZZZ"));
    // The list is rebuilt from the five lines now in the log, not added to the two it showed, so
    // the next number is 5 plus one, which is 6.
    QCOMPARE(s.list()->count(), 5);
    QCOMPARE(s.text("Num_Q"), QStringLiteral("6"));
    // A second open must not create a second set of widgets: only one Indi_Q exists.
    QCOMPARE(s.window->findChildren<QLineEdit*>(QStringLiteral("Indi_Q")).size(), 1);
}

void tst_saisie_load::quitter_closes_the_window() {
    Saisie s;
    QVERIFY(s.open());
    s.action("Mnu_Quitter")->trigger();
    QVERIFY(!s.window->isVisible());
}

void tst_saisie_load::clock_before_the_first_tick() {
    Saisie s;
    QVERIFY(s.open());
    // The time and date labels stay empty until the first tick.
    for (const char* name : {"Label37", "Label34", "Label33"})
        QVERIFY2(s.label(name)->text().isEmpty(), name);
    QVERIFY(s.window->dateJour().isEmpty());
    // Timer1 must already be running at a one-second interval once the window is open.
    QVERIFY(s.find<QTimer>("Timer1")->isActive());
    QCOMPARE(s.find<QTimer>("Timer1")->interval(), 1000);
}

// A few minutes after midnight UTC, east of Greenwich: the dates differ.
void tst_saisie_load::clock_in_utc_and_local_time() {
    Saisie s;
    // 23:50 UTC on 14 January is 00:50 local on 15 January, so the date label shows which clock is
    // in use.
    s.utc = QDateTime(QDate(2006, 1, 14), QTime(23, 50, 7), Qt::UTC);
    s.local = QDateTime(QDate(2006, 1, 15), QTime(0, 50, 7));
    QVERIFY(s.open());
    s.tick();
    // Both times are shown, each with its suffix; in UTC mode the UTC label is enabled and the
    // local one is dimmed.
    QCOMPARE(s.label("Label37")->text(), QStringLiteral("23:50 Utc"));
    QCOMPARE(s.label("Label34")->text(), QStringLiteral("00:50 Loc"));
    QCOMPARE(s.label("Label33")->text(), QStringLiteral("14/01/06"));
    // dateJour follows the date label, here the UTC date.
    QCOMPARE(s.window->dateJour(), QStringLiteral("14/01/06"));
    QVERIFY(s.label("Label37")->isEnabled());
    QVERIFY(!s.label("Label34")->isEnabled());

    s.action("Mnu_UTC_Non")->trigger();
    QVERIFY(s.action("Mnu_UTC_Non")->isChecked());
    QVERIFY(!s.action("Mnu_UTC_Oui")->isChecked());
    // The default passed to readBool is the opposite of the expected value, so the check passes
    // only if false was really written.
    QCOMPARE(settings::readBool(settings::kHeureUtc, true), false);
    QCOMPARE(s.label("Label33")->text(), QStringLiteral("14/01/06")); // until the next tick
    s.tick();
    // After the next tick in local mode, the date becomes the local 15/01/06 and the enabled label
    // swaps.
    QCOMPARE(s.label("Label33")->text(), QStringLiteral("15/01/06"));
    QVERIFY(!s.label("Label37")->isEnabled());
    QVERIFY(s.label("Label34")->isEnabled());

    s.action("Mnu_UTC_Oui")->trigger();
    s.tick();
    // Back in UTC, the next tick returns to the UTC date, and true is stored.
    QCOMPARE(s.label("Label33")->text(), QStringLiteral("14/01/06"));
    QCOMPARE(settings::readBool(settings::kHeureUtc, false), true);
}

void tst_saisie_load::clock_starts_in_utc() {
    Saisie s;
    // A stored false is not used at open: the window always starts in UTC.
    settings::writeBool(settings::kHeureUtc, false);
    QVERIFY(s.open());
    QVERIFY(s.action("Mnu_UTC_Oui")->isChecked());
    QVERIFY(!s.action("Mnu_UTC_Non")->isChecked());
}

void tst_saisie_load::deferred_entry_switch() {
    Saisie s;
    QVERIFY(s.open());
    s.action("Mnu_Diff_Oui")->trigger();
    QVERIFY(s.action("Mnu_Diff_Oui")->isChecked());
    QVERIFY(!s.action("Mnu_Diff_Non")->isChecked());
    // Turning deferred entry on shows the date and time fields with their labels.
    for (const char* name : {"Date_Q", "Heure_Q", "Label6", "Label10"})
        QVERIFY2(s.find<QWidget>(name)->isVisible(), name);
    s.edit("Date_Q")->setText(QStringLiteral("12/05/06"));
    s.edit("Heure_Q")->setText(QStringLiteral("14:02"));
    s.action("Mnu_Diff_Non")->trigger();
    QVERIFY(s.action("Mnu_Diff_Non")->isChecked());
    for (const char* name : {"Date_Q", "Heure_Q", "Label6", "Label10"})
        QVERIFY2(!s.find<QWidget>(name)->isVisible(), name);
    s.action("Mnu_Diff_Oui")->trigger();
    // Turning it back on shows empty fields: the date and time typed before are not kept.
    QVERIFY(s.text("Date_Q").isEmpty());
    QVERIFY(s.text("Heure_Q").isEmpty());
}

void tst_saisie_load::retype_switch_is_stored() {
    Saisie s;
    QVERIFY(s.open());
    s.action("Mnu_Refrappe_Oui")->trigger();
    QVERIFY(s.action("Mnu_Refrappe_Oui")->isChecked());
    QVERIFY(!s.action("Mnu_Refrappe_Non")->isChecked());
    // Each readBool default is the opposite of the expected value, so each check proves the switch
    // was written to the store.
    QCOMPARE(settings::readBool(settings::kModeRefrappe, false), true);
    s.action("Mnu_Refrappe_Non")->trigger();
    QVERIFY(!s.action("Mnu_Refrappe_Oui")->isChecked());
    QCOMPARE(settings::readBool(settings::kModeRefrappe, true), false);
}

// The moc include is needed because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(tst_saisie_load)
#include "tst_saisie_load.moc"
