/*
 * Requests activation, then runs the event loop until it comes or time runs out.
 */
#include "Activation.h"

#include <QTest>
#include <QWidget>

namespace szlg::test {

bool activate(QWidget& window, int timeoutMs)
{
    window.activateWindow();
    return QTest::qWaitForWindowActive(&window, timeoutMs);
}

}  // namespace szlg::test
