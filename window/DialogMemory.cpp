/*
 * Keeps the dialogs' choices under two settings keys and works out folders from the stored
 * database paths at each call, so no second list can fall out of step.
 */
#include "DialogMemory.h"

#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

namespace {

const QString FilterKey = QStringLiteral("open/filter");
const QString DatabasesKey = QStringLiteral("open/databases");

}  // namespace

QString DialogMemory::filter(const QStringList& filters) const
{
    const QString chosen = settings_.value(FilterKey).toString();
    // A stored filter no longer offered gives way to the first; an empty list gives an empty
    // string.
    return filters.contains(chosen) ? chosen : filters.value(0);
}

void DialogMemory::setFilter(const QString& filter)
{
    settings_.setValue(FilterKey, filter);
}

void DialogMemory::remember(const QString& database)
{
    QStringList databases = settings_.value(DatabasesKey).toStringList();
    // Removed before it is put in front, so a path stands once: a, b, c becomes c, a, b.
    databases.removeAll(database);
    databases.prepend(database);
    settings_.setValue(DatabasesKey, databases.mid(0, Databases));
}

QStringList DialogMemory::folders() const
{
    QStringList folders;
    for (const QString& database : settings_.value(DatabasesKey).toStringList())
        if (const QString folder = QFileInfo(database).absolutePath(); !folders.contains(folder))
            folders << folder;
    return folders;
}

QDir DialogMemory::startFolder() const
{
    const QStringList last = folders();
    // Only the latest folder is tried; when it is gone, older ones are passed over.
    if (!last.isEmpty() && QFileInfo(last.constFirst()).isDir())
        return QDir(last.constFirst());
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return QFileInfo(documents).isDir() ? QDir(documents) : QDir::home();
}
