/*
 * Turns the words of a command line into one command's run and an exit status. A constant table
 * describes the commands; the general help, the option parser and the dispatch all work from it.
 * run() answers the general requests itself and otherwise looks up the command by its first word;
 * runCommand() then prints that command's help or parses the remaining words and calls its
 * function. Usage errors, whether the parser or the command finds them, meet in runCommand(),
 * which adds the usage line and returns ExitError.
 */
#include "Cli.h"

#include "Commands.h"
#include "Printable.h"

#include "Version.h"

#include <algorithm>
#include <iostream>
#include <optional>
#include <ostream>
#include <string_view>

namespace szlg::cli {

namespace {

// The largest size_t, for a command without an upper limit: the operand count never reaches it, so
// parse() reports no extra argument.
constexpr std::size_t Many = static_cast<std::size_t>(-1);

// One row of the command table. The parser trusts flags, takesOutput and the operand limits, while
// arguments and help are only printed: an option added to one side has to be added to the other by
// hand.
struct Command {
    std::string_view name;
    std::string_view arguments;  // as the usage line shows them
    std::string_view summary;    // the one line in `szlg --help`
    std::string_view help;       // what `szlg NAME --help` prints after the usage line
    // optionOf() splits this at single blanks and compares whole names, so "--json" does not match
    // "--js". An empty string means that the command has no options here.
    std::string_view flags;      // the options it takes, between blanks; "--words=" takes a value
    // Kept apart from flags because the parser stores its file name in the command line's output,
    // not among the values.
    bool takesOutput;            // -o OUT
    // Checked once the words are all read, whereas mostOperands is checked as each operand
    // arrives. Equal limits, as the 2 and 2 of resave, demand an exact count.
    std::size_t leastOperands;
    std::size_t mostOperands;
    // Called only with a command line that parse() accepted. It may still return UsageError for a
    // combination that the table cannot express, such as check's --words without --spelling; the
    // function has then to print the reason itself, as runCommand() adds just the usage line.
    int (*run)(const CommandLine&, Streams&);
};

// The order of the rows is the order of the general help. A new row is enough to make a command
// known to the help, the parser and the dispatch. Help texts are printed as they stand, so they
// carry their own line breaks and end with one.
constexpr Command CommandTable[] = {
    {"check", "[--json] [--spelling] FILE...", "report where the editor reads a file differently from what was meant",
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
     "  spelling          with --spelling: a word of the verse that the Polish dictionary does not\n"
     "                    know, with up to three suggestions (rhymes and header lines are not checked)\n"
     "\n"
     "options:\n"
     "  --json            print one JSON array of {\"file\", \"line\", \"kind\", \"message\"} and\n"
     "                    {\"file\", \"verses\", \"headers\", \"derived\"} objects instead; a spelling\n"
     "                    finding also has \"word\"\n"
     "  --spelling        check the verses' spelling too, with Hunspell's Polish dictionary (Debian's\n"
     "                    hunspell-pl) and the words that the editor's \"Dodaj do słownika\" added\n"
     "                    (its slowa.txt: ~/.config/szlg-editor/ on Linux, %LOCALAPPDATA%\\szlg-editor\\\n"
     "                    on Windows; a damaged list is named on standard error and left out)\n"
     "  --words LIST      with --spelling: the words of LIST (UTF-8, one a line) are known too\n"
     "\n"
     "Exit status: 0 when no file has a finding, 1 when one has, 2 when a file cannot be read\n"
     "(the others are still checked), when --spelling finds no dictionary or LIST cannot be read,\n"
     "or on a usage error.\n",
     "--json --spelling --words=", false, 1, Many, checkCommand},
    {"dump", "FILE", "print the database as the editor loads it, as JSON (UTF-8)",
     "Loads FILE as the editor does and prints it as one JSON object:\n"
     "  {\"headers\": [...], \"verses\": [{\"position\", \"genres\", \"audience\", \"rhyme\", \"verse\"}, ...]}\n"
     "with the texts converted from Windows-1250 to UTF-8 and the rhymes that the file leaves\n"
     "out derived, as the editor shows them.\n"
     "\n"
     "Exit status: 0, or 2 when the file cannot be read or the editor would refuse it.\n",
     "", false, 1, 1, dumpCommand},
    {"resave", "IN OUT", "write to OUT what opening IN in the editor and saving it would write",
     "Loads IN as the editor does and writes to OUT what saving it from the editor would write:\n"
     "the header lines first, then every verse, the first one committed as the editor commits\n"
     "the record on screen. When the save fails before OUT is replaced, OUT stays as it was;\n"
     "when only the flush of OUT's folder fails, after the new file took its place, szlg says\n"
     "that the new file is in place but may not survive a power cut. Either way it exits with 2.\n"
     "A verse whose genre mask no two-digit code number holds (a code field such as \"-1\") is\n"
     "written with a code field that reads back as the same verse, and its line is named on\n"
     "standard error.\n"
     "\n"
     "Exit status: 0, or 2 when IN cannot be read, the editor would refuse it or OUT cannot be\n"
     "written.\n",
     "", false, 2, 2, resaveCommand},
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
     "  -o OUT    write OUT (replaced whole, or not at all) instead of standard output; OUT may\n"
     "            not be FILE\n"
     "\n"
     "Exit status: 0 on success, 2 when a file cannot be read or written, or on a usage error.\n",
     "--csv --json", true, 1, 1, exportCommand},
    {"import", "[--dry-run] [--keep-changes] IN OUT",
     "check an exported and edited CSV or JSON file and write it to OUT as the editor saves",
     "Reads IN, a database in either form that szlg export writes (CSV or JSON, told apart by\n"
     "its content), checks every row and writes OUT as the editor saves a database: replaced\n"
     "whole, or not at all. Rows may be added, removed and reordered: their order is the order\n"
     "of the verses, and position tells which verse a row came from, for the check below. An\n"
     "empty rhyme is written empty, and the editor derives it from the verse when it opens OUT.\n"
     "\n"
     "Nothing is written when a row has a problem: a text that Windows-1250 cannot store or\n"
     "that holds a CR or 0x1A, a rhyme over 10 characters or holding \"|\", a verse that does not\n"
     "fit in a line, a genre mask and audience that no two-digit code number holds (a line's\n"
     "code field is its first two characters), a header line\n"
     "that would read back as a verse, more than 4999 verses or 50 header lines, an unknown kind\n"
     "or audience, malformed CSV or JSON, UTF-16 text. Each is reported as\n"
     "  IN:ROW: reason\n"
     "ROW being the spreadsheet's row for CSV (the header row is 1) and the line for JSON; the\n"
     "first 20 of them, then their count.\n"
     "\n"
     "When OUT exists, import compares the new database with it and says what changes, on\n"
     "standard error, as szlg diff OUT IN counts it:\n"
     "  OUT: 3 verses changed, 1 added, 0 removed; header lines unchanged\n"
     "Each verse is compared with the one it came from: the one its position names, wherever\n"
     "the row stands, or else the old one that a spreadsheet would have written so. A verse or\n"
     "rhyme that is its old text as a spreadsheet rewrites a value is a problem too, with a\n"
     "hint: a number (007 become 7, 1/2 become a date, 1234567890123 become 1.23E+12, a decimal\n"
     "comma become a point, +48 600 100 200 become 48600100200), a percentage, a time, a sum of\n"
     "money, a formula's result, blanks trimmed at its ends, or \"?\" for letters that the\n"
     "file's character set lacked. A spreadsheet's error value (#NAME?, Err:502, ...) and \"?\"\n"
     "between letters are problems into any OUT, a new one too; into a new OUT nothing older is\n"
     "compared, and import says so. A control character in a verse or rhyme, and a line break\n"
     "in any text, are problems whatever the options, unless OUT holds that text just so.\n"
     "\n"
     "options:\n"
     "  --dry-run       check and compare, print every change as szlg diff does, write nothing\n"
     "  --keep-changes  take the changes that look like a spreadsheet's as they are\n"
     "\n"
     "OUT may not be IN.\n"
     "\n"
     "Exit status: 0 when OUT is written (or would be, with --dry-run), 1 when IN has problems,\n"
     "2 when a file cannot be read or written, or on a usage error.\n",
     "--dry-run --keep-changes", false, 2, 2, importCommand},
    {"diff", "[--json] A B", "show which verses and header lines differ between two databases",
     "Compares two databases, each a .szlg file or, when its name ends in .csv or .json, a file\n"
     "that szlg import takes (read as import reads it); standard input (-, for A or B) is\n"
     "whichever its bytes are. Header lines and verses are each aligned by a longest common\n"
     "subsequence; every header line or verse of A that is not in B is printed as\n"
     "  -N: ...\n"
     "and every one of B that is not in A as\n"
     "  +M: ...\n"
     "N and M being its position in A and in B (header lines as -header N: and +header M:). A\n"
     "verse that changed shows the fields that changed (genres, audience, rhyme, verse), and\n"
     "its verse when that stayed (of verse \"...\"), an added or removed one all of them; a rhyme\n"
     "that the file leaves to be derived is marked (derived), and a backslash in a text is\n"
     "printed twice. A last line counts them, in the words of szlg import B A, which imports B\n"
     "over A and says what that changes:\n"
     "  3 verses changed, 1 added, 0 removed; header lines unchanged\n"
     "\n"
     "options:\n"
     "  --json    print one JSON object instead: {\"verses\": {\"changed\", \"added\",\n"
     "            \"removed\"}, \"headers\": {...}, \"changes\": [...]}\n"
     "\n"
     "Exit status: 0 when the databases are the same, 1 when they differ, 2 when a file cannot be\n"
     "read or is refused, or on a usage error.\n",
     "--json", false, 2, 2, diffCommand},
    {"stats", "[--json] FILE", "count rhyme partners, orphans, duplicates and the coverage of genres",
     "Loads FILE as the editor does and prints what the editor's list of verses shows of the\n"
     "whole base:\n"
     "  coverage    for each genre and audience (man, woman, both), the number of verses of\n"
     "              that genre and audience; a verse of several genres counts under each\n"
     "  orphans     the positions of the verses without a rhyme partner; partners are the\n"
     "              other verses whose rhyme is the same whatever the case of its letters\n"
     "              (Polish ones too) and not empty, that share a genre with it, and whose\n"
     "              audience one singer can sing with it: the same, or either of them both\n"
     "  duplicates  groups of the positions of verses whose texts are the same whatever the\n"
     "              case of their letters, their leading and trailing spaces and runs of spaces\n"
     "  partners    how many verses have each number of rhyme partners\n"
     "\n"
     "options:\n"
     "  --json    print one JSON object instead: {\"verses\": N, \"coverage\": {\"DiscoPolo\":\n"
     "            {\"man\": a, \"woman\": b, \"both\": c}, ...}, \"orphans\": [positions],\n"
     "            \"duplicates\": [[positions], ...], \"partners\": {\"count\": verses, ...}}\n"
     "\n"
     "Exit status: 0, or 2 when the file cannot be read or the editor would refuse it, or on a\n"
     "usage error.\n",
     "--json", false, 1, 1, statsCommand},
};

// Shown when no command could be chosen; once one is, printUsage() shows that command's own line
// instead.
constexpr std::string_view Usage = "usage: szlg <command> [arguments]   (szlg --help lists the commands)\n";

// The caller picks the stream: standard output when help was asked for, standard error after a
// usage error.
void printUsage(const Command& command, std::ostream& out)
{
    out << "usage: szlg " << command.name << ' ' << command.arguments << '\n';
}

// Goes through the table twice, first to find the widest command column and then to print the
// rows, so the summaries line up without a width to maintain by hand.
void printHelp(std::ostream& out)
{
    // The width counts the name, one blank and the arguments. The widest row is import's: 6 + 1 +
    // 35 = 42.
    std::size_t width = 0;
    for (const Command& command : CommandTable)
        width = std::max(width, command.name.size() + 1 + command.arguments.size());
    out << "szlg - check and rewrite .szlg verse databases, as the editor reads and writes them\n"
           "\n"
           "usage: szlg <command> [arguments]\n"
           "\n"
           "commands:\n";
    for (const Command& command : CommandTable) {
        // The same sum as in the first pass, so used never exceeds width and the unsigned
        // subtraction cannot wrap. For "dump FILE" it is 4 + 1 + 4 = 9, which gives 42 - 9 + 2 =
        // 35 blanks; import's row gets the 2 that keep the columns apart.
        const std::size_t used = command.name.size() + 1 + command.arguments.size();
        out << "  " << command.name << ' ' << command.arguments << std::string(width - used + 2, ' ') << command.summary
            << '\n';
    }
    out << "\n"
           "szlg <command> --help describes a command, szlg --version prints the version. A file\n"
           "named - is standard input, or standard output where a command writes a file; -- ends\n"
           "the options, so that the words after it are file names whatever they start with.\n"
           "\n"
           "Many changes at once: export, edit in a spreadsheet or with jq, import, open in the editor.\n"
           "  szlg export baza.szlg --csv -o baza.csv\n"
           "      open baza.csv in a spreadsheet (columns as text), edit, save it as CSV in UTF-8\n"
           "  szlg export baza.szlg -o baza.json\n"
           "      or as JSON, for a script such as jq:\n"
           "  jq '(.verses[] | select(.verse | test(\"kot\"))).genres = 16' baza.json > nowa.json\n"
           "      here every verse with \"kot\" becomes DiscoPolo only\n"
           "  szlg import baza.csv baza.szlg      (or szlg import nowa.json baza.szlg)\n"
           "      checks every row; on a problem, names its row and writes nothing\n"
           "  then open baza.szlg in the editor: every change is there, and nothing else changed\n"
           "\n"
           "Exit status: 0 on success, 1 when check finds something, import refuses its input or diff\n"
           "finds a difference, 2 when a file cannot be read or written, or on a usage error.\n";
}

// Shared by run(), for the first word, and asksForHelp(), for the words after a command, so both
// places take the same spellings. The bare word "help" counts only as the first word; after a
// command it is an operand.
bool isHelp(std::string_view arg)
{
    return arg == "--help" || arg == "-h";
}

// An option is a word that starts with "-" and is more than that, before a "--".
bool isOption(std::string_view arg)
{
    // The size test comes first: it keeps arg[0] from being read on an empty word, and it leaves
    // "-" alone an operand, the name for standard input or output. "--" does pass, so the parser
    // has to tell it apart from real options.
    return arg.size() > 1 && arg[0] == '-';
}

// Asked for anywhere among a command's arguments, before a "--" that ends its options.
bool asksForHelp(const Args& args)
{
    // Without a "--" the search gives args.end() and the words are all looked at. "szlg dump --
    // --help" therefore names a file called --help, while "szlg dump --help" prints the help.
    const auto end = std::find(args.begin(), args.end(), "--");
    return std::any_of(args.begin(), end, isHelp);
}

// What the parser does with a word: refuse it, store it alone, or store it together with the word
// after it.
enum class Option { Unknown, Flag, WithValue };

// Looks the word up in the command's flags, one blank-separated name per turn. For check's "--json
// --spelling --words=" and the word "--words", the first two names are dropped and the third
// matches without its "=", giving WithValue. The "=" is a mark in the table, not syntax for the
// user: the value is the next word, and "--words=LIST" written as one is Unknown.
Option optionOf(const Command& command, std::string_view arg)
{
    std::string_view flags = command.flags;
    while (!flags.empty()) {
        // The last name has no blank after it; find() then returns npos, which min turns into the
        // length of what is left.
        const std::size_t blank = std::min(flags.find(' '), flags.size());
        const std::string_view flag = flags.substr(0, blank);
        if (flag == arg)
            return Option::Flag;
        if (flag.ends_with('=') && flag.substr(0, flag.size() - 1) == arg)
            return Option::WithValue;
        // Drops the name and its blank. After the last name blank equals the size, and one more
        // would go past the end, which remove_prefix does not allow; the min leaves an empty view
        // instead, and the loop ends.
        flags.remove_prefix(std::min(blank + 1, flags.size()));
    }
    return Option::Unknown;
}

// Sorts the words into operands, flags and -o by the command's entry in the table, or says on
// err which word does not fit.
std::optional<CommandLine> parse(const Command& command, const Args& args, std::ostream& err)
{
    // Filled as the words are read and handed out only when they all fit; on an error the caller
    // gets nullopt, not a half-filled line.
    CommandLine line;
    // Prints the reason and yields the nullopt to return, so each error below is a single return
    // statement. Parsing thus stops at the first word that does not fit. The word comes from the
    // user and goes through printable() before it is shown.
    const auto wrong = [&](std::string_view what, std::string_view word) -> std::optional<CommandLine> {
        err << "szlg " << command.name << ": " << what << " '" << printable(word) << "'\n";
        return std::nullopt;
    };
    // Set by the first "--". From then on the operand branch takes each word, even one that starts
    // with "-" or a second "--".
    bool optionsEnded = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (optionsEnded || !isOption(arg)) {
            // Tested before the word is added, so the message names the first word too many: "szlg
            // dump a b" complains about 'b'.
            if (line.operands.size() == command.mostOperands)
                return wrong("extra argument", arg);
            line.operands.push_back(arg);
        } else if (arg == "--") {
            optionsEnded = true;
        } else if (arg == "-o" && command.takesOutput) {
            // The branch is taken only for commands with takesOutput; for the others -o falls
            // through to the table lookup and ends as an unknown option. A second -o is refused
            // rather than replacing the first file name.
            if (line.output)
                return wrong("given twice:", arg);
            // Has to come before the ++i below, which would otherwise read past the last word when
            // -o ends the line.
            if (i + 1 == args.size())
                return wrong("no file name after", arg);
            // Steps over the file name, so the loop does not see it as a word of its own. It is
            // taken whatever it starts with: "-o -x" writes to a file named -x.
            line.output = args[++i];
        } else if (const Option option = optionOf(command, arg); option != Option::Unknown) {
            // Both lookups are needed, as a plain flag is stored in flags and an option with a
            // value in values. Giving either twice is an error, even with the same value.
            if (line.has(arg) || line.value(arg))
                return wrong("given twice:", arg);
            // In the last branch arg still refers to the option's own word after ++i moves on, so
            // "--words LIST" is stored as the pair of "--words" and "LIST". The branch before it
            // makes sure that there is a next word.
            if (option == Option::Flag)
                line.flags.push_back(arg);
            else if (i + 1 == args.size())
                return wrong("no file name after", arg);
            else
                line.values.emplace_back(arg, args[++i]);
        } else {
            return wrong("unknown option", arg);
        }
    }
    // Only known after the last word, since operands and options may be mixed in any order. "szlg
    // resave" gets "no file named" and "szlg resave a" gets "too few file names". There is no
    // single word to blame, so this does not go through wrong().
    if (line.operands.size() < command.leastOperands) {
        err << "szlg " << command.name << ": " << (line.operands.empty() ? "no file named" : "too few file names")
            << '\n';
        return std::nullopt;
    }
    return line;
}

