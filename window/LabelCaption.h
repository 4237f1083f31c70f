#pragma once

class QLabel;
class QString;

// Sets a label's text and widens or narrows it to that text, as the window's labels do; the
// parent cuts off what lies beyond its edge.
void setAutoSizedCaption(QLabel& label, const QString& caption);

// Widens a label laid out for its text in MS Sans Serif to that text in the window's font, when
// that font draws it wider: a centred caption is not cut off at both ends.
void fitToCaption(QLabel& label);
