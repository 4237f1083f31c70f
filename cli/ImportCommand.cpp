#include "Commands.h"

#include "Cli.h"
#include "Comparison.h"
#include "ComparisonOutput.h"
#include "FileArguments.h"
#include "ImportDamage.h"
#include "ImportInput.h"
#include "PathText.h"
#include "Printable.h"
#include "Reasons.h"
#include "Save.h"

#include <ostream>

namespace szlg::cli {

namespace {

// The database that OUT holds now, and which file that is, when there is one to compare with;
// a file that is missing is none, and one that cannot be read is said so and replaced as any
// other.
std::optional<WczytanaBaza> currentTarget(std::string_view target, Streams& io)
{
    if (target == StandardStream)
        return std::nullopt;
    auto wynik = CzytajBaze(pathArgument(target));
    if (const auto* blad = std::get_if<BladWczytania>(&wynik)) {
        if (blad->rodzaj != BladWczytania::Rodzaj::Plik || blad->plik.reason != FileError::Reason::NotFound)
            reportFileError(io.err, target, "not compared with the import: " + describe(*blad));
        return std::nullopt;
    }
    return std::move(std::get<WczytanaBaza>(wynik));
}

}  // namespace

int importCommand(const CommandLine& line, Streams& io)
{
    const std::string& in = line.operands[0];
    const std::string& target = line.operands[1];
    const bool dryRun = line.has("--dry-run");
    const std::string notWritten = printable(outputName(target)) + " was not written";
    if (sameFile(in, target)) {
        reportFileError(io.err, target, "is the file being imported; name the database to write as OUT");
        return ExitError;
    }
    auto read = readImport(in, io);
    if (!read)
        return ExitError;
    if (const auto* problems = std::get_if<ImportProblems>(&*read)) {
        reportProblems(*problems, in, notWritten, io.err);
        return ExitFindings;
    }
    auto& imported = std::get<ImportedDatabase>(*read);
    const auto before = currentTarget(target, io);
    const ComparedDatabase old = before ? ComparedDatabase::loaded(before->baza) : ComparedDatabase();
    const ComparedDatabase now = ComparedDatabase::imported(imported);
    const Comparison comparison = compare(old, now);
    io.err << printable(outputName(target)) << ": " << (before ? summaryOf(comparison) : newFileSummaryOf(comparison))
           << '\n';
    if (dryRun)
        printChanges(comparison, old, now, io.out);
    if (const ImportProblems damage = importDamage(old, imported, line.has("--keep-changes")); damage.count > 0) {
        reportProblems(damage, in, notWritten, io.err);
        return ExitFindings;
    }
    if (dryRun)
        return ExitOk;
    // As saving at once after opening: the first verse is on screen and the save commits it.
    ZatwierdzPierwszyWers(imported.baza);
    // What was compared is what gets replaced: a file that changed since is kept.
    const std::optional<FileIdentity> compared = before ? std::optional(before->plik) : std::nullopt;
    return saveDatabase(imported.baza, target, io, compared) ? ExitOk : ExitError;
}

}  // namespace szlg::cli
