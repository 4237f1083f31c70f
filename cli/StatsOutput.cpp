/*
 * Prints one database summary in two forms: a report in aligned columns for people and a single
 * line of JSON for programs. Both take the same results from przeglad in the same order, from the
 * verse count to the spread of rhyme partners, and share AudienceOrder and printList. A result
 * added to one form therefore has to be added to the other by hand.
 */
#include "StatsOutput.h"

#include "Audience.h"
#include "Printable.h"

#include <iomanip>
#include <ostream>
#include <string>
#include <vector>

namespace szlg::cli {

namespace {

// The audiences in the order a reader names them: man, woman, both.
constexpr std::uint8_t AudienceOrder[] = {OdbiorcaMezczyzna, OdbiorcaKobieta, OdbiorcaOboje};

void printList(const std::vector<int>& positions, std::string_view between, std::ostream& out)
{
    for (std::size_t i = 0; i < positions.size(); ++i)
        out << (i ? between : "") << positions[i];
}

std::string counted(std::size_t n, std::string_view one, std::string_view many)
{
    return std::to_string(n) + ' ' + std::string(n == 1 ? one : many);
}

}  // namespace

void printStats(const TPrzegladBazy& przeglad, std::string_view name, std::ostream& out)
{
    out << printable(name) << ": " << counted(static_cast<std::size_t>(przeglad.liczbaWersow()), "verse", "verses")
        << "\n\ncoverage (verses of each genre and audience):\n"
        << std::setw(20) << "";
    for (const std::uint8_t o : AudienceOrder)
        out << std::setw(7) << exchange::AudienceNames[o];
    out << '\n';
    for (std::size_t g = 0; g < Gatunki.size(); ++g) {
        // Two spaces and a field of 18 make the 20 columns left blank in the heading. setw lasts
        // for one item but left stays in force, so right is set again for the numbers.
        out << "  " << std::left << std::setw(18) << Gatunki[g].nazwa << std::right;
        for (const std::uint8_t o : AudienceOrder)
            out << std::setw(7) << przeglad.pokrycie()[g][o];
        out << '\n';
    }

    const std::vector<int> sieroty = przeglad.sieroty();
    out << "\norphans (no rhyme partner): " << counted(sieroty.size(), "verse", "verses");
    // With no orphans the line ends after "0 verses", as printList writes nothing for an empty
    // list.
    if (!sieroty.empty())
        out << "\n  ";
    printList(sieroty, ", ", out);

    const auto grupy = przeglad.grupyPowtorzen();
    out << "\n\nduplicates: " << counted(grupy.size(), "group", "groups") << '\n';
    for (const std::vector<int>& grupa : grupy) {
        out << "  ";
        printList(grupa, ", ", out);
        out << '\n';
    }

    out << "\nverses by their number of rhyme partners:\n";
    for (const auto& [partnerzy, wersy] : przeglad.rozkladPartnerow())
        out << "  " << partnerzy << ": " << wersy << '\n';
}

void printStatsJson(const TPrzegladBazy& przeglad, std::ostream& out)
{
    out << "{\"verses\": " << przeglad.liczbaWersow() << ", \"coverage\": {";
    for (std::size_t g = 0; g < Gatunki.size(); ++g) {
        // Names go between the quotes unescaped, so a genre or audience name must hold no quote,
        // backslash or control character.
        out << (g ? ", \"" : "\"") << Gatunki[g].nazwa << "\": {";
        for (std::size_t i = 0; i < std::size(AudienceOrder); ++i)
            out << (i ? ", \"" : "\"") << exchange::AudienceNames[AudienceOrder[i]]
                << "\": " << przeglad.pokrycie()[g][AudienceOrder[i]];
        out << '}';
    }
    out << "}, \"orphans\": [";
    printList(przeglad.sieroty(), ", ", out);
    out << "], \"duplicates\": [";
    const auto grupy = przeglad.grupyPowtorzen();
    for (std::size_t i = 0; i < grupy.size(); ++i) {
        out << (i ? ", [" : "[");
        printList(grupy[i], ", ", out);
        out << ']';
    }
    out << "], \"partners\": {";
    bool first = true;
    for (const auto& [partnerzy, wersy] : przeglad.rozkladPartnerow()) {
        // JSON keys must be strings, so the partner count is quoted and the verse count is not:
        // four verses with two partners give "2": 4.
        out << (first ? "\"" : ", \"") << partnerzy << "\": " << wersy;
        first = false;
    }
    out << "}}\n";
}

}  // namespace szlg::cli
