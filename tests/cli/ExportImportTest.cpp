#include "CliFixture.h"

#include <gtest/gtest.h>

#include <optional>

namespace szlg::cli {
namespace {

using test::szlg;

struct Database {
    std::string name;
    std::string bytes;
    std::optional<bool> editorSaves = std::nullopt;  // what resave does, where it matters
};

// A full database with every code number, rhymes given and to derive, masks beyond the
// genres, texts that need quoting in CSV and escaping in JSON, and header lines of all kinds.
std::string fullDatabase()
{
    std::string bytes = "  # blanks before\r\n" + std::string(120, 'h') + "\r\n";
    for (int i = 0; i < 48; ++i)
        bytes += "# naglowek " + std::to_string(i) + ", \"cytat\"\r\n";
    const char* texts[] = {"|ota|Ala ma kota, \"psa\" i \xBF\xF3\xB3w",
                           ("||Ta\xF1"
                            "czymy do bia\xB3"
                            "ej nocy"),
                           "Xrym|z\tTAB\x1B i \x81\x83", "|ie|lf\ninside", "|x|\xA5\xCA\xD3\xA3\x8C\x8F\xAF"};
    for (int i = 0; i < 4999; ++i) {
        char code[8];
        std::snprintf(code, sizeof code, "%02d", i % 100);
        bytes += std::string(i % 250 == 7 ? "$F" : code) + texts[i % 5] + " " + std::to_string(i) + "\r\n";
    }
    return bytes;
}

std::vector<Database> databases()
{
    std::vector<Database> all;
    const auto add = [&](const std::filesystem::path& p, std::optional<bool> saves) {
        std::ifstream in(p, std::ios::binary);
        all.push_back({p.filename().string(), {std::istreambuf_iterator<char>(in), {}}, saves});
    };
    add(std::filesystem::path(SZLG_EXAMPLES_DIR) / "custom.szlg", true);
    for (const auto& entry : std::filesystem::directory_iterator(SZLG_FUZZ_CORPUS_DIR))
        add(entry.path(), std::nullopt);
    all.push_back({"full", fullDatabase(), true});
    all.push_back({"a verse that no line holds", "16|a|b\r\n" + std::string(97, 'x') + "\r\n", false});
    return all;
}

class ExportImport : public test::CliFiles, public testing::WithParamInterface<const char*> {};

// Whatever the editor opens comes back through either form, imported over the database it was
// exported from, as the bytes that opening it and saving at once would write, where those bytes
// read back as what was opened (a second resave changes nothing), a sign in the code field
// ("-1" to "-9") included. Where they do not, import refuses, and what the editor would refuse
// to save is not written either.
TEST_P(ExportImport, roundTripWritesWhatResaveWrites)
{
    const std::string form = GetParam();
    for (const Database& db : databases()) {
        SCOPED_TRACE(db.name);
        const std::string in = file("in.szlg", db.bytes);
        const std::string exported = path("exported");
        if (szlg({"export", in, "--" + form, "-o", exported}).status != 0)
            continue;  // more than the editor opens
        for (const char* name : {"resaved.szlg", "again.szlg", "imported.szlg"})
            std::filesystem::remove(path(name));
        const auto resave = szlg({"resave", in, path("resaved.szlg")});
        const bool resaved = resave.status == 0;
        if (db.editorSaves) {
            ASSERT_EQ(resaved, *db.editorSaves);
        }
        const bool readsBack = resaved && szlg({"resave", path("resaved.szlg"), path("again.szlg")}).status == 0
                               && read(path("again.szlg")) == read(path("resaved.szlg"));
        file("imported.szlg", db.bytes);
        const auto r = szlg({"import", exported, path("imported.szlg")});
        if (readsBack) {
            EXPECT_EQ(r.status, 0) << r.err;
            EXPECT_EQ(read(path("imported.szlg")), read(path("resaved.szlg")));
        } else {
            EXPECT_NE(r.status, 0);
            EXPECT_EQ(read(path("imported.szlg")), db.bytes);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Forms, ExportImport, testing::Values("csv", "json"));

}  // namespace
}  // namespace szlg::cli
