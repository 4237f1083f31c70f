/*
 * Finds the unknown words of a verse and reports each with a few suggestions. The constructor is
 * private, so prepare comes first: it loads the dictionary, adds the editor's words and then those
 * of --words, and hands over the finished object. check then asks that one dictionary about verse
 * after verse. Verses stay in CP1250 for the lookup, and only what is reported is converted to
 * UTF-8.
 */
#include "SpellingCheck.h"

#include "PathText.h"
#include "Printable.h"
#include "Reasons.h"

#include "Cp1250.h"
#include "Dictionary.h"
#include "WordList.h"

#include <ostream>

namespace szlg::cli {

namespace {

constexpr std::size_t Suggestions = 3;

std::string describeList(const TBladListySlow& blad)
{
    if (blad.plik)
        return cli::describe(*blad.plik);
    return "line " + std::to_string(blad.linia) + " is not UTF-8 text";
}

// A list named on the command line must be there, unlike the editor's, which a user who never
// added a word does not have.
std::optional<std::vector<std::string>> namedList(const std::string& argument, Streams& io)
{
    const std::filesystem::path path = pathArgument(argument);
    std::error_code ignored;
    auto read = czytajListeSlow(path);
    if (const auto* blad = std::get_if<TBladListySlow>(&read)) {
        reportFileError(io.err, argument, describeList(*blad));
        return std::nullopt;
    }
    // Asked after the read, so that a file that failed to read keeps its own reason. With an
    // error_code, exists returns false instead of throwing when the query itself fails, and that
    // too is reported as not found.
    if (!std::filesystem::exists(path, ignored)) {
        reportFileError(io.err, argument, describe(fileProblem(FileError::Step::Open, FileError::Reason::NotFound)));
        return std::nullopt;
    }
    return std::get<std::vector<std::string>>(std::move(read));
}

std::vector<std::string> editorsList(Streams& io)
{
    const std::filesystem::path path = miejsceListySlow();
    auto read = czytajListeSlow(path);
    if (const auto* blad = std::get_if<TBladListySlow>(&read)) {
        reportFileError(io.err, pathText(path), describeList(*blad) + "; its words are left out");
        return {};
    }
    return std::get<std::vector<std::string>>(std::move(read));
}

}  // namespace

std::optional<SpellingCheck> SpellingCheck::prepare(const CommandLine& line, Streams& io)
{
    const auto pliki = znajdzSlownik(miejscaSlownika());
    // Finding no files and getting null from wczytaj end alike, in the message below.
    std::unique_ptr<TSlownik> slownik = pliki ? TSlownik::wczytaj(*pliki) : nullptr;
    if (!slownik) {
        io.err << "szlg check: no Polish spelling dictionary (pl_PL.aff and pl_PL.dic): install the package "
               << PakietSlownika << '\n';
        return std::nullopt;
    }
    std::vector<std::string> words = editorsList(io);
    if (const auto path = line.value("--words")) {
        const auto named = namedList(*path, io);
        if (!named)
            return std::nullopt;
        words.insert(words.end(), named->begin(), named->end());
    }
    for (const std::string& word : words)
        slownik->dodaj(word);
    return SpellingCheck(std::move(slownik));
}

SpellingCheck::SpellingCheck(std::unique_ptr<TSlownik> slownik) : slownik_(std::move(slownik)) {}

// The moves and the destructor are defaulted here because the header only declares TSlownik, and
// unique_ptr needs the complete type to delete it.
SpellingCheck::SpellingCheck(SpellingCheck&&) noexcept = default;

SpellingCheck& SpellingCheck::operator=(SpellingCheck&&) noexcept = default;

SpellingCheck::~SpellingCheck() = default;

void SpellingCheck::check(std::string_view verse, std::size_t line, const std::function<void(const Finding&)>& found)
{
    for (const TSlowo& slowo : nieznaneSlowa(*slownik_, verse)) {
        // poczatek and dlugosc count bytes of the CP1250 verse, so the word is cut out before it
        // is converted.
        const std::string_view bytes = verse.substr(slowo.poczatek, slowo.dlugosc);
        word_ = cp1250ToUtf8(bytes);
        message_ = "unknown word \"" + word_ + "\"";
        // Goes before the first suggestion only, then becomes a comma; with no suggestions the
        // message ends at the closing quote.
        const char* separator = ": perhaps ";
        for (const std::string& suggestion : slownik_->podpowiedzi(bytes, Suggestions)) {
            message_ += separator + printable(cp1250ToUtf8(suggestion));
            separator = ", ";
        }
        found(Finding{line, "spelling", message_, word_});
    }
}

}  // namespace szlg::cli
