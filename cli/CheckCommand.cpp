/*
 * Checks the operand files in turn, passing findings to the output as they are found, and returns
 * one exit status for the whole run. A file that cannot be read is reported and skipped.
 */
#include "Commands.h"

#include "CheckOutput.h"
#include "Cli.h"
#include "DatabaseCheck.h"
#include "FileArguments.h"
#include "FileBytes.h"
#include "Reasons.h"

#include <ostream>

namespace szlg::cli {

int checkCommand(const CommandLine& line, Streams& io)
{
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
        const CheckSummary summary = checkDatabase(std::get<std::string>(bytes), [&](const Finding& finding) {
            output.add(finding);
            found = true;
        });
        output.finishFile(summary);
        // A read error outranks findings in either order, since the branch above sets ExitError
        // unconditionally.
        if (found && status == ExitOk)
            status = ExitFindings;
    }
    output.finish();
    return status;
}

}  // namespace szlg::cli
