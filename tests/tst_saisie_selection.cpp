// The QSO that "Editer un QSO" and "Supprimer un QSO" act on: the row the
// list shows selected, however it came to be selected, and that line alone
// even when the log holds an equal one.

#include "SaisieFixture.h"

#include <QSignalSpy>

using fixture::qsoLine;
using fixture::Saisie;

namespace {

QPoint centreOf(ui::ListBox* list, int row) {
    return list->visualItemRect(list->item(row)).center();
}

} // namespace

class tst_saisie_selection : public QObject {
    Q_OBJECT
private slots:
    void delete_acts_on_the_row_selected_data();
    void delete_acts_on_the_row_selected();
    void edit_acts_on_the_row_selected();
    void click_on_the_row_already_selected();
    void no_row_selected();
    void equal_lines_edit_one_alone();
    void equal_lines_delete_one_alone_and_recover_it();
    void line_moved_since_it_was_chosen();
    void recovery_during_an_edit();
};

void tst_saisie_selection::delete_acts_on_the_row_selected_data() {
    QTest::addColumn<QString>("how");
    QTest::addColumn<int>("row");
    // A slip of the trackpad: pressed on a row, released outside the list.
    QTest::newRow("press released outside") << QStringLiteral("press-outside") << 0;
    QTest::newRow("press dragged to another row") << QStringLiteral("drag") << 1;
    QTest::newRow("arrow key") << QStringLiteral("up") << 1;
    QTest::newRow("selected by the program") << QStringLiteral("program") << 0;
    QTest::newRow("click") << QStringLiteral("click") << 1;
}

void tst_saisie_selection::delete_acts_on_the_row_selected() {
    QFETCH(QString, how);
    QFETCH(int, row);
    const QList<QByteArray> lines = fixture::qsoLines(3);
    Saisie s(lines);
    QVERIFY(s.open());
    ui::ListBox* list = s.list();
    QCOMPARE(list->selectedRow(), 2);
    QWidget* viewport = list->viewport();
    if (how == QStringLiteral("press-outside")) {
        QTest::mousePress(viewport, Qt::LeftButton, {}, centreOf(list, row));
        QTest::mouseRelease(viewport, Qt::LeftButton, {}, QPoint(viewport->width() + 40, -30));
    } else if (how == QStringLiteral("drag")) {
        QTest::mousePress(viewport, Qt::LeftButton, {}, centreOf(list, 0));
        QTest::mouseMove(viewport, centreOf(list, row));
        QTest::mouseRelease(viewport, Qt::LeftButton, {}, centreOf(list, row));
    } else if (how == QStringLiteral("up")) {
        list->setFocus();
        QTest::keyClick(list, Qt::Key_Up);
    } else if (how == QStringLiteral("program")) {
        list->setCurrentRow(row);
    } else {
        QTest::mouseClick(viewport, Qt::LeftButton, {}, centreOf(list, row));
    }
    QCOMPARE(list->selectedRow(), row);

    s.env.messages.answerYes();
    s.button("Efface_QSO")->click();
    const QString call = QStringLiteral("F5AA%1").arg(row + 1);
    QCOMPARE(s.env.messages.texts(),
             QStringList{QStringLiteral("Voulez vous effacer le QSO avec ") + call + QStringLiteral(" ?")});
    QList<QByteArray> expected = lines;
    expected.removeAt(row);
    QCOMPARE(s.log(), expected);
}

void tst_saisie_selection::edit_acts_on_the_row_selected() {
    Saisie s(fixture::qsoLines(3));
    QVERIFY(s.open());
    ui::ListBox* list = s.list();
    QTest::mousePress(list->viewport(), Qt::LeftButton, {}, centreOf(list, 1));
    QTest::mouseRelease(list->viewport(), Qt::LeftButton, {}, QPoint(-50, -50));
    s.button("Edite_QSO")->click();
    QCOMPARE(s.text("Indi_Q"), QStringLiteral("F5AA2"));
    QCOMPARE(s.text("Num_Q"), QStringLiteral("02"));
}

// A click on the row already selected is still a click: the line is taken again.
void tst_saisie_selection::click_on_the_row_already_selected() {
    Saisie s(fixture::qsoLines(3));
    QVERIFY(s.open());
    ui::ListBox* list = s.list();
    QSignalSpy clicks(list, &ui::ListBox::listClicked);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, centreOf(list, 2));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, centreOf(list, 1));
    QCOMPARE(clicks.size(), 2);
    QCOMPARE(clicks.at(0).at(0).toInt(), 2);
    QCOMPARE(clicks.at(1).at(0).toInt(), 1);
    QCOMPARE(s.window->qsoSelectionne(), s.log().at(1));
}

