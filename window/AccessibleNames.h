#pragma once

class QWidget;

// What a screen reader says of each control of the editor's window: a name, by its action or
// by its label, and a description of what it holds or does. The edit fields' labels become
// their buddies.
void nameForAssistiveTools(QWidget& window);
