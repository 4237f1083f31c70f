/*
 * Exports a database to CSV, damages rows as a spreadsheet would, and checks what "import" makes
 * of them. A refused import exits with 1, names the suspicious cells by their line in the CSV file
 * and leaves the target as it was; --keep-changes accepts the same file, and --dry-run shows the
 * difference without writing. One test takes a table of reformattings through five arrangements of
 * the rows; another imports into a file that does not exist yet, where there is no older verse to
 * compare with.
 */
#include "CliFixture.h"

#include "Cp1250.h"

#include <gtest/gtest.h>

namespace szlg::cli {
namespace {

using test::CliFiles;
using test::szlg;

const std::string Database = "# k\r\n16|x|007\r\n16|y|1/2\r\n16|ota|Ala ma kota\r\n16|z|1234567890123\r\n"
                             "16|w|1,5\r\n16|ala|Ola ma lalke ala\r\n";

// Replaces the first match only. Where there is none, find() gives npos and replace() throws
// std::out_of_range, so a pattern that no longer fits the export fails the test instead of passing
// unnoticed.
std::string replaced(std::string text, std::string_view what, std::string_view with)
{
    text.replace(text.find(what), what.size(), with);
    return text;
}

// An export that a spreadsheet read with its default column types and saved again, and a verse
// changed on purpose beside them.
std::string damaged(std::string csv)
{
    // The new values of the number and date cells go in without quotes, unlike the text cells of
    // the export.
    csv = replaced(csv, "\"007\"", "7");
    csv = replaced(csv, "\"1/2\"", "02.01.2026");
    csv = replaced(csv, "\"1234567890123\"", "1.23E+12");
    csv = replaced(csv, "\"1,5\"", "1.5");
    csv = replaced(csv, "\"ala\"", "\"ala\",");
    return replaced(csv, "\"Ala ma kota\"", "\"Ala ma psa\"");
}

TEST_F(CliFiles, importRefusesSpreadsheetDamage)
{
    const std::string db = file("baza.szlg", Database);
    ASSERT_EQ(szlg({"export", db, "--csv", "-o", path("baza.csv")}).status, 0);
    std::string csv = damaged(read(path("baza.csv")));
    // Takes back the comma that damaged() puts after "ala": that row has its ten cells again and
    // counts as unchanged.
    csv = replaced(csv, "\"ala\",", "\"ala\"");
    const std::string in = file("edited.csv", csv);

    const auto refused = szlg({"import", in, db});
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.err,
              db + ": 5 verses changed, 0 added, 0 removed; header lines unchanged\n" + in
                  + ":3: verse \"007\" became \"7\": was the column read as a number? Import the columns as "
                    "text, or pass --keep-changes\n"
                  + in
                  + ":4: verse \"1/2\" became \"02.01.2026\": was the column read as a date? Import the "
                    "columns as text, or pass --keep-changes\n"
                  + in
                  + ":6: verse \"1234567890123\" became \"1.23E+12\": was the column read as a number? "
                    "Import the columns as text, or pass --keep-changes\n"
                  + in
                  + ":7: verse \"1,5\" became \"1.5\": was the column read as a number? Import the columns "
                    "as text, or pass --keep-changes\n"
                  + "szlg: " + in + ": 4 problems; " + db + " was not written\n");
    EXPECT_EQ(read(db), Database);

    // --keep-changes silences the four questions, and --dry-run still leaves the database alone;
    // the difference goes to standard output.
    const auto dry = szlg({"import", "--dry-run", "--keep-changes", in, db});
    EXPECT_EQ(dry.status, 0) << dry.err;
    EXPECT_EQ(dry.err, db + ": 5 verses changed, 0 added, 0 removed; header lines unchanged\n");
    EXPECT_NE(dry.out.find("-1: verse \"007\"\n+1: verse \"7\"\n"), std::string::npos) << dry.out;
    EXPECT_NE(dry.out.find("-3: verse \"Ala ma kota\"\n+3: verse \"Ala ma psa\"\n"), std::string::npos) << dry.out;
    EXPECT_EQ(read(db), Database);

