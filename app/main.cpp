#include "Application.h"
#include "Editor.h"

int main(int, char* argv[])
{
    // The editor takes no arguments: Qt is not shown any either, so none can change it.
    int qtArgc = 1;
    TApplication application(qtArgc, argv);
    TForm1 Form1;
    Form1.setWindowIconText(ApplicationTitle);  // what a taskbar shows for the program
    Form1.show();
    return application.exec();
}
