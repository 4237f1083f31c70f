/*
 * Compares a small database with altered copies of itself and checks the printed changes, the
 * summary line and the exit status: 0 for no difference, 1 for some, 2 when the comparison cannot
 * be made. The altered copies come from replaced(), which edits the text of the shared constants.
 * The main test also sends each copy through export and import, so that the three commands are
 * held to the same counts. Later tests cover JSON output, unreadable files, standard input and
 * escaping.
 */
#include "CliFixture.h"

#include <gtest/gtest.h>

namespace szlg::cli {
namespace {

using test::CliFiles;
using test::szlg;

const std::string Headers = "# a\r\n# b\r\n";
// The third verse leaves its rhyme empty, so it is derived ("ybki"); the other three give theirs.
// The pairs below rely on that difference.
const std::string Verses = "16|ota|Ala ma kota\r\n49|sa|Ola ma psa\r\n75||Ela ma rybki\r\n01|ie|Kochaj mnie\r\n";

// Changes the first occurrence and works on its own copy, so the shared constants stay as they
// are. The text sought must occur: otherwise find returns npos and replace throws
// std::out_of_range, which fails the test instead of comparing an unaltered database. An empty
// replacement deletes.
std::string replaced(std::string text, std::string_view what, std::string_view with)
{
    text.replace(text.find(what), what.size(), with);
    return text;
}

struct Pair {
    const char* name;
    std::string after;
    std::string changes;  // what diff prints, the summary line included
};

// Each pair: the database above and another, and what diff prints of them.
TEST_F(CliFiles, diffOfPairs)
{
    const std::string before = file("before.szlg", Headers + Verses);
    // This also marks the pairs that count as equal: the expected exit status is 0 exactly where a
    // pair's changes are this line.
    const std::string summary0 = "0 verses changed, 0 added, 0 removed; header lines unchanged\n";
    // A number after "-" is a position in the first file and one after "+" a position in the
    // second. A moved verse therefore shows as -1 and +4, one removal and one addition, not as a
    // change. A changed verse lists just the fields that differ, as code 49 to 41 does for genres
    // 16 to 8 with the audience still man; an added or removed verse lists all four.
    const Pair pairs[] = {
        {"the same", Headers + Verses, summary0},
        {"the same, a rhyme given that was derived", replaced(Headers + Verses, "75||Ela", "75|ybki|Ela"), summary0},
        {"genres", replaced(Headers + Verses, "49|sa", "41|sa"),
         "-2: genres DiscoPolo (of verse \"Ola ma psa\")\n+2: genres BoysBand (of verse \"Ola ma psa\")\n1 verse "
         "changed, 0 added, 0 removed; header lines unchanged\n"},
        {"audience", replaced(Headers + Verses, "49|sa", "16|sa"),
         "-2: audience man (of verse \"Ola ma psa\")\n+2: audience both (of verse \"Ola ma psa\")\n1 verse changed, 0 "
         "added, 0 removed; header lines unchanged\n"},
        {"rhyme", replaced(Headers + Verses, "|ota|", "|kota|"),
         "-1: rhyme \"ota\" (of verse \"Ala ma kota\")\n+1: rhyme \"kota\" (of verse \"Ala ma kota\")\n1 verse "
         "changed, 0 added, 0 removed; header lines unchanged\n"},
        {"verse, its rhyme derived", replaced(Headers + Verses, "Ela ma rybki", "Ela ma rybke"),
         "-3: rhyme \"ybki\" (derived); verse \"Ela ma rybki\"\n+3: rhyme \"ybke\" (derived); verse \"Ela ma rybke\"\n"
         "1 verse changed, 0 added, 0 removed; header lines unchanged\n"},
        {"a verse inserted in the middle", replaced(Headers + Verses, "75||", "02|nowy|Wers nowy\r\n75||"),
         "+3: genres Country&Western; audience both; rhyme \"nowy\"; verse \"Wers nowy\"\n"
         "0 verses changed, 1 added, 0 removed; header lines unchanged\n"},
        {"a verse removed from the middle", replaced(Headers + Verses, "49|sa|Ola ma psa\r\n", ""),
         "-2: genres DiscoPolo; audience man; rhyme \"sa\"; verse \"Ola ma psa\"\n"
         "0 verses changed, 0 added, 1 removed; header lines unchanged\n"},
        {"a verse moved to the end",
         replaced(Headers + Verses, "16|ota|Ala ma kota\r\n", "") + "16|ota|Ala ma kota\r\n",
         "-1: genres DiscoPolo; audience both; rhyme \"ota\"; verse \"Ala ma kota\"\n"
         "+4: genres DiscoPolo; audience both; rhyme \"ota\"; verse \"Ala ma kota\"\n"
         "0 verses changed, 1 added, 1 removed; header lines unchanged\n"},
        {"header lines", "# a\r\n# c\r\n# d\r\n" + Verses,
         "-header 2: \"# b\"\n+header 2: \"# c\"\n+header 3: \"# d\"\n"
         "0 verses changed, 0 added, 0 removed; 1 header line changed, 1 added, 0 removed\n"},
    };
    for (const Pair& p : pairs) {
        SCOPED_TRACE(p.name);
        // The same file name is used for each pair, so the previous content is replaced.
        const std::string after = file("after.szlg", p.after);
        const auto r = szlg({"diff", before, after});
        EXPECT_EQ(r.out, p.changes);
        EXPECT_EQ(r.status, p.changes == summary0 ? 0 : 1) << r.err;

        // The same pair with the second as CSV and as JSON, where every rhyme is given: the same
        // counts, and import's summary and changes of it are diff's.
        const std::string counts = p.changes.substr(p.changes.rfind('\n', p.changes.size() - 2) + 1);
        for (const char* form : {"--csv", "--json"}) {
            SCOPED_TRACE(form);
            // The third character tells the flags apart: 'c' in --csv, 'j' in --json.
            const std::string exported = path(std::string("after") + (form[2] == 'c' ? ".csv" : ".json"));
            ASSERT_EQ(szlg({"export", after, form, "-o", exported}).status, 0);
            const auto mixed = szlg({"diff", before, exported});
            // Just the end is compared, since the lines above may differ from the pair's: a rhyme
            // derived in the database is a given one in the exported file.
            EXPECT_TRUE(mixed.out.ends_with(counts)) << mixed.out;
            // With the exported file first, a rhyme now given must still equal the derived one, so
            // no difference is found.
            EXPECT_EQ(szlg({"diff", exported, after}).status, 0);
            // A dry run reports what import would change in the second argument. Unlike diff it
            // ends with 0 even when there are changes, and it repeats the summary on standard
            // error after the database's name.
            const auto import = szlg({"import", "--dry-run", exported, before});
            EXPECT_EQ(import.status, 0) << import.err;
            EXPECT_EQ(import.out, mixed.out);
            EXPECT_EQ(import.err, before + ": " + counts);
        }
    }
    // Each dry run above named this file as its target, so its bytes must be as they were first
    // written.
    EXPECT_EQ(read(before), Headers + Verses);
}

TEST_F(CliFiles, diffAsJson)
{
    const std::string before = file("before.szlg", Headers + Verses);
    // Code 49 to 08 changes genres from 16 to 8 and audience from 1 to 0, and the text is
    // shortened. The rhyme "sa" stays, so it is missing from "fields", though "old" and "new"
    // still show the whole verse.
    const std::string after = file("after.szlg", replaced(Headers + Verses, "49|sa|Ola ma psa\r\n", "08|sa|Ola\r\n"));
    const auto r = szlg({"diff", "--json", before, after});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(
        r.out,
        "{\"verses\": {\"changed\": 1, \"added\": 0, \"removed\": 0}, \"headers\": {\"changed\": 0, \"added\": 0, "
        "\"removed\": 0}, \"changes\": [\n"
        "  {\"what\": \"verse\", \"change\": \"changed\", \"before\": 2, \"after\": 2, \"fields\": [\"genres\", "
        "\"audience\", \"verse\"], \"old\": {\"genres\": 16, \"audience\": 1, \"rhyme\": \"sa\", \"derived\": false, "
        "\"verse\": \"Ola ma psa\"}, \"new\": {\"genres\": 8, \"audience\": 0, \"rhyme\": \"sa\", \"derived\": false, "
        "\"verse\": \"Ola\"}}\n"
        "]}\n");
}

TEST_F(CliFiles, diffOfFilesThatCannotBeRead)
{
    const std::string db = file("db.szlg", Verses);
    const std::string bad = file("bad.csv", "kind\r\n");
    const auto missing = szlg({"diff", db, path("missing.szlg")});
    // Status 2 keeps a failed comparison apart from status 1, which means that the files differ.
    EXPECT_EQ(missing.status, 2);
    EXPECT_NE(missing.err.find("missing.szlg: cannot open"), std::string::npos) << missing.err;
    const auto refused = szlg({"diff", bad, db});
    EXPECT_EQ(refused.status, 2);
    EXPECT_NE(refused.err.find("bad.csv:1: no column"), std::string::npos) << refused.err;
    EXPECT_NE(refused.err.find("; not compared\n"), std::string::npos) << refused.err;
}

// Standard input is a database, CSV or JSON as its bytes say, whatever the other side is.
TEST_F(CliFiles, diffReadsStandardInputInEachForm)
{
    const std::string before = file("before.szlg", Headers + Verses);
    const std::string after = file("after.szlg", replaced(Headers + Verses, "49|sa", "41|sa"));
    // One text serves for all three forms because the changed verse has a given rhyme, so no
    // "(derived)" mark can differ between them.
    const std::string changes = "-2: genres DiscoPolo (of verse \"Ola ma psa\")\n+2: genres BoysBand (of verse \"Ola "
                                "ma psa\")\n1 verse changed, 0 added, 0 removed; header lines unchanged\n";
    for (const char* form : {"", "--csv", "--json"}) {
        SCOPED_TRACE(form);
        std::string input = read(after);
        // Without a form flag the database's own bytes are sent; with one, what export printed is.
        if (*form) {
            const auto exported = szlg({"export", after, form});
            ASSERT_EQ(exported.status, 0);
            input = exported.out;
        }
        std::istringstream in(input);
        std::ostringstream out, err;
        // Calls run directly, since the szlg helper has no way to pass standard input.
        EXPECT_EQ(run({"diff", before, "-"}, in, out, err), 1) << err.str();
        EXPECT_EQ(out.str(), changes);
    }
    // The input is a valid database, so the refusal comes from naming the one stream twice and not
    // from its content.
    std::istringstream in(read(before));
    std::ostringstream out, err;
    EXPECT_EQ(run({"diff", "-", "-"}, in, out, err), 2);
    EXPECT_TRUE(err.str().starts_with("szlg diff: standard input as both A and B\nusage: szlg diff")) << err.str();
}

// A tab is printed as \t, so a backslash is printed twice: the two can be told apart.
TEST_F(CliFiles, diffWritesABackslashTwice)
{
    // This file holds a real tab, the next one a backslash followed by the letter t. Printed, they
    // become \t and \\t; with a single backslash in both, the change would show two equal lines.
    const std::string before = file("before.szlg", "16|a|tab\there\r\n");
    const std::string after = file("after.szlg", "16|a|tab\\there\r\n");
    EXPECT_EQ(szlg({"diff", before, after}).out, "-1: verse \"tab\\there\"\n+1: verse \"tab\\\\there\"\n"
                                                 "1 verse changed, 0 added, 0 removed; header lines unchanged\n");
}

}  // namespace
}  // namespace szlg::cli