    const auto kept = szlg({"import", "--keep-changes", in, db});
    EXPECT_EQ(kept.status, 0) << kept.err;
    EXPECT_EQ(read(db), "# k\r\n16|x|7\r\n16|y|02.01.2026\r\n16|ota|Ala ma psa\r\n16|z|1.23E+12\r\n16|w|1.5\r\n"
                        "16|ala|Ola ma lalke ala\r\n");
}

// Opened with text columns, a spreadsheet gives the export back as it was: nothing to say.
TEST_F(CliFiles, importOfAnUntouchedExportChangesNothing)
{
    const std::string db = file("baza.szlg", Database);
    ASSERT_EQ(szlg({"export", db, "--csv", "-o", path("baza.csv")}).status, 0);
    const auto r = szlg({"import", path("baza.csv"), db});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, db + ": 0 verses changed, 0 added, 0 removed; header lines unchanged\n");
    EXPECT_EQ(read(db), Database);
    // The same CSV file into a target that does not exist: the verses are counted, and the message
    // says that no change could be checked.
    EXPECT_EQ(szlg({"import", path("baza.csv"), path("new.szlg")}).err,
              path("new.szlg")
                  + ": a new file of 6 verses and 1 header line; nothing older compared: import over the "
                    "database it was exported from to have every change checked\n");
}

TEST_F(CliFiles, importOfUtf16SaysSo)
{
    // The lengths are given because the literals hold zero bytes, at which a plain conversion to
    // std::string would stop. The third text has no byte order mark, so only the zero bytes beside
    // its letters show what it is.
    for (const std::string& bytes :
         {std::string("\xFF\xFE{\0\"\0", 6), std::string("\xFE\xFF\0{", 4), std::string("k\0i\0n\0d\0", 8)}) {
        const auto r = szlg({"import", file("in.csv", bytes), path("out.szlg")});
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.err, path("in.csv") + ":1: UTF-16 text: save it as UTF-8\nszlg: " + path("in.csv") + ": 1 problem; "
                             + path("out.szlg") + " was not written\n");
    }
}

// What a spreadsheet writes back of a text cell with its default settings.
struct Reformatting {
    // Either "verse" or "rhyme": it chooses the cell to damage and is also the word expected in
    // the message.
    const char* field;
    std::string before;  // in Windows-1250, as the database holds it
    std::string after;   // in UTF-8, as the spreadsheet saved it
    // A piece of the expected message, looked for anywhere in the error text.
    const char* saying;
};

// The table is built at the first call and lives until the program ends, so the reference stays
// valid. In the verse with Polish letters each of the five has become one "?".
const std::vector<Reformatting>& reformattings()
{
    static const std::vector<Reformatting> all = {
        {"verse", "007", "7", "as a number"},
        {"verse", "0012", "12", "as a number"},
        {"verse", "1e5", "100000", "as a number"},
        {"verse", "+5", "5", "as a number"},
        {"verse", "1234567890123", "1.23E+12", "as a number"},
        {"verse", "1,5", "1.5", "as a number"},
        {"verse", "+48 600 100 200", "48600100200", "as a number"},
        {"verse", "1 000", "1000", "as a number"},
        {"verse", "1/2", "02.01.2026", "as a date"},
        {"verse", "50%", "50.00%", "as a percentage"},
        {"verse", "12:30", "12:30:00 PM", "as a time"},
        {"verse", "$100", "$100.00", "as a sum of money"},
        {"verse", "=1+1", "2", "as a formula"},
        {"verse", "=SUMA(A1:A3)", "#NAME?", "as a formula"},
        {"verse", " 10", "10", "blanks at its ends trimmed"},
        {"verse", "Ala ma kota ", "Ala ma kota", "blanks at its ends trimmed"},
        {"verse", "G\xEA\x9Cl\xB9 ja\x9F\xF1", "G??l? ja??", "Save it as UTF-8"},
        {"rhyme", "007", "7", "as a number"},
        {"rhyme", " 10", "10", "blanks at its ends trimmed"},
    };
    return all;
}

// Where the damaged row stands in the file that comes back: rows moved, sorted and
// renumbered, or their positions emptied, leave the check as thorough as rows left in place.
enum class Arrangement { InPlace, Moved, Sorted, Renumbered, PositionsGone };

// Ten columns. The text of a header line goes into the last one, as that of a verse does.
const std::string Head =
    "kind,position,DiscoPolo,BoysBand,Dance/Sexy,Country&Western,Muzyka biesiadna,audience,rhyme,verse\r\n";

// Doubles the quotes inside the text: a"b becomes "a""b". The outer quotes keep the comma of "1,5"
// and the blank of " 10" within one cell.
std::string csvCell(std::string_view text)
{
    std::string cell = "\"";
    for (const char c : text)
        cell += c == '"' ? std::string("\"\"") : std::string(1, c);
    return cell + "\"";
}

