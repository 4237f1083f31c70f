#pragma once

class QWidget;

namespace szlg::test {

// Makes the window the active one, where its keys go, as a window manager would, and waits
// until it is; false when the system would not within the time.
bool activate(QWidget& window, int timeoutMs = 5000);

}  // namespace szlg::test
