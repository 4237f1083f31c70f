/*
 * Creates the QApplication in a static initializer, which runs on the first call only.
 */
#include "BenchApplication.h"
#include "BenchFiles.h"

#include <QApplication>

namespace szlg::bench {

void ensureApplication()
{
    // QApplication keeps a reference to argc and needs argv for its whole life, so both are
    // static.
    static int argc = 1;
    static char name[] = "szlg-bench";
    static char* argv[] = {name, nullptr};
    [[maybe_unused]] static const QApplication* application = [] {
        // Set before the constructor runs, because it chooses the platform plugin from this
        // variable.
        qputenv("QT_QPA_PLATFORM", "offscreen");
        for (const std::string& variable : privateQtVariables()) {
            const std::size_t equals = variable.find('=');
            qputenv(variable.substr(0, equals).c_str(), QByteArray::fromStdString(variable.substr(equals + 1)));
        }
        return new QApplication(argc, argv);
    }();
}

}  // namespace szlg::bench
