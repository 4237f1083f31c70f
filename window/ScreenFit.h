#pragma once

class QWidget;

// Fits the window to its screen's device pixel ratio: its font (editorFontAt), its buttons'
// pictures and its labels' widths. At a ratio of 1 the window stays as its layout was drawn.
void fitToScreen(QWidget& window);
