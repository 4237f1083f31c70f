#include "JsonForm.h"

#include "LineCounter.h"
#include "VerseTable.h"

#include <rapidjson/error/en.h>
#include <rapidjson/memorystream.h>
#include <rapidjson/reader.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstring>
#include <optional>

namespace szlg::exchange {

namespace {

// No database goes deeper than a verse's fields; the parse ends in a value nested deeper than
// this, so that the parser, which recurses into each level, keeps to a small stack.
constexpr std::size_t DeepestSkipped = 1000;

// A value that the parser has read whole: a scalar, or the start of an object or array.
struct Value {
    enum class Kind { Scalar, Integer, String, Container };
    Kind kind;
    std::int64_t integer = 0;
    std::string_view text = {};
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

// Every verse has its keys looked up: by their length first, so that each is compared with one
// name, or two.
Field fieldNamed(Place place, std::string_view key)
{
    const auto named = [key](std::string_view name, Field field) { return key == name ? field : FieldOther; };
    if (place == Place::Outer)
        return key.size() == 7 ? named("headers", FieldHeaders) : named("verses", FieldVerses);
    switch (key.size()) {
    case 5: return key[0] == 'r' ? named("rhyme", FieldRhyme) : named("verse", FieldVerse);
    case 6: return named("genres", FieldGenres);
    case 8: return key[0] == 'a' ? named("audience", FieldAudience) : named("position", FieldPosition);
    default: return FieldOther;
    }
}

// Reads the database as the parser meets it, one verse at a time: the memory it takes is that
// of one verse, whatever the size of the file. The parser's events are RapidJSON's handler's.
class JsonReader {
public:
    using Ch = char;
    using SizeType = rapidjson::SizeType;

    JsonReader(std::string_view bytes, ImportSink& sink)
        : bytes_(bytes), sink_(sink), stream_(bytes.data(), bytes.size()), lineCounter_(bytes)
    {
    }

    void read();

    bool Null() { return value({Value::Kind::Scalar}); }
    bool Bool(bool) { return value({Value::Kind::Scalar}); }
    bool Int(int n) { return value({Value::Kind::Integer, n}); }
    bool Uint(unsigned n) { return value({Value::Kind::Integer, n}); }
    bool Int64(std::int64_t n) { return value({Value::Kind::Integer, n}); }
    bool Uint64(std::uint64_t n)
    {
        // Beyond every limit anyway: any value above the largest signed one stands for them all.
        return value({Value::Kind::Integer, static_cast<std::int64_t>(std::min<std::uint64_t>(n, INT64_MAX))});
    }
    bool Double(double) { return value({Value::Kind::Scalar}); }
    bool RawNumber(const Ch*, SizeType, bool) { return value({Value::Kind::Scalar}); }
    bool String(const Ch* text, SizeType length, bool)
    {
        return value({Value::Kind::String, 0, std::string_view(text, length)});
    }
    bool StartObject()
    {
        starting_ = true;
        const bool goOn = startObject();
        starting_ = false;
        return goOn;
    }
    bool StartArray()
    {
        starting_ = true;
        const bool goOn = startArray();
        starting_ = false;
        return goOn;
    }
    bool Key(const Ch* name, SizeType length, bool);
    bool EndObject(SizeType) { return end(); }
    bool EndArray(SizeType);

private:
    // The line of what the parser has just read, whose last byte stands on it; an object or
    // array starts at the byte the parser stands at.
    std::size_t lineAt(std::size_t taken) { return lineCounter_.lineAt(taken > 0 ? taken - 1 : 0); }
    std::size_t line() { return lineAt(stream_.Tell() + (starting_ ? 1 : 0)); }
    // Counted only for a problem: most keys have none.
    std::size_t keyLine() { return lineAt(keyTaken_); }
    bool startObject();
    bool startArray();
    bool skipDeeper();
    bool end();
    bool value(const Value& v);
    void verseField(const Value& v);
    void tooLong();
    void endVerse();
    // A problem of an element of the headers or verses is said with its index beside its line.
    void problem(std::size_t line, const std::string& reason)
    {
        const bool inVerse = place_ == Place::Verse || place_ == Place::Verses;
        if (!inVerse && place_ != Place::Headers)
            return sink_.problem(line, reason);
        ImportRow element;
        element.header = !inVerse;
        element.element = inVerse ? verses_ : headers_;
        sink_.problem(line, elementOf(element) + reason);
    }
    void parseError(const rapidjson::ParseResult& result);

    std::string_view bytes_;
    ImportSink& sink_;
    rapidjson::MemoryStream stream_;
    LineCounter lineCounter_;

    Place place_ = Place::Top;
    std::size_t skipped_ = 0;   // depth within a value that is read no further
    Field key_ = FieldOther;    // of the value to come, in the outer object or a verse
    std::size_t keyTaken_ = 0;  // where the parser stood after the key of the value to come
    bool outerRead_ = false;
    unsigned outerFields_ = 0;
    bool starting_ = false;    // within the event of an object's or array's start
    std::size_t headers_ = 0;  // elements of each array so far, the one being read among them
    std::size_t verses_ = 0;

