#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// The database named on the command line: the first argument after the program's name that is
// not an option (Qt takes its own options out before), as an absolute path, the way the open
// dialog gives one; after a "--", the argument that follows, whatever it starts with. Any
// further names are left alone.
std::optional<QString> fileArgument(const QStringList& arguments);

// The first argument before a "--" that is an option, once Qt has taken its own out: one that
// the editor does not know, as --help and --version are answered before.
std::optional<QString> unknownOption(const QStringList& arguments);
