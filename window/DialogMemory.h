#pragma once

#include <QDir>
#include <QSettings>
#include <QString>
#include <QStringList>

// What the file dialogs remember from run to run, in the user's settings: the open dialog's
// filter and the last databases.
class DialogMemory {
public:
    static constexpr int Databases = 10;

    // The filter chosen last, when it is one of these; else the first of them.
    QString filter(const QStringList& filters) const;
    void setFilter(const QString& filter);

    // The database goes to the head of the list of the last ones.
    void remember(const QString& database);
    // The folders of the last databases, the latest first, each once.
    QStringList folders() const;
    // The folder of the last database while it exists, else the user's documents.
    QDir startFolder() const;

private:
    // An INI file on every system, so that tests can give it a folder of their own.
    QSettings settings_{QSettings::IniFormat, QSettings::UserScope, QStringLiteral("szlg"),
                        QStringLiteral("szlg-editor")};
};
