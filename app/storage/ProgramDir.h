#pragma once

// The program directory: every data file lives beside the executable.

#include <QString>

namespace progdir {

inline const QString kRegister = QStringLiteral("Liste_Activite.txt");
inline const QString kDirectory = QStringLiteral("Liste_Prenom.txt");
inline const QString kScratch = QStringLiteral("Temporaire.txt");
inline const QString kScratchInsert = QStringLiteral("Temporaire6.txt");

// The folder of the executable, without a trailing separator.
QString directory();
// Tests point the program at a folder of their own; empty goes back to the executable's.
void setDirectory(const QString& directory);
// The directory joined with a file name.
QString file(const QString& name);
// The activation's log: the reference as typed, then ".txt".
QString logFile(const QString& numActivite);

} // namespace progdir
