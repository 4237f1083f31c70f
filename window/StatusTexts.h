#pragma once

#include <QString>

// The words of the status panel that the position shown follows.
inline const QString StatusReady = QStringLiteral("Baza: OK Pozycja: ");
inline const QString StatusSaving = QStringLiteral("Baza: Zapisuję Pozycja: ");
