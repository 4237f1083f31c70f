#pragma once

#include <QString>

#include <map>
#include <string>

// Everything under a folder, hidden files included: each entry's path relative to the folder,
// with a file's bytes, a link's target or "<folder>". Two trees are equal when a save left
// no trace: no temporary file, no file changed, no link replaced.
using FolderTree = std::map<std::string, std::string>;

FolderTree treeOf(const QString& folder);
