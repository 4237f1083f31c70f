#include "Recipe.h"

#include "Format.h"
#include "VerseTable.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace szlg::fuzz {

namespace {

// The small counts first: the two around 5000 lines cost many times more a run.
constexpr std::array<std::size_t, 6> Counts = {
    0, 1, MaksLiczbaNaglowkow, MaksLiczbaNaglowkow + 1, MaksLiczbaWersow, MaksLiczbaWersow + 1};
constexpr std::size_t SmallCounts = 4;
constexpr std::array<std::string_view, 8> CodeFields = {"16", "49", "83", "", "-1", "$F", "7", "99"};
constexpr std::array<std::string_view, 6> LineEnds = {"\r\n", "\r", "\n", "\r\r\n", " \r\n", "\n\r"};
constexpr std::string_view Words = "ala ma kota a kot ma ale ";
constexpr std::uint8_t FillStep = 5;
// Past this no step adds anything: far enough beyond the size limit for lines after it.
constexpr std::size_t MaxFileSize = MaksRozmiarPliku + (1u << 20);

class Reader {
public:
    explicit Reader(std::string_view recipe) : recipe_(recipe) {}

    bool done() const { return at_ >= recipe_.size(); }
    std::uint8_t next() { return done() ? 0 : static_cast<std::uint8_t>(recipe_[at_++]); }
    // Near the end fewer bytes come back than asked for. Advancing by what was taken keeps at_
    // within recipe_, which substr needs, as it throws for a start past the end.
    std::string_view take(std::size_t bytes)
    {
        const std::string_view taken = recipe_.substr(at_, bytes);
        at_ += taken.size();
        return taken;
    }
    template <typename T, std::size_t N>
    T pick(const std::array<T, N>& choices)
    {
        return choices[next() % N];
    }

private:
    std::string_view recipe_;
    std::size_t at_ = 0;
};

// The text of a line of the given length: the start, then words.
std::string lineOf(std::string start, std::size_t length)
{
    while (start.size() < length)
        start += Words.substr(0, length - start.size());
    // Cuts a start that is already longer than the length: "16|ala|" at length 3 becomes "16|".
    start.resize(length);
    return start;
}

class Cook {
public:
    explicit Cook(std::string_view recipe) : recipe_(recipe) {}

    std::string file()
    {
        while (!recipe_.done() && file_.size() < MaxFileSize)
            step();
        return std::move(file_);
    }

private:
    // The fill to 16 MiB costs a hundred times any other step: only the byte 5 itself picks it,
    // any other byte picks among the rest, so that a mutated byte seldom makes a run of MiB.
    void step()
    {
        const std::uint8_t byte = recipe_.next();
        switch (byte == FillStep ? FillStep : byte % FillStep) {
        case 0: repeatUntil(verseLine_, verses_); break;
        case 1: repeatUntil(headerLine_, headers_); break;
        case 2: shapeVerse(); break;
        case 3: shapeHeader(); break;
        case 4: file_ += recipe_.take(recipe_.next()); break;
        default: fillUpToTheSizeLimit(); break;
        }
    }

    // As many lines as the count of their kind lacks; a line of the other kind adds to that one.
    // Only the bytes 4 and 5 pick a count around 5000, any other byte a small one, so that a
    // mutated byte seldom makes a run of thousands of lines.
    void repeatUntil(const std::string& line, std::size_t count)
    {
        const std::uint8_t byte = recipe_.next();
        const std::size_t target =
            (byte < Counts.size() ? Counts[byte] : Counts[byte % SmallCounts]) + recipe_.next() % 5;
        for (std::size_t lines = count + 2; lines < target && file_.size() < MaxFileSize; ++lines)
            add(line);
    }

    void add(const std::string& line)
    {
        file_ += line;
        file_ += lineEnd_;
        ++(JestNaglowkiem(line) ? headers_ : verses_);
    }

    void shapeVerse()
    {
        const std::uint8_t length = recipe_.next();
        std::string start(recipe_.pick(CodeFields));
        const std::size_t rhyme = recipe_.next() % (DlugoscRymu + 3);
        start += '|' + lineOf("", rhyme) + '|';
        // Byte 25 gives 95 characters, byte 130 gives 2.
        verseLine_ = lineOf(start, length < 128 ? 90 + length % 20 : length % 128);
        // Header lines added from here on end this way too.
        lineEnd_ = recipe_.pick(LineEnds);
    }

    void shapeHeader()
    {
        const std::size_t length = recipe_.next();
        headerLine_ = lineOf(recipe_.next() % 2 ? "#" : "x", std::max<std::size_t>(length, 1));
    }

    void fillUpToTheSizeLimit()
    {
        const std::size_t target = MaksRozmiarPliku - 3 + recipe_.next() % 7;
        const std::uint8_t filler = recipe_.next() % 3;
        if (file_.size() >= target)
            return;
        const std::size_t missing = target - file_.size();
        file_.reserve(target);  // at once, rather than in doublings of 16 MiB, each a copy
        if (filler == 0) {
            file_.append(missing, ' ');
        } else if (filler == 1 && missing > 2) {
            file_ += '#';
            while (file_.size() < target - 2)
                file_ += Words.substr(0, target - 2 - file_.size());
            file_ += "\r\n";
        } else {
            file_ += ZnakKoncaDanych;
            file_.append(missing - 1, 'z');
        }
    }

    Reader recipe_;
    std::string file_;
    std::string verseLine_ = "16|ota|Ala ma kota";
    std::string headerLine_ = "# naglowek";
    std::string_view lineEnd_ = "\r\n";
    std::size_t verses_ = 0;
    std::size_t headers_ = 0;
};

}  // namespace

std::string fileFromRecipe(std::string_view recipe)
{
    return Cook(recipe).file();
}

}  // namespace szlg::fuzz
