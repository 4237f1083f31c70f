#include "Model.h"
#include "ModelChecks.h"
#include "ModelRules.h"
#include "Subject.h"
#include "TableChecks.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <variant>

namespace szlg::fuzz {

namespace {

constexpr std::size_t MaxFilePart = 2048;
constexpr int MaxVersesEdited = 200;  // beyond that an insert is taken as an edit

// A file whose lines end in a lone LF, read with LF as a line end, reads as the model reads the
// file with each such LF made a CR.
std::string lfAsCr(std::string bytes)
{
    for (std::size_t i = 0; i < bytes.size(); ++i)
        if (bytes[i] == '\n' && (i == 0 || bytes[i - 1] != '\r'))
            bytes[i] = '\r';
    return bytes;
}

// A text for an edit: given byte by byte, or, to fill the table's store in few input bytes, one
// character repeated; the table keeps at most `longest` characters, as the window's fields do.
std::string textOf(FuzzedDataProvider& input, std::size_t longest)
{
    const auto length = input.ConsumeIntegralInRange<std::size_t>(0, longest + 2);
    if (input.ConsumeBool())
        return std::string(length, input.ConsumeIntegralInRange<char>('a', 'z'));
    return input.ConsumeBytesAsString(length);
}

model::Verse verseOf(FuzzedDataProvider& input)
{
    model::Verse verse;
    verse.kod = input.ConsumeIntegral<std::uint8_t>();
    verse.odbiorca = input.ConsumeIntegralInRange<unsigned>(0, 2);
    verse.rym = textOf(input, model::MaxRhyme);
    verse.wers = textOf(input, model::MaxVerse);
    return verse;
}

// A text as the window's field takes it: without control characters, and a rhyme without "|",
// each left out; then as the table keeps it, cut to the field's room.
std::string asTyped(std::string text, bool rhyme, std::size_t room)
{
    std::erase_if(text, [&](char c) { return static_cast<unsigned char>(c) < 0x20 || (rhyme && c == '|'); });
    text.resize(std::min(text.size(), room));
    return text;
}

model::Verse asStored(model::Verse verse)
{
    verse.rym = asTyped(std::move(verse.rym), true, model::MaxRhyme);
    verse.wers = asTyped(std::move(verse.wers), false, model::MaxVerse);
    return verse;
}

// The edits that the rest of the input spells, each made on the table and on the model's list
// of its verses, the two held alike after every one.
void edit(FuzzedDataProvider& input, TBazaWersow& table, model::Table& expected)
{
    auto& verses = expected.verses;
    while (input.remaining_bytes() > 0) {
        const int count = static_cast<int>(verses.size());
        const int kind = input.ConsumeIntegralInRange(0, 3);
        const int position = input.ConsumeIntegralInRange(1, count + 1);
        if (kind == 0 && count < MaxVersesEdited) {
            const model::Verse verse = asStored(verseOf(input));
            insertVerse(table, position, verse);
            verses.insert(verses.begin() + (position - 1), verse);
        } else if (kind == 1 && position <= count) {
            removeVerse(table, position);
            verses.erase(verses.begin() + (position - 1));
        } else if (position <= count) {
            const model::Verse verse = asStored(verseOf(input));
            replaceVerse(table, position, verse);
            verses[static_cast<std::size_t>(position - 1)] = verse;
        }
        checkSameTable(table, expected, "the verses after an edit differ from the model's");
    }
}

}  // namespace

}  // namespace szlg::fuzz

// A file as the editor opens it, with LF as a line end too when the input's last byte says so, then a
// run of edits, inserts and removals as the window makes them: the table holds the model's
// verses after each, through every compaction of its store, and saves as the model saves them.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace szlg::fuzz;
    FuzzedDataProvider input(data, size);
    const bool lfEndsLines = input.ConsumeBool();
    std::string file = input.ConsumeRandomLengthString(MaxFilePart);
    auto expected = model::load(lfEndsLines ? lfAsCr(file) : file);
    auto loaded = lfEndsLines ? loadBytesWithLfLineEnds(std::move(file)) : loadBytes(std::move(file));
    checkLoadAgainstModel(loaded, expected);
    if (!std::holds_alternative<szlg::TBazaWersow>(loaded))
        return 0;
    auto& table = std::get<szlg::TBazaWersow>(loaded);
    auto& verses = std::get<model::Table>(expected);
    edit(input, table, verses);
    checkLayout(table);
    checkSaveAgainstModel(saveBytes(table), model::save(verses));
    return 0;
}
