#include "JsonForm.h"

#include "LineCounter.h"
#include "VerseTable.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <iterator>
#include <map>
#include <optional>

namespace szlg::cli {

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

using FieldLines = std::map<std::string, std::size_t, std::less<>>;

// The line on which the parser met each part of the database that a message may name.
struct Lines {
    FieldLines top;                    // the keys of the outer object
    std::vector<std::size_t> headers;  // each element of "headers"
    std::vector<std::size_t> verses;   // each element of "verses"
    std::vector<FieldLines> fields;    // the keys of each element of "verses"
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

class JsonReader {
public:
    JsonReader(std::string_view bytes, ImportSink& sink)
        : bytes_(bytes), sink_(sink), lineCounter_(bytes), taken_(bytes.data())
    {
    }

    void read();

private:
    bool onEvent(int depth, Json::parse_event_t event, const Json& parsed);
    void noteKey(FieldLines& keys, const std::string& key, std::size_t line);
    void malformed(std::size_t offset, std::string_view what);
    void readDatabase(const Json& database);
    void readHeaders(const Json& headers);
    void readVerses(const Json& verses);
    void readVerse(const Json& verse, std::size_t line, const FieldLines& fields);
    std::size_t topLine(std::string_view key) const
    {
        const auto it = lines_.top.find(key);
        return it == lines_.top.end() ? 1 : it->second;
    }
    void problem(std::size_t line, std::string reason) { sink_.problem(line, std::move(reason)); }

