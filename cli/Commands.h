#pragma once

#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace szlg::cli {

using Args = std::vector<std::string>;

// A command's arguments once the command table has sorted out its options: the words that are
// no options (a lone "-" among them, and every word after "--"), the flags given and the
// value of -o and of the other options that take one. Words that the table does not know for
// the command never get this far.
struct CommandLine {
    std::vector<std::string> operands;
    std::vector<std::string> flags;
    std::optional<std::string> output;
    std::vector<std::pair<std::string, std::string>> values;  // option, value

    std::optional<std::string> value(std::string_view option) const
    {
        for (const auto& [given, value] : values)
            if (given == option)
                return value;
        return std::nullopt;
    }

    bool has(std::string_view flag) const
    {
        for (const std::string& given : flags)
            if (given == flag)
                return true;
        return false;
    }
};

// Where a command reads "-" from and writes to.
struct Streams {
    std::istream& in;
    std::ostream& out;
    std::ostream& err;
};

// What a command returns when its arguments do not fit its usage line, once it has said why:
// szlg prints that line.
inline constexpr int UsageError = -1;

int checkCommand(const CommandLine& line, Streams& io);
int diffCommand(const CommandLine& line, Streams& io);
int dumpCommand(const CommandLine& line, Streams& io);
int exportCommand(const CommandLine& line, Streams& io);
int importCommand(const CommandLine& line, Streams& io);
int resaveCommand(const CommandLine& line, Streams& io);
int statsCommand(const CommandLine& line, Streams& io);

}  // namespace szlg::cli
