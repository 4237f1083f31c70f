#include "CliFixture.h"

#include "Json.h"
#include "Printable.h"
#include "Utf8.h"

#include "Cp1250.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace szlg::cli {
namespace {

using exchange::appendJsonUtf8String;
using exchange::wholeCharacters;
using test::CliFiles;
using test::szlg;

// Neither kind of output may hold a byte that steers a terminal: C0 (but the line ends that
// separate the output's own lines), DEL, C1 in UTF-8 or a byte that is not UTF-8 at all.
bool isSafeForATerminal(const std::string& output)
{
    // Only '\n' is dropped from the copy. Text that printable gives back unchanged had nothing to
    // escape; a '\r' or a tab still fails, since printable turns them into \r and \t.
    std::string withoutLineEnds = output;
    std::erase(withoutLineEnds, '\n');
    return printable(withoutLineEnds) == withoutLineEnds;
}

struct Text {
    const char* name;
    std::string raw;
    std::string printed;  // as a message prints it
    std::string json;     // the string value that JSON gives back, in UTF-8
};

const std::vector<Text>& texts()
{
    // JSON text cannot carry bytes that are not UTF-8, so each such byte becomes one U+FFFD: E2 82
    // gives two, F4 90 80 80 gives four. A message shows the same bytes as \xHH. The octal \177
    // ends after three digits, where \x7Fb would take the b into the number.
    static const std::vector<Text> cases = {
        {"plain", "baza.szlg", "baza.szlg", "baza.szlg"},
        {"Polish letters and a four-byte character", "za\u017C\u00F3\u0142\u0107 \U0001F3B5",
         "za\u017C\u00F3\u0142\u0107 \U0001F3B5", "za\u017C\u00F3\u0142\u0107 \U0001F3B5"},
        {"a title and colour sequence", "\x1B]0;pwned\x07\x1B[31mred", "\\x1B]0;pwned\\x07\\x1B[31mred",
         "\x1B]0;pwned\x07\x1B[31mred"},
        {"line ends and tabs", "a\nb\r\tc", "a\\nb\\r\\tc", "a\nb\r\tc"},
        {"DEL and a C1 control in UTF-8", "a\177b\302\233c", "a\\x7Fb\\xC2\\x9Bc", "a\177b\302\233c"},
        {"Windows-1250 bytes", "caf\xE9 \xB9", "caf\\xE9 \\xB9", "caf\uFFFD \uFFFD"},
        {"a cut sequence and an overlong slash", "\xE2\x82 \xC0\xAF", "\\xE2\\x82 \\xC0\\xAF",
         "\uFFFD\uFFFD \uFFFD\uFFFD"},
        {"a surrogate and a code point past U+10FFFF", "\xED\xA0\x80 \xF4\x90\x80\x80",
         "\\xED\\xA0\\x80 \\xF4\\x90\\x80\\x80", "\uFFFD\uFFFD\uFFFD \uFFFD\uFFFD\uFFFD\uFFFD"},
        {"quote and backslash", "\"a\\b\"", "\"a\\b\"", "\"a\\b\""},
    };
    return cases;
}

// A console takes whole characters: what a block of output cuts off at its end waits for the
// next block, and nothing else does.
TEST(Output, aBlockEndsBeforeACharacterItCutsOff)
{
    const struct {
        std::string_view text;
        std::size_t whole;
    } cases[] = {
        {"", 0},
        {"abc", 3},
        {"a\xC5", 1},
        {"a\xC5\xBA", 3},
        {"\xE2\x82", 0},
        {"\xE2\x82\xAC", 3},
        {"x\xF0\x9F\x98", 1},
        {"\xF0\x9F\x98\x80", 4},
        {"\xC5\xBA\xC5", 2},
        {"\x80\x80\x80\x80", 4},
    };
    for (const auto& c : cases)
        EXPECT_EQ(wholeCharacters(c.text), c.whole) << testing::PrintToString(std::string(c.text));
}

TEST(Output, textIsPrintedWithControlsEscapedAndParsesAsJson)
{
    for (const Text& t : texts()) {
        SCOPED_TRACE(t.name);
        EXPECT_EQ(printable(t.raw), t.printed);
        std::string json;
        appendJsonUtf8String(json, t.raw);
        EXPECT_TRUE(isSafeForATerminal(json)) << json;
        EXPECT_EQ(nlohmann::json::parse(json).get<std::string>(), t.json);
    }
}

TEST_F(CliFiles, fileNamesInMessagesAreEscaped)
{
#ifdef _WIN32
    GTEST_SKIP() << "Windows allows no control characters in file names";
#endif
    // \233 is the byte 0x9B in octal; written as \x9B2 the escape would swallow the 2.
    const std::string odd = "\x1B]0;pwned\x07\n\2332J.szlg";
    const std::string shown = "\\x1B]0;pwned\\x07\\n\\x9B2J.szlg";
    const std::string clean = file(odd, "Ala ma kota\r\n");
    const std::string dir = path("");
    struct Case {
        std::vector<std::string> args;
        std::string out;
        std::string err;
    };
    // The added "x" and the folder "none" name things that were not made, which brings out the two
    // file errors. The expected texts are beginnings, so an empty one matches anything; the
    // terminal check below covers both streams in full.
    for (const Case& c : {
             Case{{"check", clean}, dir + shown + ":1: no-code: ", ""},
             Case{{"check", clean + "x"}, "", "szlg: " + dir + shown + "x: cannot open"},
             Case{{"dump", clean + "x"}, "", "szlg: " + dir + shown + "x: cannot open"},
             Case{{"resave", clean, path("none/" + odd)}, "", "szlg: " + dir + "none/" + shown + ": cannot create"},
             Case{{odd}, "", "szlg: unknown command '" + shown + "'"},
         }) {
        SCOPED_TRACE(c.args.front());
        const auto r = szlg(c.args);
        EXPECT_TRUE(r.out.starts_with(c.out)) << r.out;
        EXPECT_TRUE(r.err.starts_with(c.err)) << r.err;
        EXPECT_TRUE(isSafeForATerminal(r.out)) << r.out;
        EXPECT_TRUE(isSafeForATerminal(r.err)) << r.err;
    }
}

TEST_F(CliFiles, checkJsonParsesForAnyFileName)
{
    for (const Text& t : texts()) {
        SCOPED_TRACE(t.name);
#ifdef _WIN32
        // Windows allows in a name no control characters, no '"' and no '\\' but as a separator,
        // and Unicode characters only.
        if (t.printed != t.raw || t.raw.find_first_of("\"\\") != std::string::npos)
            continue;
#endif
        const std::string name = file(t.raw, "Ala ma kota\r\n");
        const auto r = szlg({"check", "--json", name});
        ASSERT_TRUE(isSafeForATerminal(r.out)) << r.out;
        const auto parsed = nlohmann::json::parse(r.out);
        // One finding, then the summary of the file. The indexing below needs both to be there,
        // hence ASSERT.
        ASSERT_EQ(parsed.size(), 2u) << r.out;
        EXPECT_EQ(parsed[0]["file"], path("") + t.json);
        EXPECT_EQ(parsed[0]["kind"], "no-code");
        EXPECT_EQ(parsed[1]["file"], path("") + t.json);
        EXPECT_EQ(parsed[1]["verses"], 1);
    }
}

// Every byte that a verse or a header line can hold, and a header line longer than the dump's
// blocks of output, come back as their characters.
TEST_F(CliFiles, dumpGivesEveryByteBackAsItsCharacter)
{
    std::string bytes;
    for (int b = 0x21; b < 0x100; ++b)
        if (b != '|')
            bytes += static_cast<char>(b);
    std::string controls;
    // '\r' would end the line and 0x1A the data. '\n' stays in, because alone it does not end a
    // line.
    for (int b = 1; b < 0x20; ++b)
        if (b != '\r' && b != 0x1A)
            controls += static_cast<char>(b);
    // The rhyme is 0x53 to 0x5C, so it ends in a backslash, and the verse takes 0x21 to 0x52, with
    // the quote among them. The whole line is 2 + 1 + 10 + 1 + 80 = 94 bytes, short enough not to
    // be taken for a header. The header carries the other high bytes.
    const std::string rhyme = bytes.substr(50, 10);
    const std::string verse = "x" + controls + bytes.substr(0, 50);
    const std::string header = "#" + std::string(70000, '\x9C') + bytes;
    const auto r = szlg({"dump", file("all.szlg", header + "\r\n16|" + rhyme + "|" + verse + "\r\n")});
    ASSERT_EQ(r.status, ExitOk) << r.err;
    EXPECT_TRUE(isSafeForATerminal(r.out));
    const auto parsed = nlohmann::json::parse(r.out);
    EXPECT_EQ(parsed["headers"], nlohmann::json::array({cp1250ToUtf8(header)}));
    ASSERT_EQ(parsed["verses"].size(), 1u);
    EXPECT_EQ(parsed["verses"][0]["rhyme"], cp1250ToUtf8(rhyme));
    EXPECT_EQ(parsed["verses"][0]["verse"], cp1250ToUtf8(verse));
}

}  // namespace
}  // namespace szlg::cli
