#pragma once

class QPalette;
class QWidget;

// Whether a palette is a dark one: its window colour dark, its text light.
bool isDark(const QPalette& palette);

// The window's colours from the application's palette: the button face as its background; on a
// light palette the credits line in blue, on a dark one in the palette's link colour; and the
// link label in the colours that go with the palette.
void applyWindowColours(QWidget& window);
