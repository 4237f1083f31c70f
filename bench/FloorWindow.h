#pragma once

#include <QWidget>

#include <memory>

namespace szlg::bench {

// What Qt itself needs for the editor's window: the same number and kinds of controls, in the
// same places and with the same captions, in a window of the same size, and the file dialog set
// up as the editor sets up its own; none of the editor's own font, colours, pictures, cursor or
// handlers.
std::unique_ptr<QWidget> floorWindow();

}  // namespace szlg::bench