    std::string_view bytes_;
    ImportSink& sink_;
    LineCounter lineCounter_;
    const char* taken_;
    std::string outerKey_;
    Lines lines_;
};

void JsonReader::read()
{
    Json database;
    try {
        const char* const begin = bytes_.data();
        const char* const end = begin + bytes_.size();
        database = Json::parse(
            CountingIterator(begin, &taken_), CountingIterator(end, &taken_),
            [this](int depth, Json::parse_event_t event, Json& parsed) { return onEvent(depth, event, parsed); });
    } catch (const Json::parse_error& error) {
        malformed(error.byte > 0 ? error.byte - 1 : 0, libraryWords(error.what()));
        return;
    } catch (const Json::exception& error) {  // a number beyond a double, once it is read whole
        const std::size_t taken = static_cast<std::size_t>(taken_ - bytes_.data());
        malformed(taken > 0 ? taken - 1 : 0, libraryWords(error.what()));
        return;
    }
    readDatabase(database);
}

// Events come in the order of the text, each once the parser has taken the token that it is
// about: its last byte stands on the event's line.
bool JsonReader::onEvent(int depth, Json::parse_event_t event, const Json& parsed)
{
    using Event = Json::parse_event_t;
    const std::size_t taken = static_cast<std::size_t>(taken_ - bytes_.data());
    const std::size_t line = lineCounter_.lineAt(taken > 0 ? taken - 1 : 0);
    const bool starts = event == Event::object_start || event == Event::array_start || event == Event::value;
    if (depth == 1 && event == Event::key) {
        outerKey_ = parsed.get<std::string>();
        noteKey(lines_.top, outerKey_, line);
    } else if (depth == 2 && starts && outerKey_ == "headers") {
        lines_.headers.push_back(line);
    } else if (depth == 2 && starts && outerKey_ == "verses") {
        lines_.verses.push_back(line);
        lines_.fields.emplace_back();
    } else if (depth == 3 && event == Event::key && outerKey_ == "verses" && !lines_.fields.empty()) {
        noteKey(lines_.fields.back(), parsed.get<std::string>(), line);
    }
    return true;
}

// The parser keeps the last value of a key given twice; one of the two would be lost unseen.
void JsonReader::noteKey(FieldLines& keys, const std::string& key, std::size_t line)
{
    if (!keys.emplace(key, line).second)
        problem(line, inQuotes(key) + " given twice");
}

void JsonReader::malformed(std::size_t offset, std::string_view what)
{
    offset = std::min(offset, bytes_.size());
    std::size_t lineStart = offset;
    while (lineStart > 0 && bytes_[lineStart - 1] != '\n' && bytes_[lineStart - 1] != '\r')
        --lineStart;
    std::size_t column = 1;
    for (std::size_t i = lineStart; i < offset; ++i)
        column += (static_cast<unsigned char>(bytes_[i]) & 0xC0) != 0x80;
    problem(LineCounter(bytes_).lineAt(offset),
            "malformed JSON at column " + std::to_string(column) + ": " + std::string(what));
}

void JsonReader::readDatabase(const Json& database)
{
    if (!database.is_object()) {
        problem(1, "expected an object with \"headers\" and \"verses\"");
        return;
    }
    for (const auto& [key, value] : database.items())
        if (key != "headers" && key != "verses")
            problem(topLine(key), "unknown field " + inQuotes(key));
    if (const auto headers = database.find("headers"); headers != database.end())
        readHeaders(*headers);
    else
        problem(1, "no \"headers\"");
    if (const auto verses = database.find("verses"); verses != database.end())
        readVerses(*verses);
    else
        problem(1, "no \"verses\"");
}

void JsonReader::readHeaders(const Json& headers)
{
    if (!headers.is_array()) {
        problem(topLine("headers"), "headers: expected an array of strings");
        return;
    }
    for (std::size_t i = 0; i < headers.size(); ++i) {
        if (!headers[i].is_string()) {
            problem(lines_.headers[i], "headers: expected a string");
            continue;
        }
        ImportRow row;
        row.row = lines_.headers[i];
        row.header = true;
        row.text = headers[i].get_ref<const std::string&>();
        sink_.row(row);
    }
}

void JsonReader::readVerses(const Json& verses)
{
    if (!verses.is_array()) {
        problem(topLine("verses"), "verses: expected an array of objects");
        return;
    }
    for (std::size_t i = 0; i < verses.size(); ++i)
        readVerse(verses[i], lines_.verses[i], lines_.fields[i]);
}

std::optional<int> integerIn(const Json& value, int least, int most)
{
    if (!value.is_number_integer())
        return std::nullopt;
    const auto number = value.get<std::int64_t>();
    if (number < least || number > most)
        return std::nullopt;
    return static_cast<int>(number);
}

// A value that is wrong is named and the verse is still read with a neutral one in its place,
// so that the problems of its texts are found in the same run.
void JsonReader::readVerse(const Json& verse, std::size_t line, const FieldLines& fields)
{
    if (!verse.is_object()) {
        problem(line, "verses: expected an object");
        return;
    }
    ImportRow row;
    row.row = line;
    bool hasVerse = false;
    for (const auto& [key, value] : verse.items()) {
        const auto at = fields.find(key);
        const std::size_t keyLine = at == fields.end() ? line : at->second;
        if (key == "genres") {
            if (const auto mask = integerIn(value, 0, 255))
                row.mask = *mask;
            else
                problem(keyLine, "genres: expected a genre mask from 0 to 255");
        } else if (key == "audience") {
            if (const auto audience = integerIn(value, OdbiorcaOboje, OdbiorcaKobieta))
                row.audience = *audience;
            else
                problem(keyLine, "audience: expected 0 (both), 1 (man) or 2 (woman)");
        } else if (key == "rhyme" || key == "verse") {
            if (!value.is_string()) {
                problem(keyLine, key + ": expected a string");
            } else if (key == "rhyme") {
                row.rhyme = value.get_ref<const std::string&>();
            } else {
                row.text = value.get_ref<const std::string&>();
                hasVerse = true;
            }
        } else if (key != "position") {
            problem(keyLine, "unknown field " + inQuotes(key));
        }
    }
    for (const char* needed : {"genres", "audience", "verse"})
        if (!verse.contains(needed))
            problem(line, "no " + inQuotes(needed));
    if (hasVerse)
        sink_.row(row);
}

}  // namespace

void readJson(std::string_view bytes, ImportSink& sink)
{
    JsonReader(bytes, sink).read();
}

}  // namespace szlg::cli
