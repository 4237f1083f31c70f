#pragma once

#include <QApplication>

inline const QString ApplicationTitle = QStringLiteral("Szlagierownik DataBase Editor");

// The editor's application object. An error that escapes an event handler does not end the
// program: it is shown in a box captioned with the application title, and the event loop goes
// on with the next event.
class TApplication : public QApplication {
    Q_OBJECT

public:
    TApplication(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;

private:
    void showUnhandledError(const QString& message);
};
