#pragma once

#include "Dialogs.h"

#include <QDir>

class QFileDialog;
class QWidget;

// Qt's dialogs: one reused non-native file dialog, standard message boxes, and the jump and
// find dialogs, all over the window.
class QtDialogs : public Dialogs {
public:
    QtDialogs(QFileDialog& openDialog, QWidget& window);

    std::optional<QString> openFile() override;
    std::optional<QString> saveFile() override;
    MessageResult message(const QString& text, MessageKind kind, MessageButtons buttons) override;
    std::optional<int> jumpTo(int current, int last) override;
    std::optional<FindQuery> find(const FindQuery& last) override;
    void keys(const std::vector<KeyHelp>& list) override;

private:
    void offerLastConfirmedUse();
    void returnToWindow();

    QFileDialog& openDialog_;
    QWidget& window_;
    QDir confirmedDirectory_;
    QString confirmedFilter_;
    QString confirmedPath_;
};

// Gives the file dialog its title, filters and options.
void configureOpenDialog(QFileDialog& dialog);
