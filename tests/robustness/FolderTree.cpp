/*
 * Walks a folder with its subfolders and notes what stands at each path, so that two snapshots can
 * be compared as plain maps.
 */
#include "FolderTree.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <filesystem>

FolderTree treeOf(const QString& folder)
{
    FolderTree tree;
    const QDir root(folder);
    QDirIterator entries(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                         QDirIterator::Subdirectories);
    while (entries.hasNext()) {
        const QFileInfo entry = entries.nextFileInfo();
        std::string& shown = tree[root.relativeFilePath(entry.filePath()).toStdString()];
        // Links are asked about first, since isDir() follows them: a link to a folder would
        // otherwise show as "<folder>" and hide a changed target.
        if (entry.isSymLink()) {
            shown = "-> " + std::filesystem::read_symlink(QFile::encodeName(entry.filePath()).toStdString()).string();
        } else if (entry.isDir()) {
            shown = "<folder>";
        } else {
            QFile file(entry.filePath());
            shown = file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : "<unreadable>";
        }
    }
    return tree;
}
