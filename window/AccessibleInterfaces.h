#pragma once

class QString;
class QWidget;

// What the editor's own widgets tell assistive technology beyond Qt's defaults: the window is a
// frame; the status bar's panels are objects of their own, named by their text, each change of
// text told as a change of name, and so is its announcement; the window's buttons and boxes list
// the keys that work on them, as set below, not the underlined letter alone.
// Installed once, before the window is made.
void installAccessibleInterfaces();

// The keys that press or toggle a button of the window, as the user presses them: its
// accelerator ("Alt+N") and the window's key that does the same ("PgDown").
void setAccessibleMnemonic(QWidget& button, const QString& key);
void setAccessibleShortcut(QWidget& button, const QString& key);
