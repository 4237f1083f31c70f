#pragma once

#include <QString>

// "Baza: Zapisuję Pozycja: " and a position, for every verse of a save: rebuilt in one buffer,
// so that thousands of them cost no allocation.
class SavingStatus {
public:
    SavingStatus();

    QStringView at(int pozycja);

private:
    QString text_;
    qsizetype prefix_;
};
