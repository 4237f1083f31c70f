/*
 * Checks the folders chosen for the dictionary, the user's word list and the kept stem tables, by
 * changing environment variables and asking again. The environment belongs to the whole process,
 * so each test sets what it needs just before the call, and the order of the steps matters.
 */
#include "Dictionary.h"
#include "WordList.h"

#include "TempFiles.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

namespace szlg {
namespace {

TEST(PlacesTest, DictionaryIsLookedForWhereTheEnvironmentSaysOrBesideTheProgramFirst)
{
    test::TempDir dir;
    ::setenv("SZLG_DICTIONARY_DIR", dir.path().c_str(), 1);
    // The variable replaces the usual places; it isn't merely put before them.
    EXPECT_EQ(miejscaSlownika(), std::vector<std::filesystem::path>{dir.path()});
    ::unsetenv("SZLG_DICTIONARY_DIR");
    EXPECT_EQ(miejscaSlownika(),
              (std::vector<std::filesystem::path>{
                  std::filesystem::read_symlink("/proc/self/exe").parent_path() / "slowniki", "/usr/share/hunspell"}));
}

TEST(PlacesTest, WordListLivesInTheEditorsConfigurationFolder)
{
    const char* home = std::getenv("HOME");
    ::setenv("XDG_CONFIG_HOME", "/tmp/ustawienia", 1);
    EXPECT_EQ(miejsceListySlow(), std::filesystem::path("/tmp/ustawienia/szlg-editor/slowa.txt"));
    ::setenv("XDG_CONFIG_HOME", "wzgledny", 1);
    // "wzgledny" is a relative path, which is ignored in favour of .config under the home folder.
    EXPECT_EQ(miejsceListySlow(), std::filesystem::path(home ? home : "") / ".config/szlg-editor/slowa.txt");
    ::unsetenv("XDG_CONFIG_HOME");
}

TEST(PlacesTest, StemTablesAreKeptInTheEditorsCacheFolderAndNowhereElse)
{
    const char* given = std::getenv("XDG_CACHE_HOME");
    // Copied into strings before anything is set, because setenv may invalidate the text that
    // getenv points to. The copies are used to restore the variables at the end, for tests that
    // run later in the process.
    const std::optional<std::string> cache = given ? std::optional<std::string>(given) : std::nullopt;
    const std::string home = std::getenv("HOME") ? std::getenv("HOME") : "";
    ::setenv("XDG_CACHE_HOME", "/tmp/pamiec", 1);
    EXPECT_EQ(folderPamieciSlownikow(), std::filesystem::path("/tmp/pamiec/szlg-editor"));
    ::setenv("XDG_CACHE_HOME", "wzgledny", 1);
    ::setenv("HOME", "/tmp/dom", 1);
    EXPECT_EQ(folderPamieciSlownikow(), std::filesystem::path("/tmp/dom/.cache/szlg-editor"));
    ::unsetenv("HOME");
    EXPECT_EQ(folderPamieciSlownikow(), std::nullopt);  // not the folder it was started in
    ::setenv("HOME", home.c_str(), 1);
    if (cache)
        ::setenv("XDG_CACHE_HOME", cache->c_str(), 1);
    else
        ::unsetenv("XDG_CACHE_HOME");
}

}  // namespace
}  // namespace szlg
