#pragma once

// The per-user settings store: application "Assistant", section "Setup "
// (with its trailing blank, which makes it a section of its own). Callers
// name only the key; every value is text, Booleans read back as Booleans.

#include <QString>

namespace settings {

// Keys, as the store holds them.
inline const QString kIndicatif = QStringLiteral("Indicatif");
inline const QString kLogger = QStringLiteral("Logger");
inline const QString kNumActivite = QStringLiteral("N° Activite");
inline const QString kNomActivite = QStringLiteral("Nom Activite");
inline const QString kNumCanton = QStringLiteral("N° Canton");
inline const QString kNumCP = QStringLiteral("N° CP");
inline const QString kCommune = QStringLiteral("Commune");
inline const QString kTypeActivite = QStringLiteral("Type Activite");
inline const QString kDateActivite = QStringLiteral("Date Activite");
inline const QString kCheminRepertoire = QStringLiteral("Chemin Repertoire");
inline const QString kRevision = QStringLiteral("Revision");
inline const QString kModeActivite = QStringLiteral("Mode Activite");
inline const QString kBandeActivite = QStringLiteral("Bande Activite");
inline const QString kModeRefrappe = QStringLiteral("Mode_Refrappe");
inline const QString kHeureUtc = QStringLiteral("Heure UTC");
inline const QString kTransceiver = QStringLiteral("Transceiver");
inline const QString kAntenne = QStringLiteral("Antenne");
// The maker's web site, whose page "/Affichage2.htm" tells of new releases.
inline const QString kSite = QStringLiteral("Site");
inline const QString kSiteParDefaut = QStringLiteral("http://www.orvane-assistant.fr");
// The operator's copy of MASTER.SCP; empty for the one hamradio-files installs.
inline const QString kMasterScp = QStringLiteral("Fichier MASTER.SCP");

inline const QString kApplication = QStringLiteral("Assistant");
inline const QString kSection = QStringLiteral("Setup ");

QString read(const QString& key, const QString& defaultValue = QString());
bool readBool(const QString& key, bool defaultValue);
void write(const QString& key, const QString& value);
void writeBool(const QString& key, bool value);

// Tests keep the store in a file of their own; an empty path goes back to the user's store.
void useFile(const QString& iniPath);

} // namespace settings
