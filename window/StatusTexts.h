#pragma once

#include <QString>

// The words of the status panel; where they end in "Pozycja: ", the position follows.
inline const QString StatusReady = QStringLiteral("Baza: OK Pozycja: ");
inline const QString StatusSaving = QStringLiteral("Baza: Zapisuję Pozycja: ");
inline const QString StatusFlushing = QStringLiteral("Baza: Zapisuję na dysk…");
inline const QString StatusNotSaved = QStringLiteral("Nie zapisano");
