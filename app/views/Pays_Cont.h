#pragma once

// "Pays contactés": the DXCC countries of the callsigns of the main window's
// list, one entry per country, and their saving to "<reference>_Prefixes.txt".

#include <QByteArray>
#include <QList>
#include <QString>
#include <QWidget>

class QListWidget;
class QPushButton;
namespace ui {
class ListBox;
}

class Pays_Cont : public QWidget {
    Q_OBJECT
public:
    // liste: the main window's QSO list, read once when the window loads.
    Pays_Cont(ui::ListBox* liste, const QString& reference, QWidget* parent = nullptr);

    void Form_Load();
    void Charge_Pays();
    void Enregistrer_Click();

private:
    ui::ListBox* m_liste;
    QString m_reference;
    QList<QByteArray> m_entrees;
    QListWidget* Liste_Pays = nullptr;
    QPushButton* Enregistrer = nullptr;
};
