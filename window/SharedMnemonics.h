#pragma once

class QWidget;

// Where several buttons of a window share an accelerator letter, the first of them in creation
// order that is enabled takes the key. Qt would instead only move the focus between them.
void resolveSharedMnemonics(QWidget& window);
