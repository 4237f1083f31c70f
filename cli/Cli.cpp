#include "Cli.h"

#include "Commands.h"

#include <ostream>

namespace szlg::cli {

namespace {

constexpr const char* kUsage = "usage: szlg <command> [arguments]   (szlg --help lists the commands)\n";

constexpr const char* kHelp =
    "szlg - check and rewrite .szlg verse databases, as the editor reads and writes them\n"
    "\n"
    "usage: szlg <command> [arguments]\n"
    "\n"
    "commands:\n"
    "  check FILE...    report where the editor reads a file differently from what was meant\n"
    "                   (szlg check --help lists what it looks for)\n"
    "  dump FILE        print the database as the editor loads it, as JSON (UTF-8)\n"
    "  resave IN OUT    write to OUT what opening IN in the editor and saving it would write\n"
    "  export FILE [--csv | --json] [-o OUT]\n"
    "                   write the database as CSV or JSON, for a spreadsheet or a script\n"
    "  import IN OUT    check an exported and edited CSV or JSON file and write it to OUT as\n"
    "                   the editor saves a database; nothing is written when a row has a problem\n"
    "                   (szlg export --help and szlg import --help tell more)\n"
    "\n"
    "Many changes at once: export, edit in a spreadsheet or with jq, import, open in the editor.\n"
    "  szlg export baza.szlg --csv -o baza.csv\n"
    "      open baza.csv in a spreadsheet (columns as text), edit, save it as CSV in UTF-8\n"
    "  szlg export baza.szlg -o baza.json\n"
    "  jq '(.verses[] | select(.verse | test(\"kot\"))).genres = 16' baza.json > nowa.json\n"
    "      or with jq: here every verse with \"kot\" becomes DiscoPolo only\n"
    "  szlg import baza.csv baza.szlg      (or szlg import nowa.json baza.szlg)\n"
    "      checks every row; on a problem, names its row and writes nothing\n"
    "  then open baza.szlg in the editor: every change is there, and nothing else changed\n"
    "\n"
    "Exit status: 0 on success, 1 when check finds something or import refuses its input, 2 when a\n"
    "file cannot be read or written, or on a usage error.\n";

struct Command {
    const char* name;
    int (*run)(const Args&, std::ostream&, std::ostream&);
};

constexpr Command kCommands[] = {
    {"check", checkCommand},
    {"dump", dumpCommand},
    {"export", exportCommand},
    {"import", importCommand},
    {"resave", resaveCommand},
};

}  // namespace

int run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    if (args.empty()) {
        err << kUsage;
        return kExitError;
    }
    if (args[0] == "--help" || args[0] == "-h" || args[0] == "help") {
        out << kHelp;
        return kExitOk;
    }
    for (const Command& command : kCommands)
        if (args[0] == command.name)
            return command.run(Args(args.begin() + 1, args.end()), out, err);
    err << "szlg: unknown command '" << args[0] << "'\n" << kUsage;
    return kExitError;
}

}  // namespace szlg::cli
