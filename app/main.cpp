#include "Application.h"
#include "Editor.h"
#include "FileArgument.h"
#include "ProgramInformation.h"
#include "QtTranslations.h"

#include <iostream>

int main(int argc, char* argv[])
{
    if (const auto status = printProgramInformation(argc, argv, std::cout))
        return *status;
    TApplication application(argc, argv);
    if (const auto option = unknownOption(QCoreApplication::arguments()))
        return refuseUnknownOption(option->toStdString(), std::cerr);
    const auto qtTexts = installQtTranslations();
    TForm1 Form1;
    Form1.setWindowIconText(ApplicationTitle);  // what a taskbar shows for the program
    Form1.show();
    // From the event loop, once the window is up: a refused file's message then has a window
    // to stand over, and an error in the load meets the application's error guard.
    if (const auto path = fileArgument(QCoreApplication::arguments()))
        QMetaObject::invokeMethod(
            &Form1, [&Form1, path = *path] { Form1.otworz(path); }, Qt::QueuedConnection);
    return application.exec();
}