    // The verse being read.
    ImportRow row_;
    unsigned fields_ = 0;
    bool hasVerse_ = false;  // a string given as the verse
    bool refused_ = false;   // a text too long to be read
    std::string verse_;
    std::string rhyme_;
};

void JsonReader::read()
{
    rapidjson::Reader reader;
    const rapidjson::ParseResult result = reader.Parse<rapidjson::kParseValidateEncodingFlag>(stream_, *this);
    if (result.IsError()) {
        parseError(result);
        return;
    }
    if (!outerRead_)
        return;
    if (!(outerFields_ & FieldHeaders))
        problem(1, "no \"headers\"");
    if (!(outerFields_ & FieldVerses))
        problem(1, "no \"verses\"");
}

// Within a value read no further, one level more; so deep that the parse ends there.
bool JsonReader::skipDeeper()
{
    if (++skipped_ <= DeepestSkipped)
        return true;
    problem(line(), "values nested more than " + std::to_string(DeepestSkipped) + " deep");
    return false;
}

bool JsonReader::startObject()
{
    if (skipped_ > 0)
        return skipDeeper();
    if (place_ == Place::Top) {
        place_ = Place::Outer;
        outerRead_ = true;
        return true;
    }
    if (place_ == Place::Verses) {
        place_ = Place::Verse;
        row_ = ImportRow{};
        row_.row = line();
        row_.element = ++verses_;
        fields_ = 0;
        hasVerse_ = false;
        refused_ = false;
        rhyme_.clear();
        return true;
    }
    value({Value::Kind::Container});
    return true;
}

bool JsonReader::startArray()
{
    if (skipped_ > 0)
        return skipDeeper();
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

bool JsonReader::end()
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

bool JsonReader::EndArray(SizeType)
{
    if (skipped_ > 0) {
        --skipped_;
        return true;
    }
    place_ = Place::Outer;
    return true;
}

// The parser keeps no value of a key given twice; one of the two would be lost unseen.
bool JsonReader::Key(const Ch* text, SizeType length, bool)
{
    if (skipped_ > 0)
        return true;
    const std::string_view name(text, length);
    keyTaken_ = stream_.Tell();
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
        ++headers_;
        if (v.kind != Value::Kind::String) {
            problem(line(), "expected a string");
        } else {
            ImportRow row;
            row.row = line();
            row.header = true;
            row.element = headers_;
            row.text = v.text;
            sink_.row(row);
        }
        break;
    case Place::Verses:
        ++verses_;
        problem(line(), "expected an object");
        break;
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
        else if (v.text.size() > LongestText)
            tooLong();
        else if (key_ == FieldRhyme)
            rhyme_.assign(v.text);
        else
            verse_.assign(v.text), hasVerse_ = true;
        break;
    case FieldPosition:
        if (const auto position = integerIn(v, 1, INT32_MAX))
            row_.position = static_cast<std::size_t>(*position);
        break;
    default: break;
    }
}

// A verse or rhyme longer than any line of a database is refused where it stands, uncopied: the
// parser holds it already, and a copy would double what the import takes.
void JsonReader::tooLong()
{
    problem(keyLine(), std::string(key_ == FieldRhyme ? "rhyme" : "verse") + ": more than "
                           + std::to_string(LongestText >> 20) + " MiB, more than any line of a database holds");
    refused_ = true;
}

void JsonReader::endVerse()
{
    for (const auto& [field, name] :
         {std::pair{FieldGenres, "genres"}, {FieldAudience, "audience"}, {FieldVerse, "verse"}})
        if (!(fields_ & field))
            problem(row_.row, "no " + inQuotes(name));
    if (!hasVerse_ || refused_)
        return;
    row_.text = verse_;
    row_.rhyme = rhyme_;
    sink_.row(row_);
}

// Where the parser stopped, by line and column as a text editor counts them, and what it
// says went wrong; its words quote nothing of the input.
void JsonReader::parseError(const rapidjson::ParseResult& result)
{
    if (result.Code() == rapidjson::kParseErrorTermination)
        return;  // ended by a problem already said
    const std::size_t offset = std::min(result.Offset(), bytes_.size());
    std::size_t lineStart = offset;
    while (lineStart > 0 && bytes_[lineStart - 1] != '\n' && bytes_[lineStart - 1] != '\r')
        --lineStart;
    std::size_t column = 1;
    for (std::size_t i = lineStart; i < offset; ++i)
        column += (static_cast<unsigned char>(bytes_[i]) & 0xC0) != 0x80;
    std::string words = rapidjson::GetParseError_En(result.Code());
    if (words.ends_with('.'))
        words.pop_back();
    words[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(words[0])));
    problem(LineCounter(bytes_).lineAt(offset), "malformed JSON at column " + std::to_string(column) + ": " + words);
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
    // Only a file longer than such a string can hold one: most are not searched at all.
    if (const auto at = bytes.size() > LongestTextUtf8 ? tooLongString(bytes) : std::nullopt) {
        sink.problem(LineCounter(bytes).lineAt(*at), "a string of more than " + std::to_string(LongestTextUtf8 >> 20)
                                                         + " MiB: no text of a database the editor opens is as long");
        return;
    }
    JsonReader(bytes, sink).read();
}

}  // namespace szlg::exchange