TEST_F(CliFiles, importRefusesEachReformattingWhereverItsRowStands)
{
    const std::vector<std::string> others = {"Ala ma psa", "Ola ma kota", "Kot ma Ale"};
    for (const Reformatting& r : reformattings()) {
        const bool verse = std::string_view(r.field) == "verse";
        // The damaged verse is the third of four.
        std::vector<std::pair<std::string, std::string>> before = {
            {"a", others[0]}, {"b", others[1]}, {"x", "Wers"}, {"c", others[2]}};
        (verse ? before[2].second : before[2].first) = r.before;
        std::string database = "# k\r\n";
        for (const auto& [rhyme, text] : before)
            database += "16|" + rhyme + "|" + text + "\r\n";
        std::vector<std::pair<std::string, std::string>> after = before;
        // The conversion comes before the damage is put in, because r.after is UTF-8 already.
        for (auto& [rhyme, text] : after)
            rhyme = cp1250ToUtf8(rhyme), text = cp1250ToUtf8(text);
        (verse ? after[2].second : after[2].first) = r.after;

        for (const Arrangement arrangement : {Arrangement::InPlace, Arrangement::Moved, Arrangement::Sorted,
                                              Arrangement::Renumbered, Arrangement::PositionsGone}) {
            SCOPED_TRACE(r.before + " -> " + r.after + ", arrangement "
                         + std::to_string(static_cast<int>(arrangement)));
            // order[k] is the verse, counted from 0, that stands in row k; the damaged one is
            // verse 2.
            std::vector<std::size_t> order = {0, 1, 2, 3};
            if (arrangement == Arrangement::Moved || arrangement == Arrangement::Renumbered)
                order = {0, 1, 3, 2};
            else if (arrangement != Arrangement::InPlace)
                order = {3, 2, 1, 0};
            std::string csv = Head + "header,,,,,,,,,\"# k\"\r\n";
            std::size_t damagedRow = 0;
            for (std::size_t k = 0; k < order.size(); ++k) {
                const std::size_t i = order[k];
                // Renumbered rows take the number of their new place, while the other numbered
                // rows keep the old one. The damaged verse, last after the move, says 4 when
                // renumbered and 3 when only moved.
                const std::size_t position = arrangement == Arrangement::Renumbered ? k + 1 : i + 1;
                csv += "verse," + (arrangement == Arrangement::PositionsGone ? "" : std::to_string(position))
                       + ",1,,,,,both," + csvCell(after[i].first) + "," + csvCell(after[i].second) + "\r\n";
                if (i == 2)
                    damagedRow = k + 3;
            }
            // Written anew for each arrangement, since the import with --keep-changes at the end
            // of the round overwrites it.
            const std::string db = file("baza.szlg", database);
            const std::string in = file("edited.csv", csv);
            const auto refused = szlg({"import", in, db});
            EXPECT_EQ(refused.status, 1) << refused.err;
            const std::string problem = in + ":" + std::to_string(damagedRow) + ": " + r.field + " \""
                                        + cp1250ToUtf8(r.before) + "\" became \"" + r.after + "\": ";
            EXPECT_NE(refused.err.find(problem), std::string::npos) << refused.err;
            EXPECT_NE(refused.err.find(r.saying), std::string::npos) << refused.err;
            EXPECT_EQ(read(db), database);
            EXPECT_EQ(szlg({"import", "--keep-changes", in, db}).status, 0);
        }
    }
}

// Without an older database to compare with, what shows on its own is refused all the same.
TEST_F(CliFiles, importIntoANewFileRefusesVisibleDamage)
{
    const std::string out = path("new.szlg");
    for (const char* text : {"#NAME?", "#VALUE!", "#REF!", "#DIV/0!", "#N/A", "Err:502", "G??l? ja??"}) {
        SCOPED_TRACE(text);
        const std::string in = file("edited.csv", Head + "verse,,1,,,,,both,\"a\"," + csvCell(text) + "\r\n");
        const auto refused = szlg({"import", in, out});
        EXPECT_EQ(refused.status, 1);
        EXPECT_NE(refused.err.find(out
                                   + ": a new file of 1 verse and 0 header lines; nothing older compared: import "
                                     "over the database it was exported from to have every change checked\n"
                                   + in + ":2: verse \"" + text + "\": "),
                  std::string::npos)
            << refused.err;
        EXPECT_FALSE(std::filesystem::exists(out));
        EXPECT_EQ(szlg({"import", "--keep-changes", in, out}).status, 0);
        // The next text must again meet a target that does not exist, or the import would compare
        // with this one.
        std::filesystem::remove(out);
    }
    // A question mark at a word's end, or alone, is a question.
    const std::string in = file("edited.csv", Head + "verse,,1,,,,,both,\"a\",\"Kto? Ty ? Co?!\"\r\n");
    EXPECT_EQ(szlg({"import", in, out}).status, 0);
}

}  // namespace
}  // namespace szlg::cli
