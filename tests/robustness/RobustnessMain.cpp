#include "ConfinedChild.h"

#include <QApplication>

#include <gtest/gtest.h>

int main(int argc, char* argv[])
{
    ::testing::InitGoogleTest(&argc, argv);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");  // also when CTest lists the tests at build time
    takeOnConfinement();
    QApplication application(argc, argv);
    return RUN_ALL_TESTS();
}
