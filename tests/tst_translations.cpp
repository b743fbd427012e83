// The toolkit's own texts (context menus, standard dialogs, the printer
// dialog) are in French once Qt's translations are loaded.

#include "ui/Translations.h"

#include <QApplication>
#include <QTest>

class tst_translations : public QObject {
    Q_OBJECT
private slots:
    void toolkit_texts_in_french_data();
    void toolkit_texts_in_french();
};

// Each row gives a Qt translation context, Qt's English source text and the French that must come
// back.
void tst_translations::toolkit_texts_in_french_data() {
    QTest::addColumn<QString>("context");
    QTest::addColumn<QString>("english");
    QTest::addColumn<QString>("french");
    QTest::newRow("context menu of a field") << "QLineEdit"
                                             << "&Undo"
                                             << "&Annuler";
    QTest::newRow("button of a dialog") << "QPlatformTheme"
                                        << "Cancel"
                                        << "Annuler";
    QTest::newRow("printer dialog") << "QPrintDialog"
                                    << "Print"
                                    << "Imprimer";
}

void tst_translations::toolkit_texts_in_french() {
    QFETCH(QString, context);
    QFETCH(QString, english);
    QFETCH(QString, french);
    const QByteArray c = context.toLatin1();
    const QByteArray e = english.toLatin1();
    // Translations are loaded only while the text is still English, so the first row loads them
    // and later rows find them already installed. Loading must report success.
    if (QCoreApplication::translate(c.constData(), e.constData()) == english)
        QVERIFY(ui::loadFrenchTranslations(*QCoreApplication::instance()));
    // Checks the same lookup again after any loading, so a row fails if the French text is still
    // missing.
    QCOMPARE(QCoreApplication::translate(c.constData(), e.constData()), french);
}

QTEST_MAIN(tst_translations)
#include "tst_translations.moc"
