#include "Commands.h"

#include "AtomicFile.h"
#include "Cli.h"
#include "CsvForm.h"
#include "DumpOutput.h"
#include "PathText.h"
#include "Reasons.h"

#include <optional>
#include <ostream>
#include <sstream>

namespace szlg::cli {

namespace {

struct ExportOptions {
    std::string file;
    bool csv = false;
    std::optional<std::string> output;
};

std::optional<ExportOptions> parseOptions(const Args& args)
{
    ExportOptions options;
    bool formChosen = false;
    bool fileGiven = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--csv" || arg == "--json") {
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
    if (!fileGiven)
        return std::nullopt;
    return options;
}

std::string exported(const TBazaWersow& baza, bool csv)
{
    if (csv)
        return csvOf(baza);
    std::ostringstream json;
    printDump(baza, json);
    return std::move(json).str();
}

std::optional<FileError> writeFile(const std::filesystem::path& path, std::string_view bytes)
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
    if (!options)
        return UsageError;
    const auto baza = loadOrReport(pathArgument(options->file), err);
    if (!baza)
        return ExitError;
    const std::string bytes = exported(*baza, options->csv);
    if (!options->output) {
        out << bytes;
        return ExitOk;
    }
    if (const auto error = writeFile(pathArgument(*options->output), bytes)) {
        reportFileError(err, *options->output, describe(*error));
        return ExitError;
    }
    return ExitOk;
}

}  // namespace szlg::cli
