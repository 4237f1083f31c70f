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

// The window's font at a device pixel ratio: editorFont() at 1, where the layout was measured;
// at any other ratio a bitmap cut cannot be enlarged, so a scalable sans-serif of the same
// size in points, 8, takes its place.
QFont editorFontAt(qreal devicePixelRatio);

// The scalable family for ratios other than 1: the first of Microsoft Sans Serif, Liberation
// Sans and DejaVu Sans that there is; else none (the default family).
QString scalableFamily(const std::function<bool(const QString&)>& has);
