#pragma once

#include <QIcon>

class QAbstractButton;

// A button's picture, drawn without blur at the device pixel ratio: as it is at 1, with each
// pixel doubled (tripled...) at a whole ratio, smoothly scaled at any other.
QIcon buttonPicture(const QString& path, qreal devicePixelRatio);

// Gives the button its picture, and keeps the picture's path for a change of ratio.
void setButtonPicture(QAbstractButton& button, const QString& path, qreal devicePixelRatio);

// After a change of ratio: every picture set by the call above drawn anew for the new one.
void redrawButtonPictures(QWidget& window, qreal devicePixelRatio);