// A row no longer shown selected is not acted on.
void tst_saisie_selection::no_row_selected() {
    const QList<QByteArray> lines = fixture::qsoLines(3);
    Saisie s(lines);
    QVERIFY(s.open());
    s.list()->clearSelection();
    s.button("Efface_QSO")->click();
    QCOMPARE(s.env.messages.texts(), QStringList{QStringLiteral("Cliquez sur une ligne pour l'annuler")});
    QCOMPARE(s.log(), lines);
}

// A QSO logged twice the same minute: the edit rewrites the chosen copy only.
void tst_saisie_selection::equal_lines_edit_one_alone() {
    const QByteArray twin = qsoLine("14/01/06", "08:00", "F5AA1", "76", "JEAN");
    const QByteArray other = qsoLine("14/01/06", "08:05", "F6BB", "27", "LUC");
    Saisie s({twin, twin, other});
    QVERIFY(s.open());
    s.list()->setListIndex(1);
    s.button("Edite_QSO")->click();
    s.enter(); // the callsign, kept
    s.typeInto("Observation_Q", QStringLiteral("double"));
    s.button("Valide_Q")->click();
    QCOMPARE(s.env.messages.texts(), QStringList());
    const QByteArray edited = qsoLine("14/01/06", "08:00", "F5AA1", "76", "JEAN", "SSB", "7", "59", "DOUBLE");
    QCOMPARE(s.log(), (QList<QByteArray>{twin, edited, other}));
}

// Deleting one copy keeps the other; "Recuperer un QSO" brings the deleted
// one back, so both are there again.
void tst_saisie_selection::equal_lines_delete_one_alone_and_recover_it() {
    const QByteArray twin = qsoLine("14/01/06", "08:00", "F5AA1", "76", "JEAN");
    const QByteArray other = qsoLine("14/01/06", "08:05", "F6BB", "27", "LUC");
    Saisie s({twin, twin, other});
    QVERIFY(s.open());
    s.list()->setListIndex(0);
    s.env.messages.answerYes();
    s.button("Efface_QSO")->click();
    QCOMPARE(s.log(), (QList<QByteArray>{twin, other}));
    s.env.messages.answerYes();
    s.button("Recupere")->click();
    QCOMPARE(s.log(), (QList<QByteArray>{twin, twin, other}));
}

// The log changed on the disk since the line was chosen (another program, a
// copy put back): the line at that place is not the one chosen, nothing is
// deleted or rewritten, and the operator is told.
void tst_saisie_selection::line_moved_since_it_was_chosen() {
    const QList<QByteArray> lines = fixture::qsoLines(3);
    Saisie s(lines);
    QVERIFY(s.open());
    s.list()->setListIndex(1);
    QList<QByteArray> moved = lines;
    moved.prepend(qsoLine("14/01/06", "07:00", "F1NEW"));
    s.writeLog(moved);
    s.env.messages.answerYes();
    s.button("Efface_QSO")->click();
    QCOMPARE(s.env.messages.count(), 2);
    QCOMPARE(
        s.env.messages.texts().at(1),
        QStringLiteral("Le QSO à supprimer n'est plus à sa place dans le log : il n'a pas été supprimé."));
    QCOMPARE(s.log(), moved);
    QVERIFY(!s.button("Recupere")->isEnabled());
}

// A QSO brought back during an edit goes before the edited one: the edit
// still replaces the QSO chosen, at its new place.
void tst_saisie_selection::recovery_during_an_edit() {
    QList<QByteArray> lines = fixture::qsoLines(3);
    Saisie s(lines);
    QVERIFY(s.open());
    s.list()->setListIndex(0);
    s.env.messages.answerYes();
    s.button("Efface_QSO")->click();
    s.list()->setListIndex(1); // F5AA3
    s.button("Edite_QSO")->click();
    s.env.messages.answerYes();
    s.button("Recupere")->click();
    QCOMPARE(s.log(), lines);
    s.find<QWidget>("Indi_Q")->setFocus();
    s.enter();
    s.typeInto("Observation_Q", QStringLiteral("qrp"));
    s.button("Valide_Q")->click();
    QCOMPARE(s.env.messages.count(), 2);
    lines[2] = qsoLine("14/01/06", "08:02", "F5AA3", "76", "JEAN", "SSB", "7", "59", "QRP");
    QCOMPARE(s.log(), lines);
}

QTEST_MAIN(tst_saisie_selection)
#include "tst_saisie_selection.moc"
