#pragma once

// Messages of the main window's entry checks, shared by the field keys and
// the recording.

#include <QString>

namespace entry {

inline const QString kMax3 = QStringLiteral("3 caracteres maxi");
inline const QString kMax12 = QStringLiteral("12 caracteres maxi");
inline const QString kMax15 = QStringLiteral("15 caracteres maxi");
inline const QString kMax30 = QStringLiteral("30 caracteres maxi");
inline const QString kDpt2 = QStringLiteral("2 caractères pour le département");
inline const QString kNoCallsign = QStringLiteral("Entrez un indicatif");
inline const QString kDateFormat =
    QStringLiteral("Attention le format date doit etre jj/mm/aa. Les '/' sont automatiques");
inline const QString kTimeFormat =
    QStringLiteral("Attention le format de l'heure doit etre hhmm les ':' sont automatique");

// The list indexes taken when the settings hold none: "3.5" and "SSB".
inline const QString kBandeParDefaut = QStringLiteral("1");
inline const QString kModeParDefaut = QStringLiteral("0");

} // namespace entry
