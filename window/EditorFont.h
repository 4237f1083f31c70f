#pragma once

#include <QFont>
#include <QString>

#include <functional>

// "MS Sans Serif" at 8 points (11 pixels), which the window's layout is measured in. Where it
// is not to be had, Liberation Sans, whose widths come closest, and otherwise the default
// family.
QFont editorFont();

// The family of editorFont(), given which families there are and which of them are outline
// fonts, drawn at any size: "MS Sans Serif" as an outline font; else its outline cut,
// "Microsoft Sans Serif", with the same widths; else "MS Sans Serif" as a bitmap font; else
// Liberation Sans; else none (the default family).
QString editorFamily(const std::function<bool(const QString&)>& has,
                     const std::function<bool(const QString&)>& isOutline);
