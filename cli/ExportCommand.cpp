#include "Commands.h"

#include "AtomicFile.h"
#include "Cli.h"
#include "CsvForm.h"
#include "JsonForm.h"
#include "Reasons.h"

#include <optional>
#include <ostream>
#include <sstream>

namespace szlg::cli {

namespace {

constexpr const char* kExportUsage = "usage: szlg export FILE [--csv | --json] [-o OUT]\n";

constexpr const char* kExportHelp =
    "usage: szlg export FILE [--csv | --json] [-o OUT]\n"
    "\n"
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
    "  --help    print this help\n"
    "\n"
    "Exit status: 0 on success, 2 when a file cannot be read or written, or on a usage error.\n";

struct ExportOptions {
    std::string file;
    bool csv = false;
    bool help = false;
    std::optional<std::string> output;
};

std::optional<ExportOptions> parseOptions(const Args& args)
{
    ExportOptions options;
    bool formChosen = false;
    bool fileGiven = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--help" || arg == "-h") {
            options.help = true;
        } else if (arg == "--csv" || arg == "--json") {
            if (formChosen)
                return std::nullopt;
            formChosen = true;
            options.csv = arg == "--csv";
        } else if (arg == "-o") {
            if (options.output || i + 1 == args.size())
                return std::nullopt;
            options.output = args[++i];
        } else if (!arg.starts_with("-") && !fileGiven) {
            options.file = arg;
            fileGiven = true;
        } else {
            return std::nullopt;
        }
    }
    if (!fileGiven && !options.help)
        return std::nullopt;
    return options;
}

std::string exported(const TBazaWersow& baza, bool csv)
{
    if (csv)
        return csvOf(baza);
    std::ostringstream json;
    writeJson(baza, json);
    return std::move(json).str();
}

std::optional<FileError> writeFile(const std::string& path, std::string_view bytes)
{
    AtomicFile file(path);
    if (const auto error = file.open())
        return error;
    file.write(bytes);
    return file.commit();
}

}  // namespace

int exportCommand(const Args& args, std::ostream& out, std::ostream& err)
{
    const auto options = parseOptions(args);
    if (!options) {
        err << kExportUsage;
        return kExitError;
    }
    if (options->help) {
        out << kExportHelp;
        return kExitOk;
    }
    const auto baza = loadOrReport(options->file, err);
    if (!baza)
        return kExitError;
    const std::string bytes = exported(*baza, options->csv);
    if (!options->output) {
        out << bytes;
        return kExitOk;
    }
    if (const auto error = writeFile(*options->output, bytes)) {
        err << "szlg: " << *options->output << ": " << describe(*error) << "\n";
        return kExitError;
    }
    return kExitOk;
}

}  // namespace szlg::cli
