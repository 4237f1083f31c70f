/*
 * Picks the file to open and the first unknown option out of the argument list; both scans skip
 * the program's name and take "--" as the end of options.
 */
#include "FileArgument.h"

#include <QFileInfo>

std::optional<QString> fileArgument(const QStringList& arguments)
{
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        if (arguments[i] == u"--")
            return i + 1 < arguments.size() ? std::optional(QFileInfo(arguments[i + 1]).absoluteFilePath())
                                            : std::nullopt;
        if (!arguments[i].startsWith(u'-'))
            return QFileInfo(arguments[i]).absoluteFilePath();
    }
    return std::nullopt;
}

std::optional<QString> unknownOption(const QStringList& arguments)
{
    // The size test keeps a lone "-" from being reported.
    for (qsizetype i = 1; i < arguments.size() && arguments[i] != u"--"; ++i)
        if (arguments[i].startsWith(u'-') && arguments[i].size() > 1)
            return arguments[i];
    return std::nullopt;
}
