#pragma once

class QLabel;
class QString;

// Sets a label's text and widens or narrows it to that text, as the window's labels do; the
// parent cuts off what lies beyond its edge.
void setAutoSizedCaption(QLabel& label, const QString& caption);
