/*
 * Compares every verse with every other to find which can be paired and which repeat one another,
 * and counts the verses by genre and audience. Letter case is ignored through lowered, which works
 * on single Windows-1250 bytes. Positions in the results start at 1.
 */
#include "ModelOverview.h"

#include "ModelRules.h"

#include <string>
#include <string_view>

namespace szlg::fuzz::model {

namespace {

// Every capital letter of Windows-1250 and its small letter, written out from the code chart.
constexpr std::string_view Capitals = "ABCDEFGHIJKLMNOPQRSTUVWXYZŠŚŤŽŹŁĄŞŻĽŔÁÂĂÄĹĆÇČÉĘËĚÍÎĎĐŃŇÓÔŐÖŘŮÚŰÜÝŢ";
// Must match Capitals letter for letter, since lowered pairs the two by index.
constexpr std::string_view Smalls = "abcdefghijklmnopqrstuvwxyzšśťžźłąşżľŕáâăäĺćçčéęëěíîďđńňóôőöřůúűüýţ";

std::string lowered(const std::string& text)
{
    // Converted first because the letters differ in length in UTF-8; with one byte each, an index
    // in one string fits the other.
    static const std::string capitals = *windows1250Of(Capitals);
    static const std::string smalls = *windows1250Of(Smalls);
    std::string result;
    for (const char c : text) {
        const std::size_t at = capitals.find(c);
        result += at == std::string::npos ? c : smalls[at];
    }
    return result;
}

// The words of a verse, lowered, joined by one space.
std::string sameVerseKey(const std::string& verse)
{
    std::string key;
    std::string word;
    // The added blank closes the last word. "  Ala  ma" gives "ala ma", and a verse of blanks
    // gives an empty key.
    for (const char c : verse + ' ') {
        if (c != ' ') {
            word += c;
            continue;
        }
        if (!word.empty())
            key += (key.empty() ? "" : " ") + lowered(word);
        word.clear();
    }
    return key;
}

bool sharesGenre(unsigned a, unsigned b)
{
    // Higher bits do not count, so masks 32 and 32 share no genre.
    for (const unsigned bit : {16u, 8u, 4u, 2u, 1u})
        if ((a & bit) && (b & bit))
            return true;
    return false;
}

bool oneSinger(unsigned a, unsigned b)
{
    return a == b || a == 0 || b == 0;
}

bool partners(const Verse& a, const Verse& b)
{
    return !a.rym.empty() && lowered(a.rym) == lowered(b.rym) && sharesGenre(a.kod, b.kod)
           && oneSinger(a.odbiorca, b.odbiorca);
}

}  // namespace

Overview overviewOf(const std::vector<Verse>& verses)
{
    Overview overview;
    const int n = static_cast<int>(verses.size());
    std::vector<bool> grouped(verses.size());
    for (int i = 0; i < n; ++i) {
        const Verse& v = verses[static_cast<std::size_t>(i)];
        std::vector<int> found;
        for (int j = 0; j < n; ++j)
            if (j != i && partners(v, verses[static_cast<std::size_t>(j)]))
                found.push_back(j + 1);
        // Added even when empty, so that the list at index i belongs to verse i + 1.
        overview.partners.push_back(found);

        const std::string key = sameVerseKey(v.wers);
        if (!key.empty() && !grouped[static_cast<std::size_t>(i)]) {
            std::vector<int> group;
            // Starting at i is enough: an earlier verse with this key would have marked this one
            // as grouped.
            for (int j = i; j < n; ++j)
                if (sameVerseKey(verses[static_cast<std::size_t>(j)].wers) == key) {
                    group.push_back(j + 1);
                    grouped[static_cast<std::size_t>(j)] = true;
                }
            if (group.size() > 1)
                overview.duplicateGroups.push_back(group);
        }

        // The order sets the row: mask 17 counts in rows 0 and 4.
        const unsigned bits[] = {16, 8, 4, 2, 1};
        for (std::size_t g = 0; g < 5; ++g)
            if (v.kod & bits[g])
                ++overview.coverage[g][v.odbiorca];
    }
    return overview;
}

}  // namespace szlg::fuzz::model
