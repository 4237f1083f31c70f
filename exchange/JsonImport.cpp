#include "JsonForm.h"

#include "LineCounter.h"
#include "VerseTable.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <cstring>
#include <iterator>
#include <optional>

namespace szlg::exchange {

namespace {

using Json = nlohmann::json;

// Walks the bytes for the parser and keeps count of how many it has taken, so that every parse
// event can be given its line: the library tells positions only with its errors.
class CountingIterator {
public:
    using iterator_category = std::input_iterator_tag;
    using value_type = char;
    using difference_type = std::ptrdiff_t;
    using pointer = const char*;
    using reference = const char&;

    CountingIterator(const char* at, const char** taken) : at_(at), taken_(taken) {}

    reference operator*() const { return *at_; }
    CountingIterator& operator++()
    {
        *taken_ = ++at_;
        return *this;
    }
    CountingIterator operator++(int)
    {
        CountingIterator before = *this;
        ++*this;
        return before;
    }
    friend bool operator==(const CountingIterator& a, const CountingIterator& b) { return a.at_ == b.at_; }

private:
    const char* at_;
    const char** taken_;
};

// What the library says went wrong, without its own tag, position and echo of the input:
// "[json.exception.parse_error.101] parse error at line 1, column 5: syntax error ...; last
// read: '...'" comes out as "syntax error ...".
std::string libraryWords(std::string_view what)
{
    if (what.starts_with("[")) {
        if (const std::size_t tag = what.find("] "); tag != std::string_view::npos)
            what.remove_prefix(tag + 2);
    }
    if (what.starts_with("parse error")) {
        if (const std::size_t position = what.find(": "); position != std::string_view::npos)
            what.remove_prefix(position + 2);
    }
    return std::string(what.substr(0, what.find("; last read")));
}

// A value that the parser has read whole: a scalar, or the start of an object or array.
struct Value {
    enum class Kind { Scalar, Integer, String, Container };
    Kind kind;
    std::int64_t integer = 0;
    std::string* text = nullptr;
};

// Where the parser stands in the database's shape.
enum class Place {
    Top,      // before the outer object
    Outer,    // in the outer object
    Headers,  // in the array of header lines
    Verses,   // in the array of verses
    Verse,    // in one verse
};

// The fields of a verse, and of the outer object, that a message may say are given twice or
// missing, as bits.
enum Field : unsigned {
    FieldGenres = 1,
    FieldAudience = 2,
    FieldRhyme = 4,
    FieldVerse = 8,
    FieldPosition = 16,
    FieldHeaders = 32,
    FieldVerses = 64,
    FieldOther = 0,
};

Field fieldNamed(Place place, std::string_view key)
{
    if (place == Place::Outer)
        return key == "headers" ? FieldHeaders : key == "verses" ? FieldVerses : FieldOther;
    if (key == "genres")
        return FieldGenres;
    if (key == "audience")
        return FieldAudience;
    if (key == "rhyme")
        return FieldRhyme;
    if (key == "verse")
        return FieldVerse;
    return key == "position" ? FieldPosition : FieldOther;
}

// Reads the database as the parser meets it, one verse at a time: the memory it takes is that
// of one verse, whatever the size of the file.
class JsonReader {
public:
    JsonReader(std::string_view bytes, ImportSink& sink)
        : bytes_(bytes), sink_(sink), lineCounter_(bytes), taken_(bytes.data()), keyTaken_(bytes.data())
    {
    }

    void read();

    // The parser's events.
    bool null() { return value({Value::Kind::Scalar}); }
    bool boolean(bool) { return value({Value::Kind::Scalar}); }
    bool number_integer(Json::number_integer_t n) { return value({Value::Kind::Integer, n}); }
    bool number_unsigned(Json::number_unsigned_t n)
    {
        // Beyond every limit anyway: any value above the largest signed one stands for them all.
        const auto most = static_cast<Json::number_unsigned_t>(INT64_MAX);
        return value({Value::Kind::Integer, static_cast<std::int64_t>(n > most ? most : n)});
    }
    bool number_float(Json::number_float_t, const Json::string_t&) { return value({Value::Kind::Scalar}); }
    bool string(Json::string_t& text) { return value({Value::Kind::String, 0, &text}); }
    bool binary(Json::binary_t&) { return value({Value::Kind::Scalar}); }
    bool start_object(std::size_t);
    bool end_object();
    bool start_array(std::size_t);
    bool end_array();
    bool key(Json::string_t& name);
    bool parse_error(std::size_t position, const std::string&, const Json::exception& error);

private:
    // The line of the token that the parser had just taken there: its last byte stands on it.
    std::size_t lineAt(const char* taken)
    {
        const auto offset = static_cast<std::size_t>(taken - bytes_.data());
        return lineCounter_.lineAt(offset > 0 ? offset - 1 : 0);
    }
    std::size_t line() { return lineAt(taken_); }
    // Counted only for a problem: most keys have none.
    std::size_t keyLine() { return lineAt(keyTaken_); }
    bool value(const Value& v);
    void verseField(const Value& v);
    void endVerse();
    void problem(std::size_t line, std::string reason) { sink_.problem(line, std::move(reason)); }

