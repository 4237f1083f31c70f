#include "Commands.h"

#include "Cli.h"
#include "Comparison.h"
#include "ComparisonOutput.h"
#include "FileArguments.h"
#include "ImportInput.h"
#include "Reasons.h"

#include <ostream>

namespace szlg::cli {

namespace {

// Setting bit 0x20 turns ASCII capitals into small letters and leaves "." as it is, so "A.CSV"
// matches ".csv". The suffix itself must be given in small letters.
bool endsWith(std::string_view name, std::string_view suffix)
{
    if (name.size() < suffix.size())
        return false;
    const std::string_view end = name.substr(name.size() - suffix.size());
    for (std::size_t i = 0; i < suffix.size(); ++i)
        if ((end[i] | 0x20) != suffix[i])
            return false;
    return true;
}

// A .szlg file as the editor loads it, a .csv or .json file as import reads it, and standard
// input as whichever its bytes are; the comparison reads the table that is kept here.
class Side {
public:
    bool read(std::string_view arg, Streams& io);
    const ComparedDatabase& compared() const { return compared_; }

private:
    bool readStandardInput(Streams& io);
    bool take(std::optional<TBazaWersow> loaded);
    bool take(std::variant<ImportedDatabase, ImportProblems> read, std::string_view arg, Streams& io);

    // A read fills one of these two, and compared_ is made from it.
    std::optional<TBazaWersow> loaded_;
    std::optional<ImportedDatabase> imported_;
    ComparedDatabase compared_;
};

bool Side::read(std::string_view arg, Streams& io)
{
    if (arg == StandardStream)
        return readStandardInput(io);
    if (!endsWith(arg, ".csv") && !endsWith(arg, ".json"))
        return take(loadDatabase(arg, io));
    auto read = readImport(arg, io);
    return read && take(std::move(*read), arg, io);
}

bool Side::readStandardInput(Streams& io)
{
    auto bytes = readImportBytes(StandardStream, io);
    if (!bytes)
        return false;
    if (exchange::isExchangeForm(*bytes))
        return take(exchange::importFile(*bytes), StandardStream, io);
    auto wynik = DekodujBaze(std::move(*bytes));
    if (const auto* blad = std::get_if<BladWczytania>(&wynik)) {
        reportFileError(io.err, inputName(StandardStream), describe(*blad));
        return false;
    }
    return take(std::move(std::get<TBazaWersow>(wynik)));
}

bool Side::take(std::optional<TBazaWersow> loaded)
{
    loaded_ = std::move(loaded);
    if (loaded_)
        compared_ = ComparedDatabase::loaded(*loaded_);
    return loaded_.has_value();
}

bool Side::take(std::variant<ImportedDatabase, ImportProblems> read, std::string_view arg, Streams& io)
{
    if (const auto* problems = std::get_if<ImportProblems>(&read)) {
        reportProblems(*problems, arg, "not compared", io.err);
        return false;
    }
    imported_ = std::move(std::get<ImportedDatabase>(read));
    compared_ = ComparedDatabase::imported(*imported_);
    return true;
}

}  // namespace

int diffCommand(const CommandLine& line, Streams& io)
{
    if (line.operands[0] == StandardStream && line.operands[1] == StandardStream) {
        io.err << "szlg diff: standard input as both A and B\n";
        return UsageError;
    }
    Side before;
    Side after;
    if (!before.read(line.operands[0], io) || !after.read(line.operands[1], io))
        return ExitError;
    const Comparison comparison = compare(before.compared(), after.compared());
    if (line.has("--json"))
        printChangesJson(comparison, before.compared(), after.compared(), io.out);
    else
        printChanges(comparison, before.compared(), after.compared(), io.out);
    return comparison.same() ? ExitOk : ExitFindings;
}

}  // namespace szlg::cli
