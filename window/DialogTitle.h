#pragma once

class QDialog;
class QWidget;

// Widens a dialog to what its title needs in a title bar beside the bar's icon and buttons, so
// that the window manager need not cut the title short. The dialog's layout sizes it, so the
// widest of its rows, given here, takes the width.
void makeRoomForTitle(QDialog& dialog, QWidget& widestRow);
