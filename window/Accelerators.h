#pragma once

#include <QString>

#include <utility>
#include <vector>

class QAbstractButton;
class QWidget;

// The window's accelerators (Alt and the underlined letter of a caption) focus their button or
// box and press it at once, each key in the order typed, so that a screen reader says what
// changed: Qt's own animate the click for a tenth of a second and drop
// the presses that come meanwhile. Where several buttons share a letter, the first of them in
// creation order that is enabled takes the key; Qt would only move the focus between them. The
// buttons in underlineOnly keep their underlined letter but give its key to the others, so that
// a shared key does the same at every press.
void pressAcceleratorsAtOnce(QWidget& window, const std::vector<const QAbstractButton*>& underlineOnly = {});

// A caption without its accelerator marks: "&Country&&Western" is "Country&Western".
QString captionWithoutMarks(const QString& caption);

// Each key that pressAcceleratorsAtOnce gives a button, "Alt+O", with that button.
std::vector<std::pair<QString, QAbstractButton*>>
acceleratorsOf(QWidget& window, const std::vector<const QAbstractButton*>& underlineOnly = {});
