/*
 * Throws an exception out of a timer's handler and checks that the user sees it in a message box
 * and that the event loop still runs afterwards.
 */
#include "Application.h"
#include "ModalAnswer.h"

#include <QAbstractButton>
#include <QEventLoop>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <stdexcept>

using namespace Qt::StringLiterals;

namespace {

TEST(ErrorGuardTest, AnErrorEscapingAHandlerIsShownAndTheProgramGoesOn)
{
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QStringList buttons;
    ModalAnswer answer([&](QWidget& dialog) {
        auto& box = dynamic_cast<QMessageBox&>(dialog);
        title = box.windowTitle();
        text = box.text();
        icon = box.icon();
        for (QAbstractButton* b : box.buttons())
            buttons << b->text();
        // Return closes the box, so everything the checks need is copied out of it first.
        QTest::keyClick(&box, Qt::Key_Return);
    });

    QEventLoop loop;
    bool wentOn = false;
    QTimer::singleShot(0, [] { throw std::runtime_error("Nie mogę czytać dalej"); });
    QTimer::singleShot(0, [&] {
        QTimer::singleShot(100, [&] {
            wentOn = true;
            loop.quit();
        });
    });
    // Ends the loop if the later timer never fires; wentOn then stays false and the test fails
    // instead of hanging.
    QTimer::singleShot(10000, &loop, &QEventLoop::quit);
    loop.exec();

    ASSERT_TRUE(answer.answered());
    EXPECT_EQ(title, u"Szlagierownik DataBase Editor"_s);
    // The box adds the full stop that the thrown text lacks.
    EXPECT_EQ(text, u"Nie mogę czytać dalej."_s);
    EXPECT_EQ(icon, QMessageBox::Critical);
    EXPECT_EQ(buttons, QStringList({u"OK"_s}));
    EXPECT_TRUE(wentOn);
}

}  // namespace

int main(int argc, char* argv[])
{
    ::testing::InitGoogleTest(&argc, argv);
    // Set before the application is constructed, since Qt chooses its platform plugin then; a
    // value given from outside wins.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    TApplication application(argc, argv);
    return RUN_ALL_TESTS();
}
