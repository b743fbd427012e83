#pragma once

// The choice of the QSOs that get a QSL label: every QSO of the log in one
// sorted list, the chosen ones in another; a click moves a QSO across. The
// label window prints the chosen list as it stands when its print button is
// pressed. Closing the window drops the selection.

#include "output/Exports.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>

class QLabel;
class QPushButton;
class Etiquettes;
namespace ui {
class ListBox;
}

class Select_QSO : public QWidget {
    Q_OBJECT
public:
    // Where the activation's description is read (the Setup window's fields).
    using DescriptionSource = std::function<exports::Description()>;

    explicit Select_QSO(DescriptionSource description, QWidget* parent = nullptr);
    ~Select_QSO() override;

    // Loads and shows the window; when it is already open, only brings it forward.
    void open();
    void Form_Load();

    void Liste_QSO_Click(int row);
    void Liste_Imprime_Click(int row);
    void Select_All_Click();
    void Impression_Click();

    // The chosen entries, in list order, as the label window prints them.
    QList<QByteArray> selection() const;
    // The label window, once "Vers page Impression" has opened it.
    Etiquettes* etiquettes() const;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    // One entry of a list: its bytes and the text shown.
    struct Entry {
        QByteArray bytes;
        QString text;
    };

    void buildControls();
    void clearLists();
    static void fill(ui::ListBox* list, const QList<Entry>& entries);
    static qsizetype sortedPlace(const QList<Entry>& entries, const QString& text);
    static void move(ui::ListBox* fromList, QList<Entry>& from, ui::ListBox* toList, QList<Entry>& to,
                     int row, bool chosen);
    QList<Entry> readEntries();

    DescriptionSource m_description;
    QList<Entry> m_qso;
    QList<Entry> m_imprime;
    bool m_loading = false;
    std::unique_ptr<Etiquettes> m_etiquettes;

    QLabel* Label2 = nullptr;
    ui::ListBox* Liste_QSO = nullptr;
    ui::ListBox* Liste_Imprime = nullptr;
    QPushButton* Select_All = nullptr;
    QPushButton* Impression = nullptr;
};
