#include "Commands.h"

#include "CheckOutput.h"
#include "Cli.h"
#include "DatabaseCheck.h"
#include "FileBytes.h"
#include "PathText.h"
#include "Reasons.h"

#include <optional>
#include <ostream>

namespace szlg::cli {

namespace {

constexpr const char* kCheckUsage = "usage: szlg check [--json] FILE...\n";

constexpr const char* kCheckHelp =
    "usage: szlg check [--json] FILE...\n"
    "\n"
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
    "  --help            print this help\n"
    "\n"
    "Exit status: 0 when no file has a finding, 1 when one has, 2 when a file cannot be read\n"
    "(the others are still checked) or on a usage error.\n";

struct CheckOptions {
    bool json = false;
    bool help = false;
    std::vector<std::string> files;
};

std::optional<CheckOptions> parseOptions(const Args& args)
{
    CheckOptions options;
    bool optionsEnded = false;
    for (const std::string& arg : args) {
        if (optionsEnded || arg.size() < 2 || arg[0] != '-')
            options.files.push_back(arg);
        else if (arg == "--")
            optionsEnded = true;
        else if (arg == "--json")
            options.json = true;
        else if (arg == "--help" || arg == "-h")
            options.help = true;
        else
            return std::nullopt;
    }
    if (options.files.empty() && !options.help)
        return std::nullopt;
    return options;
}

}  // namespace

int checkCommand(const Args& args, std::ostream& out, std::ostream& err)
{
    const auto options = parseOptions(args);
    if (!options) {
        err << kCheckUsage;
        return kExitError;
    }
    if (options->help) {
        out << kCheckHelp;
        return kExitOk;
    }
    CheckOutput output(out, options->json);
    int status = kExitOk;
    for (const std::string& file : options->files) {
        const auto bytes = readFileForCheck(pathArgument(file));
        if (const auto* failure = std::get_if<BladWczytania>(&bytes)) {
            err << "szlg: " << file << ": " << describe(*failure) << "\n";
            status = kExitError;
            continue;
        }
        const CheckReport report = checkDatabase(std::get<std::string>(bytes));
        output.add(file, report);
        if (!report.findings.empty() && status == kExitOk)
            status = kExitFindings;
    }
    output.finish();
    return status;
}

}  // namespace szlg::cli
