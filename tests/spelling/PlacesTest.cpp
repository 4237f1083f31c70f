#include "Dictionary.h"
#include "WordList.h"

#include "TempFiles.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace szlg {
namespace {

TEST(PlacesTest, DictionaryIsLookedForWhereTheEnvironmentSaysOrBesideTheProgramFirst)
{
    test::TempDir dir;
    ::setenv("SZLG_DICTIONARY_DIR", dir.path().c_str(), 1);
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
    EXPECT_EQ(miejsceListySlow(), std::filesystem::path(home ? home : "") / ".config/szlg-editor/slowa.txt");
    ::unsetenv("XDG_CONFIG_HOME");
}

}  // namespace
}  // namespace szlg
