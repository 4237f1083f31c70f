#include "Cli.h"

#include "Commands.h"
#include "Printable.h"

#include <ostream>

namespace szlg::cli {

namespace {

constexpr const char* Usage = "usage: szlg <command> [arguments]   (szlg --help lists the commands)\n";

constexpr const char* Help =
    "szlg - check and rewrite .szlg verse databases, as the editor reads and writes them\n"
    "\n"
    "usage: szlg <command> [arguments]\n"
    "\n"
    "commands:\n"
    "  check FILE...    report where the editor reads a file differently from what was meant\n"
    "                   (szlg check --help lists what it looks for)\n"
    "  dump FILE        print the database as the editor loads it, as JSON (UTF-8)\n"
    "  resave IN OUT    write to OUT what opening IN in the editor and saving it would write\n"
    "\n"
    "Exit status: 0 on success, 1 when check finds something, 2 when a file cannot be read or\n"
    "written, or on a usage error.\n";

struct Command {
    const char* name;
    int (*run)(const Args&, std::ostream&, std::ostream&);
};

constexpr Command CommandTable[] = {
    {"check", checkCommand},
    {"dump", dumpCommand},
    {"resave", resaveCommand},
};

}  // namespace

int run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    if (args.empty()) {
        err << Usage;
        return ExitError;
    }
    if (args[0] == "--help" || args[0] == "-h" || args[0] == "help") {
        out << Help;
        return ExitOk;
    }
    for (const Command& command : CommandTable)
        if (args[0] == command.name)
            return command.run(Args(args.begin() + 1, args.end()), out, err);
    err << "szlg: unknown command '" << printable(args[0]) << "'\n" << Usage;
    return ExitError;
}

}  // namespace szlg::cli
