/*
 * Checks each file named on the command line and returns one exit status for the whole run. A
 * file's bytes go to checkDatabase, which hands findings back through a callback; they and the
 * summary go to one CheckOutput shared by the run. A file that cannot be read is reported on the
 * error stream and skipped.
 */
#include "Commands.h"

#include "CheckOutput.h"
#include "Cli.h"
#include "DatabaseCheck.h"
#include "FileArguments.h"
#include "FileBytes.h"
#include "Reasons.h"
#include "SpellingCheck.h"

#include <ostream>

namespace szlg::cli {

int checkCommand(const CommandLine& line, Streams& io)
{
    if (line.value("--words") && !line.has("--spelling")) {
        io.err << "szlg check: --words needs --spelling\n";
        return UsageError;
    }
    std::optional<SpellingCheck> spelling;
    if (line.has("--spelling") && !(spelling = SpellingCheck::prepare(line, io)))
        return ExitError;
    // Built after the early returns, since its constructor already writes the "[" of the JSON
    // array.
    CheckOutput output(io.out, line.has("--json"));
    int status = ExitOk;
    for (const std::string& file : line.operands) {
        const auto bytes = readFileForCheck(file, io);
        if (const auto* failure = std::get_if<BladWczytania>(&bytes)) {
            reportFileError(io.err, inputName(file), describe(*failure));
            status = ExitError;
            continue;
        }
        output.startFile(file);
        bool found = false;
        const auto add = [&](const Finding& finding) {
            output.add(finding);
            found = true;
        };
        VerseCheck checkSpelling;
        if (spelling)
            checkSpelling = [&](std::string_view verse, std::size_t at) { spelling->check(verse, at, add); };
        const CheckSummary summary = checkDatabase(std::get<std::string>(bytes), add, checkSpelling);
        output.finishFile(summary);
        // An unreadable file's ExitError outranks findings, whichever comes first.
        if (found && status == ExitOk)
            status = ExitFindings;
    }
    output.finish();
    return status;
}

}  // namespace szlg::cli
