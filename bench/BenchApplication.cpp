#include "BenchApplication.h"

#include <QApplication>

namespace szlg::bench {

void ensureApplication()
{
    static int argc = 1;
    static char name[] = "szlg-bench";
    static char* argv[] = {name, nullptr};
    [[maybe_unused]] static const QApplication* application = [] {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        return new QApplication(argc, argv);
    }();
}

}  // namespace szlg::bench
