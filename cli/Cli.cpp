#include "Cli.h"

#include "Commands.h"
#include "Printable.h"

#include <algorithm>
#include <ostream>
#include <string_view>

namespace szlg::cli {

namespace {

struct Command {
    std::string_view name;
    std::string_view arguments;  // as the usage line shows them
    std::string_view summary;    // the one line in `szlg --help`
    std::string_view help;       // what `szlg NAME --help` prints after the usage line
    int (*run)(const Args&, std::ostream&, std::ostream&);
};

constexpr Command CommandTable[] = {
    {"check", "[--json] FILE...", "report where the editor reads a file differently from what was meant",
     "Reads each FILE as the editor does and reports every line that the editor will read\n"
     "differently from what its author most likely meant, one per line:\n"
     "  FILE:LINE: KIND: message\n"
     "LINE counts lines as a text editor does (CR LF, CR and LF each end a line). Then one\n"
     "summary line per file:\n"
     "  FILE: N verses, M header lines, K rhymes derived\n"
     "where K counts the verses that the file gives without a rhyme.\n"
     "\n"
     "kinds:\n"
     "  lf-line-ends      lines end with LF alone: the editor reads up to the next CR as one line\n"
     "  end-mark          a 0x1A byte ends the data: the bytes after it are ignored\n"
     "  long-line         a line over 100 characters not starting with \"#\": read as a header line\n"
     "  no-code           a verse line without a code number: all five genres, audience both\n"
     "  odd-code          a code number that is none of the 96 genre/audience combinations\n"
     "  lone-separator    the text part starts with \"|\" and holds no second \"|\": the verse\n"
     "                    itself starts with \"|\"\n"
     "  rhyme-cut         a rhyme over 10 characters: the rest is dropped\n"
     "  too-long-to-save  the verse written back with its code is over 100 characters, even with\n"
     "                    the rhyme left for the next load to derive: the editor will not save the file\n"
     "  too-large         over 4999 verses, 50 header lines or 16 MiB: the editor refuses the file\n"
     "\n"
     "options:\n"
     "  --json            print one JSON array of {\"file\", \"line\", \"kind\", \"message\"} and\n"
     "                    {\"file\", \"verses\", \"headers\", \"derived\"} objects instead\n"
     "\n"
     "Exit status: 0 when no file has a finding, 1 when one has, 2 when a file cannot be read\n"
     "(the others are still checked) or on a usage error.\n",
     checkCommand},
    {"dump", "FILE", "print the database as the editor loads it, as JSON (UTF-8)",
     "Loads FILE as the editor does and prints it as one JSON object:\n"
     "  {\"headers\": [...], \"verses\": [{\"position\", \"genres\", \"audience\", \"rhyme\", \"verse\"}, ...]}\n"
     "with the texts converted from Windows-1250 to UTF-8 and the rhymes that the file leaves\n"
     "out derived, as the editor shows them.\n"
     "\n"
     "Exit status: 0, or 2 when the file cannot be read or the editor would refuse it.\n",
     dumpCommand},
    {"resave", "IN OUT", "write to OUT what opening IN in the editor and saving it would write",
     "Loads IN as the editor does and writes to OUT what saving it from the editor would write:\n"
     "the header lines first, then every verse, the first one committed as the editor commits\n"
     "the record on screen. When the save fails, OUT stays as it was.\n"
     "\n"
     "Exit status: 0, or 2 when IN cannot be read, the editor would refuse it or OUT cannot be\n"
     "written.\n",
     resaveCommand},
    {"export", "FILE [--csv | --json] [-o OUT]", "write the database as CSV or JSON, for a spreadsheet or a script",
     "Writes the database FILE as the editor loads it, for a spreadsheet or a script; szlg import\n"
     "reads it back, edited or not.\n"
     "\n"
     "options:\n"
     "  --json    the default: the form of szlg dump, UTF-8:\n"
     "            {\"headers\": [...], \"verses\": [{\"position\", \"genres\", \"audience\", \"rhyme\",\n"
     "            \"verse\"}, ...]}; genres is the genre mask (16 DiscoPolo, 8 BoysBand, 4 Dance/Sexy,\n"
     "            2 Country&Western, 1 Muzyka biesiadna), audience 0 both, 1 man, 2 woman\n"
     "  --csv     UTF-8 with a byte-order mark, RFC 4180, CR LF: the header row\n"
     "            kind,position,DiscoPolo,BoysBand,Dance/Sexy,Country&Western,Muzyka biesiadna,\n"
     "            audience,rhyme,verse, then a row per header line (kind header, its text in\n"
     "            verse) and per verse (kind verse, genre cells 1 or empty, audience both, man or\n"
     "            woman); a last column mask holds a genre mask beyond the five genres, if any\n"
     "  -o OUT    write OUT (replaced whole, or not at all) instead of standard output\n"
     "\n"
     "Exit status: 0 on success, 2 when a file cannot be read or written, or on a usage error.\n",
     exportCommand},
    {"import", "IN OUT", "check an exported and edited CSV or JSON file and write it to OUT as the editor saves",
     "Reads IN, a database in either form that szlg export writes (CSV or JSON, told apart by\n"
     "its content), checks every row and writes OUT as the editor saves a database: replaced\n"
     "whole, or not at all. Rows may be added, removed and reordered: their order is the order\n"
     "of the verses, and position is ignored. An empty rhyme is written empty, and the editor\n"
     "derives it from the verse when it opens OUT.\n"
     "\n"
     "Nothing is written when a row has a problem: a text that Windows-1250 cannot store or\n"
     "that holds a CR or 0x1A, a rhyme over 10 characters or holding \"|\", a verse that does not\n"
     "fit in a line, a header line that would read back as a verse, more than 4999 verses or 50\n"
     "header lines, an unknown kind or audience, malformed CSV or JSON. Each is reported as\n"
     "  IN:ROW: reason\n"
     "ROW being the spreadsheet's row for CSV (the header row is 1) and the line for JSON; the\n"
     "first 20 of them, then their count.\n"
     "\n"
     "Exit status: 0 when OUT is written, 1 when IN has problems, 2 when a file cannot be read\n"
     "or written, or on a usage error.\n",
     importCommand},
};

constexpr std::string_view Usage = "usage: szlg <command> [arguments]   (szlg --help lists the commands)\n";

void printUsage(const Command& command, std::ostream& out)
{
    out << "usage: szlg " << command.name << ' ' << command.arguments << '\n';
}

void printHelp(std::ostream& out)
{
    std::size_t width = 0;
    for (const Command& command : CommandTable)
        width = std::max(width, command.name.size() + 1 + command.arguments.size());
    out << "szlg - check and rewrite .szlg verse databases, as the editor reads and writes them\n"
           "\n"
           "usage: szlg <command> [arguments]\n"
           "\n"
           "commands:\n";
    for (const Command& command : CommandTable) {
        const std::size_t used = command.name.size() + 1 + command.arguments.size();
        out << "  " << command.name << ' ' << command.arguments << std::string(width - used + 2, ' ') << command.summary
            << '\n';
    }
    out << "\n"
           "szlg <command> --help describes a command.\n"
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
}

bool isHelp(std::string_view arg)
{
    return arg == "--help" || arg == "-h";
}

// Asked for anywhere among a command's arguments, before a "--" that ends its options.
bool asksForHelp(const Args& args)
{
    const auto end = std::find(args.begin(), args.end(), "--");
    return std::any_of(args.begin(), end, isHelp);
}

int runCommand(const Command& command, const Args& args, std::ostream& out, std::ostream& err)
{
    if (asksForHelp(args)) {
        printUsage(command, out);
        out << '\n' << command.help;
        return ExitOk;
    }
    const int status = command.run(args, out, err);
    if (status != UsageError)
        return status;
    printUsage(command, err);
    return ExitError;
}

}  // namespace

int run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    if (args.empty()) {
        err << Usage;
        return ExitError;
    }
    if (isHelp(args[0]) || args[0] == "help") {
        printHelp(out);
        return ExitOk;
    }
    for (const Command& command : CommandTable)
        if (args[0] == command.name)
            return runCommand(command, Args(args.begin() + 1, args.end()), out, err);
    err << "szlg: unknown command '" << printable(args[0]) << "'\n" << Usage;
    return ExitError;
}

}  // namespace szlg::cli
