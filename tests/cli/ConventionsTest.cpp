/*
 * Checks command lines as a whole, from the arguments to the exit status and the text on both
 * streams. One table holds the arguments and expected results, and a single loop runs them all
 * against two small databases in a fresh folder. A second test looks for commands, options and a
 * sentence on standard input in the overview that --help prints.
 */
#include "CliFixture.h"

#include "Version.h"

#include <gtest/gtest.h>

namespace szlg::cli {
namespace {

using test::CliFiles;
using test::szlg;

// What a command line prints and its exit status, as a user of other command-line programs
// expects them: the version, the word that does not fit named, "--" ending the options.
TEST_F(CliFiles, commandLineConventions)
{
    const std::string db = file("db.szlg", "16|ota|Ala ma kota\r\n");
    const std::string dashed = file("-dashed.szlg", "16|ota|Ala ma kota\r\n");
    struct Case {
        std::vector<std::string> args;
        int status;
        std::string out;  // the start of standard output
        std::string err;  // standard error, whole
    };
    // In a row, out is compared as a prefix and err in full, so any rewording of a message or
    // usage line has to be repeated here. An unknown option before any command gets the general
    // usage, while the same word after export gets the usage of export. The rows with "--" expect
    // words such as --help and -o to be taken as file names; these are relative, so no such files
    // may exist in the working directory.
    const Case cases[] = {
        {{"--version"}, 0, std::string("szlg ") + ProgramVersion + "\n", ""},
        {{"--cvs"},
         2,
         "",
         "szlg: unknown option '--cvs'\nusage: szlg <command> [arguments]   (szlg --help lists the commands)\n"},
        {{"export", db, "--cvs"},
         2,
         "",
         "szlg export: unknown option '--cvs'\nusage: szlg export FILE [--csv | --json] [-o OUT]\n"},
        {{"export", db, "-o"},
         2,
         "",
         "szlg export: no file name after '-o'\nusage: szlg export FILE [--csv | --json] [-o OUT]\n"},
        {{"export", db, "--csv", "--json"},
         2,
         "",
         "szlg export: --csv and --json together\nusage: szlg export FILE [--csv | --json] [-o OUT]\n"},
        {{"export", db, "--csv", "--csv"},
         2,
         "",
         "szlg export: given twice: '--csv'\nusage: szlg export FILE [--csv | --json] [-o OUT]\n"},
        {{"dump", db, "extra"}, 2, "", "szlg dump: extra argument 'extra'\nusage: szlg dump FILE\n"},
        {{"dump"}, 2, "", "szlg dump: no file named\nusage: szlg dump FILE\n"},
        {{"resave", db}, 2, "", "szlg resave: too few file names\nusage: szlg resave IN OUT\n"},
        {{"diff", db, db, db}, 2, "", "szlg diff: extra argument '" + db + "'\nusage: szlg diff [--json] A B\n"},
        {{"import", "--dry", db, db},
         2,
         "",
         "szlg import: unknown option '--dry'\nusage: szlg import [--dry-run] [--keep-changes] IN OUT\n"},
        {{"dump", "--", dashed}, 0, "{\"headers\": [], \"verses\": [", ""},
        {{"dump", "--", "--help"}, 2, "", "szlg: --help: cannot open: no such file or directory\n"},
        {{"check", "--", "--json"}, 2, "", "szlg: --json: cannot open: no such file or directory\n"},
        {{"export", "--", "-o"}, 2, "", "szlg: -o: cannot open: no such file or directory\n"},
        {{"dump", "--help"}, 0, "usage: szlg dump FILE\n\n", ""},
        {{"diff", "--help"}, 0, "usage: szlg diff [--json] A B\n\n", ""},
    };
    for (const Case& c : cases) {
        // The arguments joined by spaces name the failing row, as the rows have no names of their
        // own.
        std::string line;
        for (const std::string& arg : c.args)
            line += arg + " ";
        SCOPED_TRACE(line);
        const auto r = szlg(c.args);
        EXPECT_EQ(r.status, c.status);
        EXPECT_TRUE(r.out.starts_with(c.out)) << r.out;
        EXPECT_EQ(r.err, c.err);
    }
}

// The overview names every option that a command's help describes: help comes from one table.
TEST(Cli, helpListsTheNewCommandsAndOptions)
{
    const auto overview = szlg({"--help"});
    // The last entry holds a line break, so it also fixes where the overview wraps that sentence.
    for (const char* word : {"diff [--json] A B", "import [--dry-run] [--keep-changes] IN OUT", "--version",
                             "A file\nnamed - is standard input"})
        EXPECT_NE(overview.out.find(word), std::string::npos) << word;
}

}  // namespace
}  // namespace szlg::cli
