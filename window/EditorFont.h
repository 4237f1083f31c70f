#pragma once

#include <QFont>

// "MS Sans Serif" at 8 points (11 pixels), which the window's layout is measured in. Where it
// is not to be had, Liberation Sans, whose widths come closest, and otherwise the default
// family.
QFont editorFont();
