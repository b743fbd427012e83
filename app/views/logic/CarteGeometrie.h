#pragma once

// The map of the départements as data: the outlines read from the SVG map
// (paths whose ids are the codes "01".."95", "2A", "2B"), where each cell
// Dep(i) sits, and the enlarged inset of Paris and its three neighbours.
// Coordinates are those of the SVG's viewBox.

#include <QByteArray>
#include <QList>
#include <QPointF>
#include <QRectF>

namespace carte {

// One closed outline; a département may have several (islands).
using Anneau = QList<QPointF>;
using Forme = QList<Anneau>;

struct Departement {
    QByteArray code; // as the map names it: "01", "2A"
    int index = -1;  // its cell Dep(index): 1..95, 96 for "2A", 97 for "2B"
    Forme forme;
};

// The outlines of an SVG path's data: moves, lines and closes, absolute or
// relative (the commands the map uses). Unknown commands end the reading.
Forme lireChemin(const QByteArray& d);

// Even-odd rule over every outline of the shape.
bool contient(const Forme& forme, QPointF p);
// Area and area centroid of one outline (shoelace formula).
double aire(const Anneau& anneau);
QPointF barycentre(const Anneau& anneau);
QRectF boite(const Forme& forme);

// A point inside the shape near the centre of its area: the centroid of its
// largest outline when that lies inside, else the middle of the widest inner
// stretch of the horizontal line through it.
QPointF centreInterieur(const Forme& forme);

struct Cellule {
    int index = -1;
    QPointF centre;
    bool encart = false; // placed on the enlarged inset
};

class Geometrie {
public:
    // Reads the viewBox and every path with an id; nothing when the text is
    // not such a map (no viewBox, no path).
    static Geometrie depuisSvg(const QByteArray& svg);

    bool valide() const { return !m_departements.isEmpty() && m_vue.isValid(); }
    QRectF vue() const { return m_vue; }
    const QList<Departement>& departements() const { return m_departements; }
    // The départements drawn again, enlarged, in the inset.
    const QList<Departement>& encart() const { return m_encart; }
    QRectF cadreEncart() const { return m_cadreEncart; }
    // One cell per département, at its inner centre (on the inset for Paris
    // and its neighbours).
    const QList<Cellule>& cellules() const { return m_cellules; }

    // Codes drawn in the inset.
    static bool dansEncart(int index) { return index == 75 || index == 92 || index == 93 || index == 94; }

private:
    void construireEncart();
    void placerCellules();

    QRectF m_vue;
    QList<Departement> m_departements;
    QList<Departement> m_encart;
    QRectF m_cadreEncart;
    QList<Cellule> m_cellules;
};

} // namespace carte
