/*
 * Gives the program's fixed texts: the revision number, the window caption built from it, the
 * history of releases and the About text. Each function builds its text anew, and caption and
 * about both embed revision().
 */
#include "setup/Revision.h"

#include <QStringList>

namespace revision {

QString revision() {
    // The leading blank is part of the value; caption and about append it directly after
    // "Revision".
    return QStringLiteral(" 1.3.1");
}

QString caption() {
    // With the blank that revision() supplies, the caption ends in "Revision  1.3.1", with two
    // blanks.
    return QStringLiteral("  Orvane_Assistant    Revision ") + revision();
}

QString history() {
    static const QStringList lines = {
        QStringLiteral("V1.0.0   le 02/12/2005 creation"),
        QStringLiteral("V1.0.1   le 04/12/2005 Ajout verification des doubles"),
        QStringLiteral("V1.2.0   le 05/05/2006 Ajout champs obligatoires dans setup"),
        QStringLiteral(
            "V1.2.1   le 06/06/2006 Ajout Saisie heure sans ':' en differe + etiquette Decadry DLW "
            "1799/4799"),
        QStringLiteral("V1.2.2   le 01/02/2007 Ajout selection des QSO pour édition des étiquettes"),
        QStringLiteral("V1.2.3   le 21/03/2007 Ajout affichage total départements contactés toutes QRG"),
        QStringLiteral("V1.2.4   le 02/05/2007 Modifié ordre de saisie et verification des doubles"),
        QStringLiteral("V1.2.5   le 03/05/2007 Ajouté recuperation du dernier QSO effacé"),
        QStringLiteral("V1.2.6   le 14/05/2007 Modifié le texte des etiquettes pour QSL"),
        QStringLiteral("V1.2.7   le 20/06/2007 Ajouté bande de 1.6 a 144 MHz et exportation format C_Trafic"),
        QStringLiteral("V1.2.8   le 20/11/2007 Ajouté vérification du département saisie"),
        QStringLiteral("V1.2.9   le 03/02/2008 Recentrage des étiquettes pour QSL"),
        QStringLiteral("V1.3.0   le 08/04/2012 Ajout Dpt apres l'indicatif sur les etiquettes"),
        QStringLiteral("V1.3.1   le 02/05/2012 Ajout liste des pays contactés"),
    };
    QString text;
    for (const QString& l : lines)
        text += l + QStringLiteral("\r\n");
    return text;
}

QString about() {
    // The revision is followed by an empty line, then the description and the credits for the map
    // and the prefix table.
    return QStringLiteral("Orvane_Assistant  Revision ") + revision() +
           QStringLiteral("\r\n\r\nCarnet de trafic pour les activations de diplômes français.\r\n"
                          "Carte des départements : MapSVG (mapsvg.com), CC BY 4.0.\r\n"
                          "Table des préfixes DXCC : d'après cty.csv (country-files.com), licence MIT.");
}

} // namespace revision