// Takes the words after the command's name. Help is looked for before parsing, so it is printed
// even when the other words are wrong or missing: "szlg resave --help" needs no files.
int runCommand(const Command& command, const Args& args, Streams& io)
{
    if (asksForHelp(args)) {
        printUsage(command, io.out);
        io.out << '\n' << command.help;
        return ExitOk;
    }
    const auto line = parse(command, args, io.err);
    // A failed parse is treated like a command that returned UsageError; in both cases the reason
    // is already on the error stream.
    const int status = line ? command.run(*line, io) : UsageError;
    // Any other status is the command's own result and passes through unchanged, such as the
    // ExitFindings of check.
    if (status != UsageError)
        return status;
    // The one place where UsageError is turned into ExitError, so run() does not return it for a
    // command's misuse.
    printUsage(command, io.err);
    return ExitError;
}

}  // namespace

// The entry point with its streams passed in, so a caller can feed input and collect output
// without the process's own. args starts with the command, not with the program's name.
int run(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err)
{
    Streams io{in, out, err};
    // Must stay first: the tests below read args[0].
    if (args.empty()) {
        err << Usage;
        return ExitError;
    }
    // Answered before the table is searched, so a command named "help" could never be reached.
    // Words after this one are ignored, as they are after --version.
    if (isHelp(args[0]) || args[0] == "help") {
        printHelp(out);
        return ExitOk;
    }
    if (args[0] == "--version") {
        out << "szlg " << ProgramVersion << '\n';
        return ExitOk;
    }
    // The name must match in full; abbreviations are not tried. args is not empty here, so begin()
    // + 1 is valid and gives an empty list when the command stands alone.
    for (const Command& command : CommandTable)
        if (args[0] == command.name)
            return runCommand(command, Args(args.begin() + 1, args.end()), io);
    // Reached when no row matched. isOption() only picks the noun: "-x" is called an option, "-"
    // and "chek" a command.
    err << "szlg: unknown " << (isOption(args[0]) ? "option" : "command") << " '" << printable(args[0]) << "'\n"
        << Usage;
    return ExitError;
}

// The same with the process's standard input, for callers that have no input stream of their own
// to pass.
int run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    return run(args, std::cin, out, err);
}

}  // namespace szlg::cli
