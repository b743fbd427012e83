/*
 * Turns the SVG map text into département outlines and cell positions. depuisSvg finds the svg
 * element's viewBox, then each path element, reading its id into a cell index and its d attribute
 * through lireChemin; paths with an index outside 1..97 or with no outline are dropped. Once the
 * geometry is valid, construireEncart copies Paris and its neighbours, scaled, into the top-left
 * inset, and placerCellules must come after it because it reads those inset copies. The polygon
 * helpers contient, aire, barycentre and boite serve centreInterieur, which picks each cell's
 * point.
 */
#include "views/logic/CarteGeometrie.h"

#include "storage/Tally.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace carte {

namespace {

// A sign or a leading dot may also start a number, so "-3", "+.5" and ".5" are all read.
bool isNumberStart(char c) {
    return (c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.';
}

// Reads a number at pos (skipping separators first); false when there is none.
bool readNumber(const QByteArray& d, qsizetype& pos, double& value) {
    // Skips the separators the path syntax allows between numbers: blanks, commas, line breaks and
    // tabs.
    while (pos < d.size() &&
           (d[pos] == ' ' || d[pos] == ',' || d[pos] == '\n' || d[pos] == '\t' || d[pos] == '\r'))
        ++pos;
    if (pos >= d.size() || !isNumberStart(d[pos]))
        return false;
    qsizetype end = pos + 1;
    // A number starting with a dot has already used its one decimal point, so ".5.3" reads as ".5"
    // and then ".3".
    bool dot = d[pos] == '.';
    while (end < d.size()) {
        const char c = d[end];
        if (c >= '0' && c <= '9') {
        } else if (c == '.' && !dot) {
            dot = true;
        } else if ((c == 'e' || c == 'E') && end + 1 < d.size()) {
            ++end;
            if (d[end] == '-' || d[end] == '+')
                ++end;
            continue;
        } else {
            break;
        }
        ++end;
    }
    bool ok = false;
    value = d.mid(pos, end - pos).toDouble(&ok);
    pos = end;
    return ok;
}

QByteArray attribute(const QByteArray& element, const char* name) {
    // Blank space is required before the name, so looking for "d" never matches the end of "id".
    const QRegularExpression re(QStringLiteral("\\s%1\\s*=\\s*\"([^\"]*)\"").arg(QLatin1String(name)));
    const QRegularExpressionMatch m = re.match(QString::fromLatin1(element));
    return m.hasMatch() ? m.captured(1).toLatin1() : QByteArray();
}

} // namespace

Forme lireChemin(const QByteArray& d) {
    Forme forme;
    Anneau courant;
    QPointF point;
    QPointF debut;
    char commande = 0;
    qsizetype pos = 0;
    // An outline is kept only with at least three points, the fewest that enclose an area; shorter
    // runs are dropped.
    const auto fermer = [&] {
        if (courant.size() >= 3)
            forme.append(courant);
        courant.clear();
    };
    while (pos < d.size()) {
        const char c = d[pos];
        if (c == ' ' || c == ',' || c == '\n' || c == '\r' || c == '\t') {
            ++pos;
            continue;
        }
        if (!isNumberStart(c)) {
            commande = c;
            ++pos;
            // A close brings the current point back to the start of the subpath, so a relative
            // command after z is measured from there.
            if (c == 'z' || c == 'Z') {
                fermer();
                point = debut;
            } else if (!QByteArrayView("mMlLhHvV").contains(c)) {
                break;
            }
            continue;
        }
        double x = 0;
        double y = 0;
        // Lower-case commands add to the current point; upper-case ones are measured from the
        // origin. For "m 10 20 l 5 0" the points are (10,20) then (15,20).
        const bool relatif = commande >= 'a' && commande <= 'z';
        const QPointF base = relatif ? point : QPointF();
        switch (commande) {
        case 'm':
        case 'M':
        case 'l':
        case 'L':
            if (!readNumber(d, pos, x) || !readNumber(d, pos, y))
                return forme;
            point = base + QPointF(x, y);
            break;
        // h and v change one coordinate and keep the other from the current point, so "M 0 0 H 4"
        // gives (4,0).
        case 'h':
        case 'H':
            if (!readNumber(d, pos, x))
                return forme;
            point.setX(base.x() + x);
            break;
        case 'v':
        case 'V':
            if (!readNumber(d, pos, y))
                return forme;
            point.setY(base.y() + y);
            break;
        // Numbers before any command have no command to apply to, so they end the reading.
        default:
            return forme;
        }
        // A move starts a new outline: the one in progress is closed first, and the move point
        // becomes the target of a later z.
        if (commande == 'm' || commande == 'M') {
            fermer();
            debut = point;
            // Further pairs after a move are lines.
            commande = commande == 'm' ? 'l' : 'L';
        }
        courant.append(point);
    }
    // An outline still open at the end of the data is kept as if closed.
    fermer();
    return forme;
}

bool contient(const Forme& forme, QPointF p) {
    bool dedans = false;
    for (const Anneau& a : forme) {
        // j trails i by one and starts at the last point, so the closing edge from the last point
        // back to the first is tested too.
        for (qsizetype i = 0, j = a.size() - 1; i < a.size(); j = i++) {
            const QPointF& pi = a[i];
            const QPointF& pj = a[j];
            // Only edges that straddle p's height count, which also means pi.y() differs from
            // pj.y(), so the division never meets zero; each such edge right of p flips the
            // result.
            if ((pi.y() > p.y()) != (pj.y() > p.y()) &&
                p.x() < (pj.x() - pi.x()) * (p.y() - pi.y()) / (pj.y() - pi.y()) + pi.x())
                dedans = !dedans;
        }
    }
    return dedans;
}

// The sign follows the winding direction; centreInterieur compares absolute values, and barycentre
// divides by the signed value so the sign cancels.
double aire(const Anneau& a) {
    double s = 0;
    for (qsizetype i = 0, j = a.size() - 1; i < a.size(); j = i++)
        s += a[j].x() * a[i].y() - a[i].x() * a[j].y();
    return s / 2;
}

QPointF barycentre(const Anneau& a) {
    double cx = 0;
    double cy = 0;
    const double s = aire(a);
    // An outline without area would divide by zero; its first point is returned instead, or the
    // origin for an empty outline.
    if (s == 0)
        return a.isEmpty() ? QPointF() : a.first();
    for (qsizetype i = 0, j = a.size() - 1; i < a.size(); j = i++) {
        const double f = a[j].x() * a[i].y() - a[i].x() * a[j].y();
        cx += (a[j].x() + a[i].x()) * f;
        cy += (a[j].y() + a[i].y()) * f;
    }
    // For the unit square (0,0),(1,0),(1,1),(0,1), s is 1, both sums come to 3, and 3/(6*1) puts
    // the centre at (0.5,0.5).
    return QPointF(cx / (6 * s), cy / (6 * s));
}

QRectF boite(const Forme& forme) {
    // The first point seeds all four bounds; an empty shape gives a null rectangle at the origin.
    bool first = true;
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    for (const Anneau& a : forme) {
        for (const QPointF& p : a) {
            x0 = first ? p.x() : std::min(x0, p.x());
            y0 = first ? p.y() : std::min(y0, p.y());
            x1 = first ? p.x() : std::max(x1, p.x());
            y1 = first ? p.y() : std::max(y1, p.y());
            first = false;
        }
    }
    return QRectF(QPointF(x0, y0), QPointF(x1, y1));
}

QPointF centreInterieur(const Forme& forme) {
    if (forme.isEmpty())
        return {};
    // The largest outline by absolute area chooses the centre, so small extra outlines do not pull
    // it away.
    const auto plusGrand =
        std::max_element(forme.cbegin(), forme.cend(), [](const Anneau& a, const Anneau& b) {
            return std::abs(aire(a)) < std::abs(aire(b));
        });
    const QPointF c = barycentre(*plusGrand);
    if (contient(forme, c))
        return c;
    // The crossings of the horizontal line through c, in order: inner stretches alternate.
    QList<double> xs;
    for (const Anneau& a : forme) {
        for (qsizetype i = 0, j = a.size() - 1; i < a.size(); j = i++) {
            const QPointF& pi = a[i];
            const QPointF& pj = a[j];
            // Same straddle test as contient, so horizontal edges give no crossing and no division
            // by zero.
            if ((pi.y() > c.y()) != (pj.y() > c.y()))
                xs.append((pj.x() - pi.x()) * (c.y() - pi.y()) / (pj.y() - pi.y()) + pi.x());
        }
    }
    std::sort(xs.begin(), xs.end());
    double best = -1;
    // With fewer than two crossings c comes back unchanged.
    QPointF out = c;
    // For crossings at 1, 3, 6 and 10 the inner stretches are 1-3 and 6-10; the wider one wins and
    // the point becomes (8, c.y()).
    for (qsizetype i = 0; i + 1 < xs.size(); i += 2) {
        if (xs[i + 1] - xs[i] > best) {
            best = xs[i + 1] - xs[i];
            out = QPointF((xs[i] + xs[i + 1]) / 2, c.y());
        }
    }
    return out;
}

Geometrie Geometrie::depuisSvg(const QByteArray& svg) {
    Geometrie g;
    // Only the text between "<svg" and its first ">" is searched for the viewBox; without an svg
    // tag the geometry stays empty and invalid.
    const qsizetype svgStart = svg.indexOf("<svg");
    const qsizetype svgEnd = svgStart < 0 ? -1 : svg.indexOf('>', svgStart);
    if (svgEnd < 0)
        return g;
    const QList<QByteArray> box =
        attribute(svg.mid(svgStart, svgEnd - svgStart), "viewBox").simplified().split(' ');
    // Exactly four numbers are needed after simplified() folds runs of blanks; otherwise m_vue
    // stays null and valide() fails.
    if (box.size() == 4)
        g.m_vue = QRectF(box[0].toDouble(), box[1].toDouble(), box[2].toDouble(), box[3].toDouble());
    qsizetype pos = svgEnd;
    while ((pos = svg.indexOf("<path", pos)) >= 0) {
        const qsizetype end = svg.indexOf('>', pos);
        if (end < 0)
            break;
        const QByteArray element = svg.mid(pos, end - pos);
        // Searching on from the element's end finds the next path rather than this one again.
        pos = end;
        Departement dep;
        dep.code = attribute(element, "id");
        dep.index = tally::cellIndex(dep.code);
        dep.forme = lireChemin(attribute(element, "d"));
        if (dep.index >= 1 && dep.index <= 97 && !dep.forme.isEmpty())
            g.m_departements.append(dep);
    }
    // The inset and the cells are built only for a usable map.
    if (!g.valide())
        return g;
    g.construireEncart();
    g.placerCellules();
    return g;
}

// Paris and its neighbours, enlarged about five times, in the sea off the
// Channel coast at the top left, where nothing else is drawn.
void Geometrie::construireEncart() {
    // The union of the inset départements' bounding boxes is the area to enlarge; without any of
    // them no inset is built.
    QRectF source;
    for (const Departement& d : m_departements) {
        if (dansEncart(d.index))
            source = source.isNull() ? boite(d.forme) : source.united(boite(d.forme));
    }
    if (source.isNull())
        return;
    // A margin of 2 units on each side keeps the outlines off the frame's edge.
    source.adjust(-2, -2, 2, 2);
    const double cote = m_vue.width() * 0.2;
    // The longer side of the source fills a fifth of the view width: with a view 600 wide and a
    // source 24 by 20, cote is 120 and the scale 5.
    const double echelle = cote / std::max(source.width(), source.height());
    m_cadreEncart =
        QRectF(m_vue.left() + 4, m_vue.top() + 4, source.width() * echelle, source.height() * echelle);
    for (const Departement& d : m_departements) {
        if (!dansEncart(d.index))
            continue;
        Departement e = d;
        for (Anneau& a : e.forme) {
            for (QPointF& p : a)
                p = m_cadreEncart.topLeft() + (p - source.topLeft()) * echelle;
        }
        m_encart.append(e);
    }
}

void Geometrie::placerCellules() {
    for (const Departement& d : m_departements) {
        // The inset départements get their cell on the inset only, not at their place on the map.
        if (dansEncart(d.index))
            continue;
        m_cellules.append({d.index, centreInterieur(d.forme), false});
    }
    for (const Departement& d : m_encart)
        m_cellules.append({d.index, centreInterieur(d.forme), true});
    // Sorted by index so the cells follow the département order whatever the order of the paths in
    // the file.
    std::sort(m_cellules.begin(), m_cellules.end(),
              [](const Cellule& a, const Cellule& b) { return a.index < b.index; });
}

} // namespace carte
