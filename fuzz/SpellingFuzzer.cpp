// Any bytes as a word: where the spelling's own check decides, it decides as Hunspell's does, on
// the dictionary of the spelling tests (each thing the check follows) and, where the system has
// it, on the Polish dictionary.
#include "AffixFile.h"
#include "Checker.h"
#include "FileRead.h"
#include "LetterCase.h"
#include "StemTable.h"

#include <hunspell.hxx>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace szlg;

struct Pair {
    std::unique_ptr<TSprawdzarka> ours;
    std::unique_ptr<Hunspell> hunspell;
};

std::string bytesOf(const std::string& path)
{
    return std::get<FileContents>(readFile(path, 64 * 1024 * 1024)).bytes;
}

std::vector<Pair> dictionaries()
{
    std::vector<Pair> pairs;
    for (const std::string folder : {SZLG_FUZZ_AFFIXES_DIR, "/usr/share/hunspell"}) {
        const std::string aff = folder + "/pl_PL.aff";
        const std::string dic = folder + "/pl_PL.dic";
        if (!std::filesystem::exists(aff) || !std::filesystem::exists(dic))
            continue;
        auto afiksy = czytajAfiksy(bytesOf(aff));
        auto tematy = TTematy::zPlikuSlow(bytesOf(dic), TWielkoscLiter());
        if (!afiksy || !tematy) {
            std::fprintf(stderr, "%s is not a dictionary of plain affixes\n", folder.c_str());
            std::abort();
        }
        pairs.push_back({std::make_unique<TSprawdzarka>(std::move(*afiksy), std::move(*tematy)),
                         std::make_unique<Hunspell>(aff.c_str(), dic.c_str())});
    }
    return pairs;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const std::vector<Pair> pairs = dictionaries();
    if (size == 0 || size > 130)
        return 0;
    const std::string word(reinterpret_cast<const char*>(data) + 1, size - 1);
    if (word.find('\0') != std::string::npos)  // Hunspell reads a word up to its first NUL
        return 0;
    const Pair& pair = pairs[data[0] % pairs.size()];
    const TOdpowiedz answer = pair.ours->zna(word);
    if (answer != TOdpowiedz::NieWiadomo && (answer == TOdpowiedz::Tak) != pair.hunspell->spell(word)) {
        std::fprintf(stderr, "the check says %s of a word Hunspell %s\n",
                     answer == TOdpowiedz::Tak ? "known" : "unknown",
                     answer == TOdpowiedz::Tak ? "does not know" : "knows");
        std::abort();
    }
    return 0;
}
