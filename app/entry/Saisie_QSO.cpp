#include "entry/Saisie_QSO.h"

Saisie_QSO::Saisie_QSO(Setup* setup) : m_setup(setup) { setObjectName(QStringLiteral("Saisie_QSO")); }

void Saisie_QSO::open() { show(); }
