#pragma once

class QLabel;
class QString;
class QWidget;

// Sets a label's text and widens or narrows it to that text, as the window's labels do; the
// parent cuts off what lies beyond its edge.
void setAutoSizedCaption(QLabel& label, const QString& caption);

// A caption of words and a name, sized the same way; where the whole would reach past the
// parent's right edge, the name gives up letters in its middle for "…", and the tooltip holds
// the name in full.
void setNamingCaption(QLabel& label, const QString& words, const QString& name, const QString& fullName);

// After a change of font: every caption set by the calls above fitted again as it was set.
void refitCaptions(QWidget& window);

// Widens a label laid out for its text in MS Sans Serif to that text in the window's font, when
// that font draws it wider: a centred caption is not cut off at both ends.
void fitToCaption(QLabel& label);
