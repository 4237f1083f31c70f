#include "CliFixture.h"

#include <gtest/gtest.h>

namespace szlg::cli {
namespace {

using test::CliFiles;
using test::szlg;

const std::string Database = "# k\r\n16|x|007\r\n16|y|1/2\r\n16|ota|Ala ma kota\r\n16|z|1234567890123\r\n"
                             "16|w|1,5\r\n16|ala|Ola ma lalke ala\r\n";

std::string replaced(std::string text, std::string_view what, std::string_view with)
{
    text.replace(text.find(what), what.size(), with);
    return text;
}

// An export that a spreadsheet read with its default column types and saved again, and a verse
// changed on purpose beside them.
std::string damaged(std::string csv)
{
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
    EXPECT_EQ(szlg({"import", path("baza.csv"), path("new.szlg")}).err, "");
}

TEST_F(CliFiles, importOfUtf16SaysSo)
{
    for (const std::string& bytes :
         {std::string("\xFF\xFE{\0\"\0", 6), std::string("\xFE\xFF\0{", 4), std::string("k\0i\0n\0d\0", 8)}) {
        const auto r = szlg({"import", file("in.csv", bytes), path("out.szlg")});
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.err, path("in.csv") + ":1: UTF-16 text: save it as UTF-8\nszlg: " + path("in.csv") + ": 1 problem; "
                             + path("out.szlg") + " was not written\n");
    }
}

}  // namespace
}  // namespace szlg::cli
