#include "DialogTitle.h"

#include <QDialog>
#include <QFontMetrics>
#include <QLayout>

namespace {

// The icon, the close, minimise and maximise buttons and the gaps of a usual title bar.
constexpr int TitleBarRoom = 160;

}  // namespace

void makeRoomForTitle(QDialog& dialog, QWidget& widestRow)
{
    QFont bold = dialog.font();  // title bars mostly show their title in bold
    bold.setBold(true);
    const int titleBar = QFontMetrics(bold).horizontalAdvance(dialog.windowTitle()) + TitleBarRoom;
    const QMargins margins = dialog.layout() ? dialog.layout()->contentsMargins() : QMargins();
    widestRow.setMinimumWidth(std::max(widestRow.minimumWidth(), titleBar - margins.left() - margins.right()));
}
