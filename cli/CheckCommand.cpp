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

struct CheckOptions {
    bool json = false;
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
        else
            return std::nullopt;
    }
    if (options.files.empty())
        return std::nullopt;
    return options;
}

}  // namespace

int checkCommand(const Args& args, std::ostream& out, std::ostream& err)
{
    const auto options = parseOptions(args);
    if (!options)
        return UsageError;
    CheckOutput output(out, options->json);
    int status = ExitOk;
    for (const std::string& file : options->files) {
        const auto bytes = readFileForCheck(pathArgument(file));
        if (const auto* failure = std::get_if<BladWczytania>(&bytes)) {
            reportFileError(err, file, describe(*failure));
            status = ExitError;
            continue;
        }
        output.startFile(file);
        bool found = false;
        const CheckSummary summary = checkDatabase(std::get<std::string>(bytes), [&](const Finding& finding) {
            output.add(finding);
            found = true;
        });
        output.finishFile(summary);
        if (found && status == ExitOk)
            status = ExitFindings;
    }
    output.finish();
    return status;
}

}  // namespace szlg::cli
