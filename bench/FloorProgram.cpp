// A bare Qt program that shows the editor's controls (FloorWindow.h) and nothing of the editor
// itself: the floor of the whole-process start-up benchmark.
#include "FloorWindow.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    const auto window = szlg::bench::floorWindow();
    window->show();
    return application.exec();
}
