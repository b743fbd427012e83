#pragma once

// The QSO search "Recherche QSO": finds the QSOs of the main window's list by
// callsign, date or département and, on a click on a result, selects that QSO
// in the main list as a click there would, then closes.
//
// It reads the main list's items (never the log file) and writes nothing.

#include "views/logic/Recherche.h"

#include <QWidget>

#include <array>

class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QRadioButton;
namespace ui {
class ListBox;
}

class Recherche_Indicatif : public QWidget {
    Q_OBJECT
public:
    // liste: the main window's QSO list, which must outlive this window.
    explicit Recherche_Indicatif(ui::ListBox* liste, QWidget* parent = nullptr);

    void Form_Load();
    void Command1_Click();
    void Option1_Click(int index); // 1 "Indicatif", 2 "Date", 3 "Dpt"
    void Indica_KeyPress(int& KeyAscii);
    void Data_KeyPress(int& KeyAscii);
    void Depa_KeyPress(int& KeyAscii);
    void QSO_Effectues_Click(QListWidgetItem* item);
    void Cherche_QSO();

    recherche::Option option() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void build();
    QLineEdit* champ(recherche::Option option) const;
    void emptyFields();

    ui::ListBox* m_liste;
    bool m_done = false;
    std::array<QRadioButton*, 3> Option1{};
    QLineEdit* Indica = nullptr;
    QLineEdit* Data = nullptr;
    QLineEdit* Depa = nullptr;
    QListWidget* QSO_Effectues = nullptr;
    QPushButton* Command1 = nullptr;
};
