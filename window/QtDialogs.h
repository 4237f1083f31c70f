#pragma once

#include "DialogMemory.h"
#include "Dialogs.h"

#include <QDir>

class QFileDialog;
class QWidget;

// Qt's dialogs: one reused non-native file dialog, standard message boxes, and the jump and
// find dialogs, all over the window. The file dialogs start in the folder of the database on
// screen, else of the last one, else in the user's documents; the open dialog keeps the filter
// chosen last, across runs too, and lists the folders of the last databases.
class QtDialogs : public Dialogs {
public:
    QtDialogs(QFileDialog& openDialog, QWidget& window);

    std::optional<QString> openFile() override;
    std::optional<QString> saveFile() override;
    void databaseShown(const QString& path) override;
    MessageResult message(const QString& text, MessageKind kind, MessageButtons buttons) override;
    std::optional<int> jumpTo(int current, int last) override;
    std::optional<FindQuery> find(const FindQuery& last) override;
    void keys(const std::vector<KeyHelp>& list) override;

private:
    void offerLastConfirmedUse();
    void returnToWindow();

    QFileDialog& openDialog_;
    QWidget& window_;
    DialogMemory memory_;
    QDir confirmedDirectory_;
    QString confirmedFilter_;
    QString confirmedPath_;
    QString database_;  // the database the window shows, empty for one not saved yet
};

// Gives the file dialog its title, filters and options.
void configureOpenDialog(QFileDialog& dialog);
