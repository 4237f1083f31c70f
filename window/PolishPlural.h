#pragma once

#include <QString>

// A count with its noun in the form Polish gives it: 1 wers, 2 wersy, 5 wersów, 22 wersy.
inline QString counted(int n, const QString& one, const QString& few, const QString& many)
{
    const int ones = n % 10;
    const int tens = n % 100;
    const QString& noun = n == 1 ? one : ones >= 2 && ones <= 4 && !(tens >= 12 && tens <= 14) ? few : many;
    return QString::number(n) + u' ' + noun;
}
