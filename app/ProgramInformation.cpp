/*
 * Answers --help and --version on the stream it is given and words the refusal of an unknown
 * option. The first runs in main before the application object is made, the second only after Qt
 * has taken out its own options. Both return an exit status and leave ending the program to main.
 */
#include "ProgramInformation.h"

#include "Version.h"

#include <ostream>
#include <string_view>

namespace {

constexpr std::string_view Usage = "usage: szlg-editor [FILE] [Qt options]\n";
constexpr std::string_view About =
    "\n"
    "Szlagierownik DataBase Editor: step through the verses of a .szlg database, tick their\n"
    "genres and audience, correct their texts and rhymes, and save the file back.\n"
    "\n"
    "FILE, a .szlg database, is opened once the window is up, as if it had been chosen in the\n"
    "open dialog; of several names the first is opened. After --, FILE may start with -.\n"
    "\n"
    "options:\n"
    "  -h, --help          print this help and exit\n"
    "  --version           print the program's name and version and exit\n"
    "\n"
    "Qt's own options work as in every Qt program, among them:\n"
#ifdef _WIN32
    "  -style STYLE        the look of the controls (windowsvista, windows, fusion)\n"
#else
    "  -style STYLE        the look of the controls (fusion, windows)\n"
    "  -platform NAME      the windowing system (xcb, wayland, offscreen)\n"
    "  -display DISPLAY    the X display to open the window on\n"
#endif
    "  -reverse            the window laid out from right to left\n";

}  // namespace

std::optional<int> printProgramInformation(int argc, const char* const* argv, std::ostream& out)
{
    // The first match wins: "--version --help" prints only the version.
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument == "--")
            break;
        if (argument == "--help" || argument == "-h") {
            out << Usage << About;
            return 0;
        }
        if (argument == "--version") {
            out << "szlg-editor " << ProgramVersion << '\n';
            return 0;
        }
    }
    // Empty means start the editor; main tests whether a status is present, not its value, so the
    // 0 above still ends the program.
    return std::nullopt;
}

int refuseUnknownOption(std::string_view option, std::ostream& err)
{
    // The usage line brings its own line end.
    err << "szlg-editor: unknown option '" << option << "'\n" << Usage;
    return 2;
}
