#pragma once

class QWidget;

// The window's accelerators (Alt and the underlined letter of a caption) press their button at
// once, each key in the order typed: Qt's own animate the click for a tenth of a second and drop
// the presses that come meanwhile. Where several buttons share a letter, the first of them in
// creation order that is enabled takes the key; Qt would only move the focus between them.
void pressAcceleratorsAtOnce(QWidget& window);
