/*
 * Checks what import writes or says for CSV and JSON inputs, mostly from two tables: inputs that
 * must become exact bytes of a database, and inputs that must be refused with a list of problems.
 * One check method runs a row of either table and picks its expectations by whether the row gives
 * output bytes. Further cases stand alone, among them those where the target exists already,
 * changes during the run or cannot be created.
 */
#include "CliFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <sstream>
#include <utility>

namespace szlg::cli {
namespace {

using test::CliFiles;
using test::szlg;

// Ten columns without the optional mask. The cases with a mask cut off the last two characters,
// the CR LF, and append ",mask" with a line end of their own, so this text has to end in exactly
// those two.
const std::string Head =
    "kind,position,DiscoPolo,BoysBand,Dance/Sexy,Country&Western,Muzyka biesiadna,audience,rhyme,verse\r\n";

// Puts nothing between the copies, so a repeated row must bring its own line end. Zero times gives
// an empty string.
std::string repeat(std::string_view text, int times)
{
    std::string all;
    for (int i = 0; i < times; ++i)
        all += text;
    return all;
}

// Problems are compared with the printed lines one by one, so their order in a case is part of
// what is expected: within one verse, a bad verse text comes before a bad rhyme.
struct Problem {
    std::size_t row;
    std::string saying;  // a part of the reason
};

// A row of either table. It gives either the bytes written or the problems, and the presence of
// the bytes alone decides which of them is checked.
struct Case {
    const char* name;
    std::string input;
    // An empty string is not the same as nothing: a database without headers and verses is
    // accepted and written as a file of no bytes.
    std::optional<std::string> written;  // the file that import writes, or nothing when it refuses
    // Has a default so that accepted rows can leave it out.
    std::vector<Problem> problems = {};
};

// The code at the start of a written line is the genre mask plus 0 for both, 33 for man or 67 for
// woman. In the mask DiscoPolo counts 16, BoysBand 8, Dance/Sexy 4, Country&Western 2 and Muzyka
// biesiadna 1. So DiscoPolo and Muzyka biesiadna for a woman give 16 + 1 + 67 = 84, and an added
// verse for a man with no genre gives 33. Codes below ten keep a leading zero, as in "02".
std::vector<Case> accepted()
{
    // Header lines are written before the verses wherever their rows stand, and verses keep the
    // order of their rows. A header line needs a "#" first, after any blanks, or more than 100
    // characters, which is why 101 times "h" is accepted here and 100 times "h" is refused below.
    // A mask may hold bits above the five genre columns: 66 is 64 + 2 and agrees with a lone
    // Country&Western cell, while an empty mask cell leaves the mask to the genre cells.
    return {
        {"dump's form",
         "{\"headers\": [\"# k\"], \"verses\": [\n  {\"position\": 1, \"genres\": 16, \"audience\": 1, "
         "\"rhyme\": \"ota\", \"verse\": \"Ala ma kota\"}\n]}\n",
         "# k\r\n49|ota|Ala ma kota\r\n"},
        {"JSON with a byte-order mark, no position and no rhyme",
         "\xEF\xBB\xBF{\"headers\": [], \"verses\": [{\"genres\": 3, \"audience\": 2, \"verse\": \"x\"}]}",
         "70||x\r\n"},
        {"an empty database", "{\"headers\": [], \"verses\": []}", ""},
        {"export's CSV",
         "\xEF\xBB\xBF" + Head + "header,,,,,,,,,\"# k\"\r\nverse,1,1,,,,1,woman,\"ota\",\"Ala ma kota\"\r\n",
         "# k\r\n84|ota|Ala ma kota\r\n"},
        {"rows reordered and added: the order of rows counts, position does not",
         Head
             + "verse,2,,,,,1,both,b,second\r\nverse,,,,,,,man,,added\r\nheader,7,,,,,,,,# late header\r\n"
               "verse,1,1,1,1,1,1,both,a,first\r\n",
         "# late header\r\n01|b|second\r\n33||added\r\n31|a|first\r\n"},
        {"columns in another order, without position, genre cells 0 and 1",
         "verse,rhyme,audience,Muzyka biesiadna,Country&Western,Dance/Sexy,BoysBand,DiscoPolo,kind\r\n"
         "Ala ma kota,ota,both,0,0,1,0,1,verse\r\n",
         "20|ota|Ala ma kota\r\n"},
        {"Polish letters become Windows-1250",
         "{\"headers\": [\"# Za\u017C\u00F3\u0142\u0107 g\u0119\u015Bl\u0105 ja\u017A\u0144\"], \"verses\": "
         "[{\"genres\": 0, \"audience\": 0, \"rhyme\": \"\u0105\u0119\", \"verse\": "
         "\"\u0104\u0118\u00D3\u0141\u015A\u0179\u017B \u201E\u201D\"}]}",
         "# Za\xBF\xF3\xB3\xE6 g\xEA\x9Cl\xB9 ja\x9F\xF1\r\n00|\xB9\xEA|\xA5\xCA\xD3\xA3\x8C\x8F\xAF \x84\x94\r\n"},
        {"control characters in a header line are kept", "{\"headers\": [\"#\\ttab\\u001b\"], \"verses\": []}",
         "#\ttab\x1B\r\n"},
        {"blanks before a header line are dropped, as a load drops them",
         Head + "header,,,,,,,,,\"  \t# k\"\r\nheader,,,,,,,,," + std::string(101, 'h') + "\r\n",
         "# k\r\n" + std::string(101, 'h') + "\r\n"},
        {"rows with every cell empty are skipped", Head + ",,,,,,,,,\r\nverse,,,,,,,both,,x\r\n,,,,,,,,,", "00||x\r\n"},
        {"a mask beyond the genres",
         Head.substr(0, Head.size() - 2)
             + ",mask\r\nverse,1,,,,1,,both,a,b,\r\nverse,2,,,,1,,both,a,b,66\r\nverse,3,,,,,,man,a,b,32\r\n",
         "02|a|b\r\n66|a|b\r\n65|a|b\r\n"},
    };
}

// Many rows stand at the edge of a limit. Two code digits, two bars and 96 characters of rhyme and
// verse make a line of 100, so 97 characters are refused, also when split as 2 and 95, and the
// verse of 96 in the same input draws no problem. The limits on counts name the first row beyond:
// row 1 is the header row, so the 51st header line is row 52 and the 5000th verse is row 5001,
// while the message gives the full count.
std::vector<Case> refused()
{
    // Eight cells and the comma after them, a DiscoPolo verse for both; a case adds the rhyme and
    // the verse to reach the ten cells of the header row.
    const std::string csvVerse = "verse,1,1,,,,,both,";
    return {
        {"control characters, which the editor's fields refuse, and a line break, which would cut the line",
         "{\"headers\": [\"# a\\nb\"], \"verses\": [\n{\"genres\": 1, \"audience\": 0, \"rhyme\": \"\\u001b\", "
         "\"verse\": \"a\\u0000b\"},\n{\"genres\": 1, \"audience\": 0, \"verse\": \"a\\tb\\u0081\"}]}",
         std::nullopt,
         {{1, "header line \"# a\": a line break (LF)"},
          {2, "verse: the control character U+0000"},
          {2, "rhyme: the control character U+001B"},
          {3, "verse: the control character U+0009"}}},
        {"a long text is quoted by its first 60 characters",
         Head + "k\u00F3" + std::string(98, 'k') + ",1,1,,,,,both,a,b\r\n",
         std::nullopt,
         {{2, "kind: \"k\u00F3" + std::string(58, 'k') + "\u2026\" is neither"}}},
        {"a line break inside a cell, as Alt+Enter types it",
         Head + csvVerse + "\"a\",\"Dwa wiersze\nw jednej kom\u00F3rce\"\r\n",
         std::nullopt,
         {{2, "verse: a line break (LF), which the file would hold as the end of a line"}}},
        {"characters that Windows-1250 cannot store",
         Head + csvVerse + "\"\U0001F600\",\"\u0416ona\"\r\n",
         std::nullopt,
         {{2, "verse: \"\u0416\" (U+0416) cannot be stored"}, {2, "rhyme: \"\U0001F600\" (U+1F600)"}}},
        {"blanks at a cell's ends stay part of it",
         Head + "verse,, 1,,,,,both,a,b\r\n",
         std::nullopt,
         {{2, "DiscoPolo: \" 1\" is neither 1 nor empty"}}},
        {"no UTF-8",
         Head + csvVerse + "a,\"Za\xBF\xF3\xB3\xE6\"\r\n",
         std::nullopt,
         {{2, "verse: not UTF-8 text (the byte 0xBF): save the file as UTF-8"}}},
        {"a byte-order mark read as Latin-1 and saved again",
         "\u00EF\u00BB\u00BF" + Head,
         std::nullopt,
         {{1, "the byte-order mark was read as Latin-1 (\"\u00EF\u00BB\u00BF\"), and the file saved again so: save "
              "it as UTF-8"},
          {1, "no column \"kind\""}}},
        {"a CR and a 0x1A, which would end the line and the data",
         Head + csvVerse + "a,\"two\r\nlines\"\r\n" + csvVerse + "a,\"end\x1Amark\"\r\n",
         std::nullopt,
         {{2, "verse: a carriage return"}, {3, "verse: the control character U+001A"}}},
        {"rhymes too long or holding a bar",
         Head + csvVerse + "abcdefghijk,x\r\n" + csvVerse + "a|b,x\r\n",
         std::nullopt,
         {{2, "rhyme: 11 characters, more than 10"}, {3, "rhyme: holds \"|\""}}},
        {"verses that no line holds",
         Head + csvVerse + "," + std::string(97, 'x') + "\r\n" + csvVerse + "ab," + std::string(95, 'x') + "\r\n"
             + csvVerse + "," + std::string(96, 'x') + "\r\n",
         std::nullopt,
         {{2, "verse: 97 characters, more than the 96 that fit"}, {3, "rhyme and verse: 97 characters together"}}},
        {"header lines that would read back as verses",
         Head + "header,,,,,,,,,no hash\r\nheader,,,,,,,,,\"  \"\r\nheader,,,,,,,,," + std::string(100, 'h') + "\r\n",
         std::nullopt,
         {{2, "header line: would read back as a verse"},
          {3, "header line: would read back"},
          {4, "header line: would read"}}},
        {"a header row with more than a header line",
         Head + "header,,1,,,,,both,r,# k\r\n",
         std::nullopt,
         {{2, "DiscoPolo: \"1\" in a header row"},
          {2, "audience: \"both\" in a header row"},
          {2, "rhyme: \"r\" in a header row"}}},
        {"unknown kind, audience and genre cells",
         Head + "Verse,1,1,,,,,both,a,b\r\nverse,1,x,,,,,men,a,b\r\n",
         std::nullopt,
         {{2, "kind: \"Verse\" is neither \"header\" nor \"verse\""},
          {3, "DiscoPolo: \"x\" is neither 1 nor empty"},
          {3, "audience: \"men\" is none of both, man, woman"}}},
        {"masks that disagree with the genre cells or that no code number holds",
         Head.substr(0, Head.size() - 2)
             + ",mask\r\nverse,1,1,,,,,both,a,b,66\r\nverse,2,,,,,,both,a,b,256\r\n"
               "verse,3,,1,,,,both,a,b,40\r\nverse,4,,,,,,woman,a,b,192\r\n",
         std::nullopt,
         {{2, "mask: 66 does not agree with the genre cells"},
          {3, "mask: \"256\" is no number from 0 to 255"},
          {4, "genre mask 40 with audience both is written as the code number 40, which reads back as mask 7 with "
              "audience man"},
          {5, "genre mask 192 with audience woman needs the code number 259"}}},
        {"masks whose code number has three digits, which a line's two-character code field cannot hold",
         Head.substr(0, Head.size() - 2)
             + ",mask\r\nverse,1,,,,,,both,a,b,\r\nverse,2,,,1,,,both,a,b,100\r\n"
               "verse,3,1,1,1,1,1,both,a,b,255\r\nverse,4,,,,1,1,man,a,b,67\r\n",  // 255 with both is "-1"
         std::nullopt,
         {{3, "genre mask 100 with audience both has no two-digit code number: a save writes its code field as "
              "\"31\", the genres that the editor's boxes show"},
          {5, "genre mask 67 with audience man has no two-digit code number: a save writes its code field as \"64\""}}},
        {"a JSON genre mask whose code number has three digits",
         "{\"headers\": [], \"verses\": [\n  {\"genres\": 1, \"audience\": 0, \"verse\": \"x\"},\n"
         "  {\"genres\": 200, \"audience\": 0, \"verse\": \"x\"}\n]}",
         std::nullopt,
         {{3, "genre mask 200 with audience both has no two-digit code number: a save writes its code field as "
              "\"31\""}}},
        {"columns missing, unknown or twice",
         "kind,verse,rhyme,verse,note\r\nverse,x,a,x,\r\n",
         std::nullopt,
         {{1, "column \"verse\" given twice"},
          {1, "unknown column \"note\""},
          {1, "no column \"DiscoPolo\""},
          {1, "no column \"BoysBand\""},
          {1, "no column \"Dance/Sexy\""},
          {1, "no column \"Country&Western\""},
          {1, "no column \"Muzyka biesiadna\""},
          {1, "no column \"audience\""}}},
        {"a row with another number of cells",
         Head + "verse,1,1,,,,,both,a\r\n",
         std::nullopt,
         {{2, "9 cells, where the header row has 10"}}},
        {"an empty file", "", std::nullopt, {{1, "no header row"}}},
        {"a quote inside an unquoted cell",
         Head + "verse,1,1,,,,,both,a,\"ok\"\r\nverse,1,1,,,,,both,a,say \"hi\"\r\n",
         std::nullopt,
         {{3, "malformed CSV in column 10: a quote in a cell that does not start with one"}}},
        {"text after a closing quote",
         Head + "verse,1,1,,,,,both,\"a\"b,c\r\n",
         std::nullopt,
         {{2, "malformed CSV in column 9: text after the closing quote"}}},
        {"a quoted cell never closed, its row where it starts",
         Head + "verse,1,1,,,,,both,a,\"open\r\n\r\nmore\r\n",
         std::nullopt,
         {{2, "malformed CSV in column 10: a quoted cell that is never closed"}}},
        {"malformed JSON, with line and column",
         "{\"headers\": [],\n \"verses\": [\n  {\"genres\": 16 \"audience\": 0}\n]}",
         std::nullopt,
         {{3, "malformed JSON at column 17: missing a comma or '}' after an object member"}}},
        {"a JSON number beyond any",
         "{\"headers\": [],\n \"verses\": [{\"genres\": 1e999}]}",
         std::nullopt,
         {{2, "malformed JSON at column 24: number too big to be stored in double"}}},
        {"JSON values of the wrong kind, or missing",
         "{\"headers\": [\"# a\", 5],\n \"verses\": [\n  {\"genres\": 16.0, \"audience\": 3, \"rhyme\": 1, \"verse\": "
         "\"x\"},\n"
         "  {\"genres\": 256, \"audience\": -1, \"verse\": 2},\n  [],\n  {\"genres\": 1}\n]}",
         std::nullopt,
         {{1, "headers[1]: expected a string"},
          {3, "genres: expected a genre mask from 0 to 255"},
          {3, "audience: expected 0 (both), 1 (man) or 2 (woman)"},
          {3, "rhyme: expected a string"},
          {4, "genres: expected"},
          {4, "audience: expected"},
          {4, "verse: expected a string"},
          {5, "verses[2]: expected an object"},
          {6, "no \"audience\""},
          {6, "no \"verse\""}}},
        {"JSON fields unknown or given twice, each on its own line",
         "{\"headers\": [],\n \"verses\": [{\n  \"genres\": 1,\n  \"audience\": 0,\n  \"verse\": \"a\",\n  \"rhym\": "
         "\"\",\n"
         "  \"verse\": \"b\"\n}],\n \"extra\": 1}",
         std::nullopt,
         {{6, "unknown field \"rhym\""}, {7, "\"verse\" given twice"}, {9, "unknown field \"extra\""}}},
        {"JSON lines ended by CR LF and by a lone CR, counted as an editor counts them",
         "{\"headers\": [],\r\n \"verses\": [{\r  \"genres\": 1, \"audience\": 0, \"verse\": \"a\",\r\n  \"rhym\": "
         "\"\"}]}",
         std::nullopt,
         {{4, "unknown field \"rhym\""}}},
        {"compact JSON: each problem names its element beside the line",
         "{\"headers\": [\"# a\", \"b\"], \"verses\": [{\"genres\": 1, \"audience\": 0, \"verse\": \"a\"}, "
         "{\"genres\": 1, \"audience\": 5, \"verse\": \"b\"}, {\"genres\": 1, \"audience\": 0, \"verse\": "
         "\"\\u0416\"}]}",
         std::nullopt,
         {{1, "headers[1]: header line: would read back as a verse"},
          {1, "verses[1]: audience: expected"},
          {1, "verses[2]: verse: \"\u0416\" (U+0416) cannot be stored"}}},
        {"JSON nested deeper than any database, where the parse ends",
         "{\"headers\": [], \"verses\": [{\"position\": " + repeat("[", 1001) + repeat("]", 1001)
             + ", \"genres\": 1, \"audience\": 0, \"verse\": \"a\"}]}",
         std::nullopt,
         {{1, "verses[0]: values nested more than 1000 deep"}}},
        {"a first verse's mask beyond the five boxes, which a save would write as all five",
         Head.substr(0, Head.size() - 2) + ",mask\r\nverse,1,,,,1,,both,a,b,66\r\n",
         std::nullopt,
         {{2, "genre mask 66 of the first verse, which the editor shows in its five boxes and saves as 31"}}},
        {"a first verse's mask that no line holds, refused by its mask and not by its line",
         "{\"headers\": [], \"verses\": [{\"genres\": 255, \"audience\": 0, \"verse\": \"" + std::string(96, 'x')
             + "\"}, {\"genres\": 32, \"audience\": 1, \"verse\": \"y\"}]}",
         std::nullopt,
         {{1, "genre mask 255 of the first verse"}}},
        {"JSON that is not a database",
         "[1, 2]",
         std::nullopt,
         {{1, "expected an object with \"headers\" and \"verses\""}}},
        {"more than 50 header lines",
         Head + repeat("header,,,,,,,,,# k\r\n", 51),
         std::nullopt,
         {{52, "51 header lines, more than 50 (this is the first beyond)"}}},
        {"more than 4999 verses",
         Head + repeat(csvVerse + "a,b\r\n", 5001),
         std::nullopt,
         {{5001, "5001 verses, more than 4999 (this is the first beyond)"}}},
    };
}

// All cases of a table run within one test and so share one fixture and its directory; what a case
// leaves behind is there for the next.
class ImportCases : public CliFiles {
protected:
    // A failed ASSERT leaves only this method, so the loop that calls it still goes on to the
    // remaining cases.
    void check(const Case& c)
    {
        SCOPED_TRACE(c.name);
        // The name carries no extension, so CSV and JSON have to be told apart by what the file
        // holds.
        const std::string in = file("in", c.input);
        const std::string out = path("out.szlg");
        // An earlier case may have written this file. Left in place, it would make a refusal look
        // as if it had written something, and a successful import would no longer speak of a new
        // file.
        std::filesystem::remove(out);
        const auto r = szlg({"import", in, out});
        if (c.written) {
            ASSERT_EQ(r.status, 0) << r.err;
            EXPECT_TRUE(r.err.starts_with(out + ": a new file of ")) << r.err;
            EXPECT_EQ(read(out), *c.written);
            return;
        }
        EXPECT_EQ(r.status, 1);
        EXPECT_FALSE(std::filesystem::exists(out));
        std::vector<std::string> lines;
        std::istringstream err(r.err);
        for (std::string line; std::getline(err, line);)
            if (!line.starts_with(out + ": a new file of "))  // read whole, the file's damage is looked for
                lines.push_back(line);
        // One line for each problem and one for the summary. This has to stop the method on a
        // mismatch, since the loop below indexes the lines by the number of expected problems.
        ASSERT_EQ(lines.size(), c.problems.size() + 1) << r.err;
        for (std::size_t i = 0; i < c.problems.size(); ++i) {
            const std::string prefix = in + ":" + std::to_string(c.problems[i].row) + ": ";
            EXPECT_TRUE(lines[i].starts_with(prefix)) << lines[i];
            EXPECT_NE(lines[i].find(c.problems[i].saying), std::string::npos) << lines[i];
        }
        // The summary has this form only while every problem is shown. Beyond 20 the list is cut
        // and the summary says so, so a case in the table must not expect more than 20 problems.
        EXPECT_EQ(lines.back(), "szlg: " + in + ": " + std::to_string(c.problems.size())
                                    + (c.problems.size() == 1 ? " problem; " : " problems; ") + out
                                    + " was not written");
    }
};

TEST_F(ImportCases, acceptedInputsWriteTheseBytes)
{
    for (const Case& c : accepted())
        check(c);
}

TEST_F(ImportCases, refusedInputsNameEveryProblemByRow)
{
    for (const Case& c : refused())
        check(c);
}

// As LibreOffice Calc saves a sheet as "Text CSV" in UTF-8: no byte-order mark, CR LF, quotes only
// where a cell holds a comma, a quote or a line break (then LF), numbers and blanks as they are.
TEST_F(CliFiles, importReadsACsvSavedByASpreadsheet)
{
    // Covers both reasons for quotes: a comma inside a cell, and quotes, which are doubled. The
    // last verse ends in a blank that must reach the database, and its empty position cell must do
    // no harm.
    const std::string sheet =
        "kind,position,DiscoPolo,BoysBand,Dance/Sexy,Country&Western,Muzyka biesiadna,audience,rhyme,verse\r\n"
        "header,,,,,,,,,# Baza po edycji\r\n"
        "verse,1,1,,,,,both,ocy,\"Tańczymy, śpiewamy do nocy\"\r\n"
        "verse,2,,1,,,,man,ie,\"Mówi \"\"kocham\"\" i nie\"\r\n"
        "verse,3,,,1,,,woman,,\"Dwa wiersze, w jednej komórce\"\r\n"
        "verse,,,,,1,,both,ota,Ala ma kota \r\n";
    const std::string out = path("out.szlg");
    const auto r = szlg({"import", file("sheet.csv", sheet), out});
    ASSERT_EQ(r.status, 0) << r.err;
    // The first string is split after \xF1 because a hexadecimal escape takes in every hexadecimal
    // digit that follows, and the "c" of the next letters is one. The other escapes are followed
    // by letters beyond "f" and need no split. The codes are 16 for DiscoPolo, 8 + 33 = 41 for
    // BoysBand with man, 4 + 67 = 71 for Dance/Sexy with woman, and 2 for Country&Western.
    EXPECT_EQ(read(out), "# Baza po edycji\r\n"
                         "16|ocy|Ta\xF1"
                         "czymy, \x9Cpiewamy do nocy\r\n"
                         "41|ie|M\xF3wi \"kocham\" i nie\r\n"
                         "71||Dwa wiersze, w jednej kom\xF3rce\r\n"
                         "02|ota|Ala ma kota \r\n");
}

TEST_F(CliFiles, refusalShowsTwentyProblemsThenTheirCountAndLeavesTheTargetAlone)
{
    const std::string out = file("out.szlg", "16|a|old\r\n");
    // Each of the 25 verses has one fault, a rhyme of 11 characters, so problems and rows run in
    // step: the 20 shown are rows 2 to 21, and row 22 must not appear.
    const auto r = szlg({"import", file("in.csv", Head + repeat("verse,1,1,,,,,both,abcdefghijk,x\r\n", 25)), out});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 21) << r.err;
    EXPECT_NE(r.err.find(":21: rhyme: 11 characters"), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find(":22: "), std::string::npos) << r.err;
    EXPECT_NE(r.err.find(": 25 problems (the first 20 shown); " + out + " was not written\n"), std::string::npos);
    EXPECT_EQ(read(out), "16|a|old\r\n");
    // Only the input and the old target may be in the directory, so a refused import leaves no
    // temporary file behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir_), {}), 2);
}

// A stream that runs an action at its first write: the moment a command first says something.
class ActionAtFirstWrite : public std::stringbuf {
public:
    explicit ActionAtFirstWrite(std::function<void()> action) : action_(std::move(action)) {}

protected:
    // Runs the action before the bytes are stored, so the change is in place by the time the
    // writer gets control back. Only writes of whole blocks come through here; single characters
    // put with sputc do not start the action by themselves.
    std::streamsize xsputn(const char* bytes, std::streamsize count) override
    {
        // The action is taken out of the member before it is called, so it runs once, even if it
        // should write to this same stream.
        if (action_)
            std::exchange(action_, {})();
        return std::stringbuf::xsputn(bytes, count);
    }

private:
    std::function<void()> action_;
};

// The summary of changes comes after OUT was read and compared, before it is replaced: a file
// that another program puts there meanwhile is what the import did not compare with, and stays.
TEST_F(CliFiles, aTargetChangedAfterTheComparisonIsKept)
{
    const std::string target = file("baza.szlg", "16|a|b\r\n");
    const std::string csv = path("baza.csv");
    // The CSV holds one verse more than the target, so that the import has a change to report and
    // to write.
    ASSERT_EQ(szlg({"export", file("nowa.szlg", "16|a|b\r\n17|c|d\r\n"), "--csv", "-o", csv}).status, 0);
    const std::string theirs = "# another program's\r\n16|x|y\r\n";
    // Stands in for the other program: the first text on the error stream makes it overwrite the
    // target.
    ActionAtFirstWrite said([&] { file("baza.szlg", theirs); });
    std::ostream err(&said);
    std::istringstream in;
    std::ostringstream out;

    // Calls run itself with streams made here, because the error stream has to be the one that
    // carries the action.
    EXPECT_EQ(run({"import", csv, target}, in, out, err), 2);
    EXPECT_EQ(read(target), theirs);
    EXPECT_NE(said.str().find("szlg: " + target + ": the file changed on disk since szlg read it, and was kept\n"),
              std::string::npos)
        << said.str();
}

// These end with status 2, unlike the status 1 of an input that was read and refused for its
// contents.
TEST_F(CliFiles, importFailuresOfFilesAndArguments)
{
    const std::string in = file("in.json", "{\"headers\": [], \"verses\": []}");
    struct Failure {
        std::vector<std::string> args;
        std::string saying;
    };
    // Each element names its type because a loop over a braced list must deduce the element type,
    // which bare inner braces would not give. The last one reaches the input by another spelling
    // of its path, so comparing the two arguments as text would not notice that they are one file.
    for (const Failure& f :
         {Failure{{"import", path("missing.csv"), path("o.szlg")}, path("missing.csv") + ": cannot open"},
          Failure{{"import", in, path("no/such/dir/o.szlg")}, "no/such/dir/o.szlg: cannot create"},
          Failure{{"import", in}, "szlg import: too few file names\nusage: szlg import "},
          Failure{{"import", in, path("o.szlg"), "x"}, "szlg import: extra argument 'x'\nusage: szlg import "},
          Failure{{"import", in, path("./in.json")}, "./in.json: is the file being imported"}}) {
        const auto r = szlg(f.args);
        EXPECT_EQ(r.status, 2);
        EXPECT_NE(r.err.find(f.saying), std::string::npos) << r.err;
    }
    // The import onto its own input must have been turned down before anything was written.
    EXPECT_EQ(read(in), "{\"headers\": [], \"verses\": []}");
}

}  // namespace
}  // namespace szlg::cli