    std::string_view bytes_;
    ImportSink& sink_;
    LineCounter lineCounter_;
    const char* taken_;

    Place place_ = Place::Top;
    std::size_t skipped_ = 0;  // depth within a value that is read no further
    Field key_ = FieldOther;   // of the value to come, in the outer object or a verse
    const char* keyTaken_;     // where the parser stood after the key of the value to come
    bool outerRead_ = false;
    unsigned outerFields_ = 0;

    // The verse being read.
    ImportRow row_;
    unsigned fields_ = 0;
    bool hasVerse_ = false;  // a string given as the verse
    std::string verse_;
    std::string rhyme_;
};

void JsonReader::read()
{
    const char* const begin = bytes_.data();
    const char* const end = begin + bytes_.size();
    if (!Json::sax_parse(CountingIterator(begin, &taken_), CountingIterator(end, &taken_), this))
        return;
    if (!outerRead_)
        return;
    if (!(outerFields_ & FieldHeaders))
        problem(1, "no \"headers\"");
    if (!(outerFields_ & FieldVerses))
        problem(1, "no \"verses\"");
}

bool JsonReader::start_object(std::size_t)
{
    if (skipped_ > 0) {
        ++skipped_;
        return true;
    }
    if (place_ == Place::Top) {
        place_ = Place::Outer;
        outerRead_ = true;
        return true;
    }
    if (place_ == Place::Verses) {
        place_ = Place::Verse;
        row_ = ImportRow{};
        row_.row = line();
        fields_ = 0;
        hasVerse_ = false;
        rhyme_.clear();
        return true;
    }
    value({Value::Kind::Container});
    return true;
}

bool JsonReader::start_array(std::size_t)
{
    if (skipped_ > 0) {
        ++skipped_;
        return true;
    }
    if (place_ == Place::Outer && key_ == FieldHeaders) {
        place_ = Place::Headers;
        return true;
    }
    if (place_ == Place::Outer && key_ == FieldVerses) {
        place_ = Place::Verses;
        return true;
    }
    value({Value::Kind::Container});
    return true;
}

bool JsonReader::end_object()
{
    if (skipped_ > 0) {
        --skipped_;
        return true;
    }
    if (place_ == Place::Verse) {
        endVerse();
        place_ = Place::Verses;
    }
    return true;
}

bool JsonReader::end_array()
{
    if (skipped_ > 0) {
        --skipped_;
        return true;
    }
    place_ = Place::Outer;
    return true;
}

// The parser keeps no value of a key given twice; one of the two would be lost unseen.
bool JsonReader::key(Json::string_t& name)
{
    if (skipped_ > 0)
        return true;
    keyTaken_ = taken_;
    key_ = fieldNamed(place_, name);
    unsigned& seen = place_ == Place::Outer ? outerFields_ : fields_;
    if (key_ == FieldOther)
        problem(keyLine(), "unknown field " + inQuotes(name));
    else if (seen & key_)
        problem(keyLine(), inQuotes(name) + " given twice");
    seen |= key_;
    return true;
}

// A value where the shape has it, or in its place: a container there is read no further.
bool JsonReader::value(const Value& v)
{
    if (skipped_ > 0)
        return true;
    const bool container = v.kind == Value::Kind::Container;
    switch (place_) {
    case Place::Top: problem(1, "expected an object with \"headers\" and \"verses\""); break;
    case Place::Outer:
        if (key_ == FieldHeaders)
            problem(keyLine(), "headers: expected an array of strings");
        else if (key_ == FieldVerses)
            problem(keyLine(), "verses: expected an array of objects");
        break;
    case Place::Headers:
        if (v.kind != Value::Kind::String) {
            problem(line(), "headers: expected a string");
        } else {
            ImportRow row;
            row.row = line();
            row.header = true;
            row.text = *v.text;
            sink_.row(row);
        }
        break;
    case Place::Verses: problem(line(), "verses: expected an object"); break;
    case Place::Verse: verseField(v); break;
    }
    if (container)
        skipped_ = 1;
    return true;
}

std::optional<int> integerIn(const Value& v, int least, int most)
{
    if (v.kind != Value::Kind::Integer || v.integer < least || v.integer > most)
        return std::nullopt;
    return static_cast<int>(v.integer);
}

// A value that is wrong is named and the verse is still read with a neutral one in its place,
// so that the problems of its texts are found in the same run.
void JsonReader::verseField(const Value& v)
{
    switch (key_) {
    case FieldGenres:
        if (const auto mask = integerIn(v, 0, 255))
            row_.mask = *mask;
        else
            problem(keyLine(), "genres: expected a genre mask from 0 to 255");
        break;
    case FieldAudience:
        if (const auto audience = integerIn(v, OdbiorcaOboje, OdbiorcaKobieta))
            row_.audience = *audience;
        else
            problem(keyLine(), "audience: expected 0 (both), 1 (man) or 2 (woman)");
        break;
    case FieldRhyme:
    case FieldVerse:
        if (v.kind != Value::Kind::String)
            problem(keyLine(), std::string(key_ == FieldRhyme ? "rhyme" : "verse") + ": expected a string");
        else if (key_ == FieldRhyme)
            rhyme_.swap(*v.text);
        else
            verse_.swap(*v.text), hasVerse_ = true;
        break;
    case FieldPosition:
        if (const auto position = integerIn(v, 1, INT32_MAX))
            row_.position = static_cast<std::size_t>(*position);
        break;
    default: break;
    }
}

void JsonReader::endVerse()
{
    for (const auto& [field, name] :
         {std::pair{FieldGenres, "genres"}, {FieldAudience, "audience"}, {FieldVerse, "verse"}})
        if (!(fields_ & field))
            problem(row_.row, "no " + inQuotes(name));
    if (!hasVerse_)
        return;
    row_.text = verse_;
    row_.rhyme = rhyme_;
    sink_.row(row_);
}

bool JsonReader::parse_error(std::size_t position, const std::string&, const Json::exception& error)
{
    const std::size_t offset = std::min(position > 0 ? position - 1 : 0, bytes_.size());
    std::size_t lineStart = offset;
    while (lineStart > 0 && bytes_[lineStart - 1] != '\n' && bytes_[lineStart - 1] != '\r')
        --lineStart;
    std::size_t column = 1;
    for (std::size_t i = lineStart; i < offset; ++i)
        column += (static_cast<unsigned char>(bytes_[i]) & 0xC0) != 0x80;
    problem(LineCounter(bytes_).lineAt(offset),
            "malformed JSON at column " + std::to_string(column) + ": " + libraryWords(error.what()));
    return false;
}

// Where a string longer than any text of a database starts, if one does: the parser would build
// it whole before a text could be refused for its length. Quotes are found by the library's
// search; a quote after an odd number of backslashes is part of the string.
std::optional<std::size_t> tooLongString(std::string_view bytes)
{
    const char* const begin = bytes.data();
    const char* const end = begin + bytes.size();
    const auto nextQuote = [end](const char* from) {
        return static_cast<const char*>(std::memchr(from, '"', static_cast<std::size_t>(end - from)));
    };
    for (const char* open = nextQuote(begin); open;) {
        const char* close = open + 1;
        while ((close = nextQuote(close))) {
            std::size_t backslashes = 0;
            for (const char* b = close; b > open + 1 && b[-1] == '\\'; --b)
                ++backslashes;
            if (backslashes % 2 == 0)
                break;
            ++close;
        }
        if (!close)
            return std::nullopt;  // never closed: the parser says so
        if (static_cast<std::size_t>(close - open - 1) > LongestTextUtf8)
            return static_cast<std::size_t>(open - begin);
        open = nextQuote(close + 1);
    }
    return std::nullopt;
}

}  // namespace

void readJson(std::string_view bytes, ImportSink& sink)
{
    if (const auto at = tooLongString(bytes)) {
        sink.problem(LineCounter(bytes).lineAt(*at), "a string of more than " + std::to_string(LongestTextUtf8 >> 20)
                                                         + " MiB: no text of a database the editor opens is as long");
        return;
    }
    JsonReader(bytes, sink).read();
}

}  // namespace szlg::exchange
