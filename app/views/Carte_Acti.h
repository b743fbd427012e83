#pragma once

// "Carte des départements contactés": the map of the départements, with one
// cell Dep(i) on each, light green when the département is contacted on the
// band and mode of the last tally. "Afficher" asks the main window's tally for
// the band and mode chosen here; the main window's own tallies repaint the
// cells of an open map too.

#include "views/logic/CarteGeometrie.h"

#include <QByteArray>
#include <QString>
#include <QWidget>

#include <array>
#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

// The map picture: the départements' outlines scaled to the widget, the
// inset of Paris and its neighbours, and the cells placed over them.
class CarteFrance : public QWidget {
    Q_OBJECT
public:
    explicit CarteFrance(QWidget* parent = nullptr);

    // The map shipped inside the program; empty when it cannot be read.
    static const carte::Geometrie& geometrie();

    void setCellules(const std::array<QLineEdit*, 100>& cellules);
    // Where a point of the map's coordinates falls in the widget.
    QPointF versEcran(QPointF p) const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void placer();
    std::array<QLineEdit*, 100> m_cellules{};
};

class Carte_Acti : public QWidget {
    Q_OBJECT
public:
    // The tally for a band and mode in their stored forms ("7 Mhz", "SSB"):
    // paints the cells and gives the number of contacted ones.
    using Compte = std::function<int(const QByteArray& bande, const QByteArray& mode)>;

    Carte_Acti(const QString& reference, Compte compte, QWidget* parent = nullptr);

    void Form_Load();
    void Afficher_Click();
    // The cells of a tally: contacted light green, the others the window background.
    void peindre(const std::array<bool, 100>& contactes);

private:
    QString m_reference;
    Compte m_compte;
    CarteFrance* Picture1 = nullptr;
    std::array<QLineEdit*, 100> Dep{};
    QComboBox* Bande_A = nullptr;
    QComboBox* Mode_AX = nullptr;
    QPushButton* Afficher = nullptr;
    QLabel* NB_Dep = nullptr;
    QLabel* Label4 = nullptr;
};
