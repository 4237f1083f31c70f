/*
 * Wraps event delivery in a try block, so that an exception thrown by a handler ends in a modal
 * message box instead of unwinding through Qt's event loop.
 */
#include "Application.h"

#include <QIcon>
#include <QMessageBox>

#include <exception>

TApplication::TApplication(int& argc, char** argv) : QApplication(argc, argv)
{
    // The title is not made the display name: Qt would append that to every window's title.
    setApplicationName(QStringLiteral("szlg-editor"));
    setWindowIcon(QIcon(QStringLiteral(":/app/mainicon.xpm")));
}

bool TApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& error) {
        showUnhandledError(QString::fromUtf8(error.what()));
    } catch (...) {
        showUnhandledError(QStringLiteral("Nieznany błąd"));
    }
    // Reached only after an exception: the event is reported to Qt as not handled.
    return false;
}

void TApplication::showUnhandledError(const QString& message)
{
    QMessageBox box(QMessageBox::Critical, ApplicationTitle, message + u'.', QMessageBox::Ok, activeWindow());
    box.exec();
}
