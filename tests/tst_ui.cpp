#include "ui/KeyEvents.h"
#include "ui/ListBox.h"

#include <QApplication>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

// The window-runtime layer: key events and the list box.
class tst_ui : public QObject {
    Q_OBJECT
private slots:
    void key_handlers_see_codes_and_swallow();
    void key_press_replacement_is_typed();
    void tab_only_moves_the_focus();
    void list_raises_one_click_per_operator_action();
    void list_keeps_the_selected_row_in_sight();
};

void tst_ui::key_handlers_see_codes_and_swallow() {
    QLineEdit edit;
    QList<int> downs;
    QList<int> presses;
    ui::onKeys(
        &edit,
        [&](int& code) {
            downs << code;
            if (code == ui::key::F10)
                code = 0;
        },
        [&](int& ascii) { presses << ascii; });
    QTest::keyClick(&edit, Qt::Key_Return);
    QTest::keyClick(&edit, Qt::Key_Plus, Qt::KeypadModifier);
    QTest::keyClick(&edit, Qt::Key_F9);
    QTest::keyClick(&edit, Qt::Key_F10);
    QTest::keyClick(&edit, Qt::Key_A);
    QCOMPARE(downs, (QList<int>{ui::key::Enter, ui::key::KeypadPlus, ui::key::F9, ui::key::F10, 'A'}));
    // Enter, the keypad "+" and "a" produce characters; F9 none; F10 was swallowed by key down.
    QCOMPARE(presses, (QList<int>{13, '+', 'a'}));
    QCOMPARE(edit.text(), QStringLiteral("+a"));
}

void tst_ui::key_press_replacement_is_typed() {
    QLineEdit edit;
    ui::onKeys(&edit, {}, [](int& ascii) {
        if (ascii >= 'a' && ascii <= 'z')
            ascii -= 32;
        else if (ascii == '!')
            ascii = 0;
    });
    QTest::keyClicks(&edit, QStringLiteral("f1"));
    QTest::sendKeyEvent(QTest::Click, &edit, Qt::Key_Eacute, QStringLiteral("é"), Qt::NoModifier);
    QTest::keyClicks(&edit, QStringLiteral("!x"));
    QCOMPARE(edit.text(), QStringLiteral("F1éX"));
}

void tst_ui::tab_only_moves_the_focus() {
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* first = new QLineEdit(&window);
    auto* second = new QLineEdit(&window);
    layout->addWidget(first);
    layout->addWidget(second);
    int seen = 0;
    ui::onKeys(
        first, [&](int&) { ++seen; }, [&](int&) { ++seen; });
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    first->setFocus();
    QApplication::processEvents();
    QTest::keyClick(first, Qt::Key_Tab);
    QCOMPARE(seen, 0);
    QCOMPARE(QApplication::focusWidget(), second);
}

void tst_ui::list_raises_one_click_per_operator_action() {
    ui::ListBox list;
    list.setLines({QStringLiteral("one"), QStringLiteral("two"), QStringLiteral("three")});
    list.resize(200, 200);
    QSignalSpy clicks(&list, &ui::ListBox::listClicked);
    list.show();
    QVERIFY(QTest::qWaitForWindowExposed(&list));
    list.setFocus();
    QApplication::processEvents();
    // Taking the focus is no click.
    QCOMPARE(clicks.size(), 0);

    const QPoint secondRow = list.visualItemRect(list.item(1)).center();
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, secondRow);
    QCOMPARE(clicks.size(), 1);
    QCOMPARE(clicks.last().at(0).toInt(), 1);

    // A click on the row already selected is a click too.
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, secondRow);
    QCOMPARE(clicks.size(), 2);

    // A move with the keys is a click on the new row.
    QTest::keyClick(&list, Qt::Key_Down);
    QCOMPARE(clicks.size(), 3);
    QCOMPARE(clicks.last().at(0).toInt(), 2);

    // Selecting from the program raises it as well, even on the same row; a refill does not.
    list.setListIndex(2);
    QCOMPARE(clicks.size(), 4);
    list.setLines({QStringLiteral("a")});
    QCOMPARE(clicks.size(), 4);
    QCOMPARE(list.currentRow(), -1);
}

// The main window selects its last QSO before it is laid out: once the list
// has its real height, that row must be whole on screen, not cut at the bottom.
void tst_ui::list_keeps_the_selected_row_in_sight() {
    ui::ListBox list;
    for (int i = 0; i < 60; ++i)
        list.addItem(QStringLiteral("QSO %1").arg(i + 1));
    list.resize(200, 600);
    list.setListIndex(59);
    list.show();
    QVERIFY(QTest::qWaitForWindowExposed(&list));
    for (const int height : {300, 157, 420}) {
        list.resize(200, height);
        QCoreApplication::processEvents();
        const QRect row = list.visualItemRect(list.item(59));
        QVERIFY2(list.viewport()->rect().contains(row), qPrintable(QString::number(height)));
    }
}

QTEST_MAIN(tst_ui)
#include "tst_ui.moc"
