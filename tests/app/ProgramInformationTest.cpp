/*
 * Calls printProgramInformation with made-up command lines and a string stream, and checks both
 * what it returns and what it writes. Each case names the answer it expects, and that one value
 * decides the expected status and the expected text.
 */
#include "ProgramInformation.h"
#include "Version.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

enum class Answer { None, Help, Version };

struct Case {
    std::vector<const char*> arguments;  // after the program's name
    Answer answer;
};

TEST(ProgramInformationTest, HelpAndVersionAnywhereBeforeADoubleDash)
{
    // Where both options stand, the first wins: "--version" before "--help" gives the version.
    // "--" ends the search.
    const Case cases[] = {
        {{}, Answer::None},
        {{"baza.szlg"}, Answer::None},
        {{"-style", "fusion", "baza.szlg"}, Answer::None},
        {{"--nie-ma-takiej-opcji"}, Answer::None},
        {{"--help"}, Answer::Help},
        {{"-h"}, Answer::Help},
        {{"baza.szlg", "-style", "fusion", "--help"}, Answer::Help},
        {{"--version"}, Answer::Version},
        {{"baza.szlg", "--version", "--help"}, Answer::Version},
        {{"--", "--help"}, Answer::None},
        {{"--", "--version"}, Answer::None},
    };
    for (const Case& c : cases) {
        // The program's name goes in front because the cases leave it out, so the argument count
        // is one more than the case holds.
        std::vector<const char*> argv{"szlg-editor"};
        argv.insert(argv.end(), c.arguments.begin(), c.arguments.end());
        std::ostringstream out;
        const auto status = printProgramInformation(static_cast<int>(argv.size()), argv.data(), out);
        SCOPED_TRACE(testing::PrintToString(c.arguments));
        // An empty optional means nothing was asked for; it is not equal to an optional holding 0,
        // which follows a printed answer.
        EXPECT_EQ(status, c.answer == Answer::None ? std::nullopt : std::optional<int>(0));
        switch (c.answer) {
        case Answer::None: EXPECT_EQ(out.str(), ""); break;
        case Answer::Help:
            // rfind from position 0 can match only at the very start, so nothing may be printed
            // before the usage line.
            EXPECT_EQ(out.str().rfind("usage: szlg-editor [FILE] [Qt options]\n", 0), 0u) << out.str();
            EXPECT_NE(out.str().find("--version"), std::string::npos);
            EXPECT_NE(out.str().find("-style"), std::string::npos);
#ifdef _WIN32
            // Windows has one windowing system and no X displays.
            EXPECT_EQ(out.str().find("-platform"), std::string::npos) << out.str();
            EXPECT_EQ(out.str().find("-display"), std::string::npos) << out.str();
#endif
            break;
        case Answer::Version: EXPECT_EQ(out.str(), std::string("szlg-editor ") + ProgramVersion + "\n"); break;
        }
    }
}

}  // namespace
