#pragma once

// A main entry window on a temporary program folder: Setup filled in, a log
// and a first-name directory laid down, a clock that shows what the test says.
// Keys go to the widget that has the focus, as the operator's would.

#include "entry/Saisie_QSO.h"
#include "setup/Setup.h"
#include "storage/FileIo.h"
#include "storage/LogFile.h"
#include "storage/ProgramDir.h"
#include "storage/Text.h"
#include "support/TestEnv.h"
#include "ui/Colours.h"
#include "ui/ListBox.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <memory>

namespace fixture {

inline const QString kRef = QStringLiteral("DFCF 76054");
inline const QString kLogName = kRef + QStringLiteral(".txt");

// A log line by the layout's building rule.
inline QByteArray qsoLine(const char* date, const char* time, const char* call, const char* dpt = "",
                          const char* prenom = "", const char* mode = "SSB", const char* band = "7",
                          const char* rst = "59", const char* obs = "") {
    qso::Fields f;
    f.date = date;
    f.time = time;
    f.callsign = call;
    f.departement = dpt;
    f.prenom = prenom;
    f.rstRecu = rst;
    f.rstEnvoye = rst;
    f.mode = mode;
    f.band = band;
    f.observations = obs;
    return qso::buildLine(f);
}

// Windows-1252 bytes of a UTF-8 literal, padded with blanks to the width.
inline QByteArray cp1252Padded(const char* utf8, int width) {
    return text::padRight(cp1252(utf8), width);
}

// n distinct QSOs on 7 Mhz SSB, a minute apart, on 14/01/06 from 08:00.
inline QList<QByteArray> qsoLines(int n) {
    QList<QByteArray> lines;
    for (int i = 0; i < n; ++i) {
        const QByteArray time = QByteArray::number(8 + i / 60).rightJustified(2, '0') + ':' +
                                QByteArray::number(i % 60).rightJustified(2, '0');
        const QByteArray call = "F5AA" + QByteArray::number(i + 1);
        lines << qsoLine("14/01/06", time.constData(), call.constData(), "76", "JEAN");
    }
    return lines;
}

class Saisie {
public:
    explicit Saisie(const QList<QByteArray>& log = {}, const QByteArray& directory = QByteArray()) {
        setField("Activeur", QStringLiteral("F1ABC/P"));
        setField("Logger", QStringLiteral("F4XYZ"));
        setField("Num_Activite", kRef);
        setField("Nom_Activite", QStringLiteral("Chateau de Sassesot"));
        setField("Num_Canton", QStringLiteral("7621"));
        setField("Num_CP", QStringLiteral("76540"));
        setField("Nom_Commune", QStringLiteral("Sassetot"));
        setField("Type_Activite", QStringLiteral("DFCF"));
        setField("Date_Activite", QStringLiteral("14/01/06"));
        writeLog(log);
        env.writeFile(progdir::kDirectory, directory);
    }
    ~Saisie() { window.reset(); }
    Saisie(const Saisie&) = delete;
    Saisie& operator=(const Saisie&) = delete;

    void setField(const char* name, const QString& value) {
        if (auto* e = setup.findChild<QLineEdit*>(QString::fromLatin1(name)))
            e->setText(value);
    }
    void writeLog(const QList<QByteArray>& lines) const { env.writeFile(kLogName, fileio::joinLines(lines)); }

    // Creates and opens the window; true once it is on screen with the focus set.
    bool open() {
        window = std::make_unique<Saisie_QSO>(&setup);
        window->setClock({[this] { return utc; },
                          [this] {
                              return local;
                          }});
        window->open();
        QApplication::processEvents();
        return QTest::qWaitForWindowExposed(window.get());
    }
    void tick() const { window->Timer1_Timer(); }

    QLineEdit* edit(const char* name) const { return find<QLineEdit>(name); }
    QComboBox* combo(const char* name) const { return find<QComboBox>(name); }
    QPushButton* button(const char* name) const { return find<QPushButton>(name); }
    QLabel* label(const char* name) const { return find<QLabel>(name); }
    QAction* action(const char* name) const { return find<QAction>(name); }
    ui::ListBox* list() const { return find<ui::ListBox>("Liste_QSO"); }
    QString text(const char* name) const { return edit(name)->text(); }
    QColor colour(const char* name) const { return ui::background(find<QWidget>(name)); }
    template <class T> T* find(const char* name) const {
        T* w = window->findChild<T*>(QString::fromLatin1(name));
        if (!w)
            qFatal("no control named %s", name);
        return w;
    }

    // The operator's keys, to the widget that has the focus.
    static QWidget* focused() { return QApplication::focusWidget(); }
    bool hasFocus(const char* name) const { return focused() == find<QWidget>(name); }
    static void type(const QString& s) { QTest::keyClicks(focused(), s); }
    static void press(Qt::Key key, Qt::KeyboardModifiers m = Qt::NoModifier) {
        QTest::keyClick(focused(), key, m);
    }
    static void enter() { press(Qt::Key_Return); }
    static void typeEnter(const QString& s) {
        type(s);
        enter();
    }
    // Empties the focused field as the operator would: its text selected, then
    // Delete (the reports start at "59", an edited QSO's fields are full).
    static void clearField() {
        if (auto* e = qobject_cast<QLineEdit*>(focused())) {
            e->selectAll();
            press(Qt::Key_Delete);
        }
    }
    // Into a field reached with the mouse: the focus, then the keys.
    void typeInto(const char* name, const QString& s) const {
        QWidget* w = find<QWidget>(name);
        w->setFocus();
        if (auto* e = qobject_cast<QLineEdit*>(w))
            e->selectAll();
        if (auto* c = qobject_cast<QComboBox*>(w))
            c->lineEdit()->selectAll();
        QTest::keyClicks(w, s);
    }

    QByteArray logBytes() const { return env.readFile(kLogName); }
    QList<QByteArray> log() const { return fileio::splitLines(logBytes()); }
    QByteArray directory() const { return env.readFile(progdir::kDirectory); }
    QStringList items() const {
        QStringList out;
        for (int i = 0; i < list()->count(); ++i)
            out << list()->item(i)->text();
        return out;
    }

    TestEnv env;
    Setup setup;
    std::unique_ptr<Saisie_QSO> window;
    // What the clock shows: 14/01/06 08:35:12 UTC, 09:35:12 local.
    QDateTime utc{QDate(2006, 1, 14), QTime(8, 35, 12), Qt::UTC};
    QDateTime local{QDate(2006, 1, 14), QTime(9, 35, 12)};
};

} // namespace fixture
