/*
 * Runs hand-worked examples through the model and stops at the first mismatch. Verses go through
 * derivedRhyme, single lines through load, and verses back through save, so the line examples also
 * exercise the cutting of lines and the decoding of code numbers. The tables are independent of
 * each other, and a mismatch ends in wrong, which prints the example before it reports the
 * violation.
 */
#include "ModelExamples.h"

#include "Model.h"
#include "TableChecks.h"

#include <cstdio>
#include <string_view>
#include <variant>

namespace szlg::fuzz {

namespace {

struct RhymeExample {
    std::string_view wers;
    std::string_view rym;
};

// In Windows-1250: 0xF1 ń, 0xB3 ł, 0xF3 ó, 0xBF ż, 0xAF Ż.
constexpr RhymeExample Rhymes[] = {
    {"Ala ma kota", "ota"},
    {"kotek", "ote"},
    {"dom", "do"},
    {"Ala ma strach", "stra"},
    {"Ona ta\xF1"
     "czy",
     "a\xF1"
     "czy"},
    {"Zosia!", "ia"},
    {"ziemia", "ia"},
    {"\xB3\xF3\xBFko", "\xF3\xBFko"},
    {"Kochaj mnie", "ie"},
    {"raz, dwa, trzy", "trzy"},
    {"xyz", "xy"},
    {"a", "a"},
    {"Ale", "ale"},
    {"kOTa", "kota"},
    {"\xAF\xF3\xB3w", "\xAF\xF3"},
    {"KOTA", ""},
    {"Brr", ""},
    {"o123456789a", "o123456789"},
    {"Ala ma kota ", ""},
    {"", ""},
    {"Ala ma psst", ""},
    {"kota\tkot", "a\tko"},
    {"xe|ba", "ba"},  // a "|" ends the word, so that no rhyme holds one
};

struct LineExample {
    std::string_view line;
    model::Verse verse;
};

// Codes 33 to 65 carry audience 1 and 67 to 99 audience 2: 49 gives 49 - 33 = 16, and 70 gives 70
// - 67 = 3. "-1" keeps its low 8 bits, 255. Where no bar follows the first character after the
// code, as in "16|Ala ma kota", that character stays in the verse.
const LineExample Lines[] = {
    {"16|ota|Ala ma kota", {16, 0, "ota", "Ala ma kota"}},
    {"49||Ala ma kota", {16, 1, "ota", "Ala ma kota"}},
    {"70|ota|Ala ma kota", {3, 2, "ota", "Ala ma kota"}},
    {"05Ala ma kota", {5, 0, "ota", "Ala ma kota"}},
    {"16Xota|Ala ma kota", {16, 0, "ota", "Ala ma kota"}},
    {"16|Ala ma kota", {16, 0, "ota", "|Ala ma kota"}},
    {"Ala ma kota", {31, 0, "ota", "Ala ma kota"}},
    {"5|ota|Ala ma kota", {31, 0, "ota", "ota|Ala ma kota"}},
    {"16|ab|cd|ef", {16, 0, "ab", "cd|ef"}},
    {"7", {7, 0, "", ""}},
    {"x", {31, 0, "", "x"}},
    {"-1|r|w", {255, 0, "r", "w"}},
    {"$F|r|w", {15, 0, "r", "w"}},
    {"32|r|w", {32, 0, "r", "w"}},
    {"65|r|w", {32, 1, "r", "w"}},
    {"66|r|w", {66, 0, "r", "w"}},
    {"99|r|w", {32, 2, "r", "w"}},
    {"16|abcdefghijkl|w", {16, 0, "abcdefghij", "w"}},
};

struct SaveExample {
    model::Verse verse;
    std::string_view line;
};

const SaveExample Saves[] = {
    {{5, 0, "rym", "verse"}, "05|rym|verse\r\n"},
    {{16, 1, "rym", "verse"}, "49|rym|verse\r\n"},
    {{3, 2, "rym", "verse"}, "70|rym|verse\r\n"},
};

// Declared noreturn, so violation must not come back either.
[[noreturn]] void wrong(const char* what, std::string_view example)
{
    printText("example", example);
    std::fputc('\n', stderr);
    violation(what);
}

}  // namespace

void checkModelExamples()
{
    for (const RhymeExample& example : Rhymes)
        if (model::derivedRhyme(example.wers) != example.rym)
            wrong("the model derives another rhyme than the example's", example.wers);
    for (const LineExample& example : Lines) {
        const auto loaded = model::load(example.line);
        // A refusal holds no Table, so the pointer is tested before the verses are looked at.
        const auto* table = std::get_if<model::Table>(&loaded);
        if (!table || table->verses.size() != 1 || table->verses.front() != example.verse)
            wrong("the model reads a line other than the example", example.line);
    }
    // A verse that save finds unwritable leaves the bytes empty, which also fails this comparison.
    for (const SaveExample& example : Saves)
        if (model::save({{}, {example.verse}}).bytes != example.line)
            wrong("the model writes a verse other than the example", example.line);
}

}  // namespace szlg::fuzz
