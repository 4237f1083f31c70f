/*
 * Compares the answers of TSprawdzarka with those of the Hunspell library, which serves as the
 * reference. Word lists are turned into dictionary bytes, multiplied into cases, dots and
 * hyphenated pairs, and put to both checkers. The checker may also answer NieWiadomo, which the
 * comparison passes over, so a separate test pins down where that answer is given. The same
 * comparison runs on a small dictionary of the project and, where it is installed, on the system's
 * Polish one.
 */
#include "Checker.h"
#include "AffixFile.h"
#include "Cp1250.h"
#include "Cp1250Words.h"
#include "Dictionary.h"
#include "DictionaryEncoding.h"
#include "FileRead.h"
#include "LetterCase.h"
#include "StemTable.h"

#include <hunspell.hxx>

#include <gtest/gtest.h>

#include <array>
#include <set>
#include <string>
#include <vector>

namespace szlg {
namespace {

// A dictionary of our own with each thing Hunspell's check follows (see its affix file).
const TPlikiSlownika Afiksy{SZLG_TEST_DICTIONARY_DIR "/../affixes/pl_PL.aff",
                            SZLG_TEST_DICTIONARY_DIR "/../affixes/pl_PL.dic"};
// Shared by the helpers here and by the stem tables they build, so both fold letters in the same
// way.
const TWielkoscLiter Wielkosc;

std::string bytesOf(const std::string& path)
{
    // If the file can't be read within the 64 MiB limit, readFile holds something other than
    // FileContents and std::get throws, which fails the test at once.
    return std::get<FileContents>(readFile(path, 64 * 1024 * 1024)).bytes;
}

// Words go from UTF-8 through Windows-1250 to ISO 8859-2, the form both checkers are given. Both
// optionals are dereferenced unchecked, so pass only letters that ISO 8859-2 has.
std::string iso(std::string_view utf8)
{
    return *TKodowanieSlownika::zNazwy("ISO8859-2")->doSlownika(test::cp1250(utf8));
}

// The way back, used only to make failure messages readable.
std::string utf8(std::string_view isoBytes)
{
    return cp1250ToUtf8(*TKodowanieSlownika::zNazwy("ISO8859-2")->zeSlownika(isoBytes));
}

TSprawdzarka sprawdzarka(const TPlikiSlownika& pliki)
{
    auto afiksy = czytajAfiksy(bytesOf(pliki.aff.string()));
    auto tematy = TTematy::zPlikuSlow(bytesOf(pliki.dic.string()), Wielkosc);
    // An EXPECT and not an ASSERT, because a GoogleTest ASSERT returns without a value and can't
    // stand in a function that returns one.
    EXPECT_TRUE(afiksy && tematy);
    return TSprawdzarka(std::move(*afiksy), std::move(*tematy));
}

// Raises each byte through a table found by turning the lower-casing round, so it needs no
// upper-casing function. "kot" becomes "KOT"; a word already in capitals stays as it is.
std::string inCapitals(std::string word)
{
    static const auto upper = [] {
        std::array<char, 256> table{};
        // Every byte first stands for itself, so that digits, dots, hyphens and letters without a
        // capital pass through unchanged.
        for (int b = 0; b < 256; ++b)
            table[b] = static_cast<char>(b);
        for (int b = 0; b < 256; ++b)
            if (std::string one(1, static_cast<char>(b)); Wielkosc.wielka(static_cast<unsigned char>(b))) {
                // For "K" the lower-casing gives "k", so the entry of "k" becomes "K". The
                // capital's own entry keeps the value from the first loop.
                Wielkosc.naMale(one);
                table[static_cast<unsigned char>(one[0])] = static_cast<char>(b);
            }
        return table;
    }();
    for (char& c : word)
        c = upper[static_cast<unsigned char>(c)];
    return word;
}

// Each word as written and in the other cases, after a space, with dots after it, joined to
// the next by hyphens.
std::vector<std::string> variants(const std::vector<std::string>& words)
{
    // A set, since many variants coincide: for a word in small letters the word and its lower form
    // are one. It also gives the words a fixed order.
    std::set<std::string> all;
    for (std::size_t i = 0; i < words.size(); ++i) {
        const std::string& w = words[i];
        std::string lower = w;
        Wielkosc.naMale(lower);
        std::string capital = lower;
        Wielkosc.zWielkiej(capital);
        const std::string upper = inCapitals(w);
        // Capitals with a small first letter: "Kot" gives "kOT". The guard keeps an empty word
        // from being indexed.
        std::string swapped = upper;
        if (!swapped.empty())
            swapped[0] = lower[0];
        // The last word is paired with the first, and a single word with itself, so every word
        // gets its hyphenated forms.
        const std::string& next = words[(i + 1) % words.size()];
        // With "kot" followed by "pies" this gives, among others, "Kot-pies", "KOT-pies",
        // "kot-pies-kot", "-kot" and "kot.."; the stray hyphens and dots try how the edges of a
        // word are handled.
        for (const std::string& v :
             {w, lower, capital, upper, swapped, " " + w, w + ".", w + "..", upper + ".", w + "-" + next,
              capital + "-" + next, upper + "-" + next, w + "-" + next + "-" + w, "-" + w, w + "-"})
            all.insert(v);
    }
    return {all.begin(), all.end()};
}

// Where the check decides, it decides as Hunspell does.
std::vector<std::string> disagreements(const TPlikiSlownika& pliki, const std::vector<std::string>& words)
{
    // Both read the same pair of files, so a difference can come only from the checking and not
    // from the words.
    const TSprawdzarka ours = sprawdzarka(pliki);
    Hunspell hunspell(pliki.aff.string().c_str(), pliki.dic.string().c_str());
    std::vector<std::string> found;
    for (const std::string& word : words) {
        const TOdpowiedz answer = ours.zna(word);
        // An undecided answer is never counted as a disagreement. A checker that always answered
        // NieWiadomo would therefore pass here, which is why
        // LeavesToHunspellOnlyWhatTurnsOnWhichStemItMeetsFirst also asks for definite answers.
        if (answer != TOdpowiedz::NieWiadomo && (answer == TOdpowiedz::Tak) != hunspell.spell(word))
            found.push_back(utf8(word) + (answer == TOdpowiedz::Tak ? " (known)" : " (unknown)"));
    }
    return found;
}

// The list mixes words that should be known with near misses: wrong affixes, wrong case, numbers
// with doubled dots, long chains of hyphens. No expected answer is written down, since Hunspell
// supplies it; a new word can be added without knowing the answer.
TEST(CheckerTest, DecidesAsHunspellOnEachThingItsCheckFollows)
{
    std::vector<std::string> words;
    for (const char* w : {"kotek",
                          "kotka",
                          "kotekowi",
                          "niekotek",
                          "niekotka",
                          "niekotekowi",
                          "kotekami",
                          "niekotekami",
                          "dobre",
                          "dobrych",
                          "dobrymi",
                          "niedobrych",
                          "dobrech",
                          "głupie",
                          "głupiech",
                          "głupiych",
                          "NATO",
                          "Nato",
                          "nato",
                          "NATOOWI",
                          "PZU",
                          "Pzu",
                          "PZUOWI",
                          "KOT",
                          "Kot",
                          "Kotami",
                          "KOTAMI",
                          "Piesami",
                          "PIESAMI",
                          "piesami",
                          "kotami",
                          "kotowi",
                          "Kotowi",
                          "iPhone",
                          "IPHONE",
                          "Iphone",
                          "McDonald",
                          "MCDONALD",
                          "McDonaldowi",
                          "MCDONALDOWI",
                          "Mcdonaldowi",
                          "Kraków",
                          "KRAKÓW",
                          "kraków",
                          "rock'n'roll",
                          "ROCK'N'ROLL",
                          "Rock'n'roll",
                          "biało",
                          "czerwony",
                          "biało-czerwony",
                          "biało-czerwony-biało",
                          "ping-pong",
                          "ping",
                          "pong",
                          "zamek",
                          "przezamek",
                          "przezamekowi",
                          "przezamka",
                          "zamka",
                          "arbuz",
                          "przearbuz",
                          "nogy",
                          "nogach",
                          "nienogach",
                          "nogami",
                          "żółw",
                          "żółwowi",
                          "Żółwowi",
                          "ŻÓŁWOWI",
                          "żółwami",
                          "Źródło",
                          "ŹRÓDŁO",
                          "źródło",
                          "12",
                          "1.5",
                          "1..5",
                          "-5",
                          "5-",
                          "1,000.5",
                          "a-b-c-d-e-f-g-h-i-j-k",
                          "kotka-kotka-kotka-kotka-kotka-kotka-kotka-kotka-kotka-kotka-kotka",
                          "...",
                          "<?xml?>",
                          "kot.",
                          "kotx",
                          "xkot",
                          "kt",
                          "k",
                          "niezamka",
                          "niekotowi",
                          "DELL'ARTE",
                          "dell'arte",
                          "np",
                          "NP",
                          "Np"})
        words.push_back(iso(w));
    // Lengths about one hundred: 99 and 100 letters, then "kotek" with 95 dots, which is 100 bytes
    // in all but only five without the dots. The variants add dots and hyphens and so go past
    // these lengths.
    words.push_back(std::string(99, 'a'));
    words.push_back(std::string(100, 'a'));
    words.push_back("kotek" + std::string(95, '.'));
    // Compared with an empty list and not by a count, so that a failure prints the very words and
    // which way the checker answered.
    EXPECT_EQ(disagreements(Afiksy, variants(words)), std::vector<std::string>{});
}

TEST(CheckerTest, LeavesToHunspellOnlyWhatTurnsOnWhichStemItMeetsFirst)
{
    // "Piesami" has two stems, "Pies" and the "Pies" that stands for "PIES", and "piesami" none.
    const TSprawdzarka ours = sprawdzarka(Afiksy);
    // The same stem in all capitals is decided, so the doubt belongs to this one spelling and not
    // to the stem.
    EXPECT_EQ(ours.zna(iso("Piesami")), TOdpowiedz::NieWiadomo);
    EXPECT_EQ(ours.zna(iso("PIESAMI")), TOdpowiedz::Tak);
    EXPECT_EQ(ours.zna(iso("Kotami")), TOdpowiedz::Tak);  // as "kotami"
    const auto slownik = TSlownik::wczytaj(Afiksy, std::nullopt);
    ASSERT_TRUE(slownik);
    // First makes sure the dictionary uses the quick checker at all; otherwise the comparison
    // below would hold trivially.
    EXPECT_FALSE(slownik->tylkoHunspell());
    Hunspell hunspell(Afiksy.aff.string().c_str(), Afiksy.dic.string().c_str());
    // TSlownik has to turn the undecided answer into a plain yes or no, and that must be
    // Hunspell's. It takes Windows-1250, while Hunspell is given ISO 8859-2.
    EXPECT_EQ(slownik->zna(test::cp1250("Piesami")), hunspell.spell(iso("Piesami")));
}

TEST(CheckerTest, KnowsAnAddedWordAsHunspellDoes)
{
    TSprawdzarka ours = sprawdzarka(Afiksy);
    Hunspell hunspell(Afiksy.aff.string().c_str(), Afiksy.dic.string().c_str());
    // One word with a capital, one in small letters and one with a capital inside, as each allows
    // different other spellings. Both checkers get them in the same order.
    for (const char* w : {"Szlagierownik", "szlagier", "eMail"}) {
        ours.dodaj(iso(w));
        hunspell.add(iso(w));
    }
    std::vector<std::string> words;
    for (const char* w : {"Szlagierownik", "szlagierownik", "SZLAGIEROWNIK", "szlagier", "Szlagier", "SZLAGIER",
                          "eMail", "Email", "EMAIL", "email", "szlagiera", "nieszlagier"})
        words.push_back(iso(w));
    for (const std::string& word : words)
        EXPECT_EQ(ours.zna(word), hunspell.spell(word) ? TOdpowiedz::Tak : TOdpowiedz::Nie) << utf8(word);
}

// Forms of every so many stems of the system's Polish dictionary, as its affixes make them, and
// words one letter off them.
std::vector<std::string> sampleOfPolish(const TAfiksy& afiksy, const std::string& dic)
{
    std::vector<std::string> words;
    std::size_t line = 0;
    // Starts after the first line, which holds the count of words. The line number advances on
    // skipped entries as well, because it stands in the loop's header.
    for (std::size_t i = dic.find('\n') + 1; i < dic.size(); ++line) {
        // A last line without a line break gives npos, which the minimum turns into the end of the
        // text.
        const std::size_t end = std::min(dic.find('\n', i), dic.size());
        const std::string entry = dic.substr(i, end - i);
        i = end + 1;
        // Takes entries 0, 2503, 5006 and so on, which keeps the run short yet spreads the sample
        // over the whole file.
        if (line % 2503 != 0)
            continue;
        const std::string stem = entry.substr(0, entry.find('/'));
        // An entry without a slash has no flags, so only its bare stem is used.
        const std::string flags = entry.find('/') == std::string::npos ? "" : entry.substr(entry.find('/') + 1);
        std::vector<std::string> forms{stem};
        // At most twelve forms a stem, the stem included, and none that would cut the whole stem
        // away. With flag "a", "dobre" loses "e" and gains "ych" to give "dobrych". The affix's
        // condition is not looked at, so some forms may be no words; that does no harm, since
        // Hunspell judges them too.
        for (const TAfiks& a : afiksy.przyrostki)
            if (flags.find(static_cast<char>(a.flaga)) != std::string::npos && stem.size() > a.odcinane.size()
                && stem.ends_with(a.odcinane) && forms.size() < 12)
                forms.push_back(stem.substr(0, stem.size() - a.odcinane.size()) + a.dodawane);
        for (const std::string& f : forms) {
            words.push_back(f);
            words.push_back("nie" + f);
            std::string typo = f;
            // Changes the middle letter to "a", or to "e" if it is "a" already, so the result
            // always differs: "kotek" becomes "koaek". It may happen to be another real word,
            // which the comparison allows.
            typo[typo.size() / 2] = typo[typo.size() / 2] == 'a' ? 'e' : 'a';
            words.push_back(typo);
        }
    }
    return words;
}

TEST(CheckerTest, DecidesAsHunspellOnThePolishDictionaryOfTheSystem)
{
    // The dictionary belongs to the machine, so where it is absent the test is skipped and not
    // failed.
    const auto pliki = znajdzSlownik({"/usr/share/hunspell"});
    if (!pliki)
        GTEST_SKIP() << "no Polish dictionary in /usr/share/hunspell: install " << PakietSlownika;
    const auto afiksy = czytajAfiksy(bytesOf(pliki->aff.string()));
    ASSERT_TRUE(afiksy) << "Debian's Polish dictionary has only plain affixes";
    const std::vector<std::string> words = variants(sampleOfPolish(*afiksy, bytesOf(pliki->dic.string())));
    // Guards against a sample that came out nearly empty, with which the comparison below would
    // pass without testing much.
    ASSERT_GT(words.size(), 10000u);
    EXPECT_EQ(disagreements(*pliki, words), std::vector<std::string>{});
}

}  // namespace
}  // namespace szlg
