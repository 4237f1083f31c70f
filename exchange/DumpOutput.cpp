#include "DumpOutput.h"

#include "Json.h"

#include <algorithm>
#include <charconv>
#include <memory>
#include <ostream>

namespace szlg::exchange {

namespace {

// The dump's text, written out in blocks: a full database makes some 400 KB, and one block
// that stays in the cache costs less than pages touched once each. Each piece makes its own room.
class DumpWriter {
public:
    explicit DumpWriter(std::ostream& out) : out_(out), block_(new char[BlockSize]), end_(block_.get()) {}

    void text(std::string_view ascii)
    {
        makeRoom(ascii.size());
        end_ = std::copy(ascii.begin(), ascii.end(), end_);
    }
    void number(int value)
    {
        makeRoom(MaxDigits);
        end_ = std::to_chars(end_, end_ + MaxDigits, value).ptr;
    }
    // A header line may be longer than a block: it goes out in pieces.
    void string(std::string_view cp1250)
    {
        text("\"");
        while (!cp1250.empty()) {
            makeRoom(JsonBytesPerCp1250Byte);
            const std::size_t piece = std::min(cp1250.size(), room() / JsonBytesPerCp1250Byte);
            end_ = putJsonChars(end_, cp1250.substr(0, piece));
            cp1250.remove_prefix(piece);
        }
        text("\"");
    }
    void flush()
    {
        out_.write(block_.get(), end_ - block_.get());
        end_ = block_.get();
    }

private:
    static constexpr std::size_t BlockSize = 64 * 1024;
    static constexpr std::size_t MaxDigits = 11;

    std::size_t room() const { return static_cast<std::size_t>(block_.get() + BlockSize - end_); }
    void makeRoom(std::size_t bytes)
    {
        if (room() < bytes)
            flush();
    }

    std::ostream& out_;
    std::unique_ptr<char[]> block_;
    char* end_;
};

}  // namespace

void printDump(const TBazaWersow& baza, std::ostream& out)
{
    DumpWriter json(out);
    json.text("{\"headers\": [");
    for (std::size_t i = 0; i < baza.Naglowki.size(); ++i) {
        if (i > 0)
            json.text(", ");
        json.string(baza.Naglowki[i]);
    }
    json.text("], \"verses\": [");
    for (int pozycja = 1; pozycja < baza.LiczbaWersow(); ++pozycja) {
        const TWidokWersu w = baza.Baza[pozycja];
        json.text(pozycja > 1 ? ",\n  {\"position\": " : "\n  {\"position\": ");
        json.number(pozycja);
        json.text(", \"genres\": ");
        json.number(w.Kod);
        json.text(", \"audience\": ");
        json.number(w.Odbiorca);
        json.text(", \"rhyme\": ");
        json.string(w.Rym);
        json.text(", \"verse\": ");
        json.string(w.Wers);
        json.text("}");
    }
    json.text(baza.LiczbaWersow() > 1 ? "\n]}\n" : "]}\n");
    json.flush();
}

}  // namespace szlg::exchange
