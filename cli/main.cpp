#include "Cli.h"
#include "Reasons.h"
#include "StandardOutput.h"

#include <iostream>

#ifndef _WIN32
#include "TemporaryRegistry.h"

#include <csignal>
#endif
#ifdef _WIN32
#include "WindowsText.h"

#include <cstdio>
#include <fcntl.h>
#include <io.h>

namespace {

// Windows passes the arguments as UTF-16; main would get them narrowed to the ANSI code page,
// where a letter outside it turns into another file's name. The commands take UTF-8, as on
// Linux, and write bytes, which text mode would give a CR before every LF.
std::vector<std::string> commandLine(int argc, wchar_t** argv)
{
    _setmode(_fileno(stdin), _O_BINARY);
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i)
        args.push_back(szlg::utf8FromWide(argv[i]));
    return args;
}

// Messages reach a console as text it shows in any code page, as standard output does, for as
// long as main runs.
class StandardError {
public:
    StandardError() : previous_(std::cerr.rdbuf(&errors_)) {}
    ~StandardError() { std::cerr.rdbuf(previous_); }
    StandardError(const StandardError&) = delete;
    StandardError& operator=(const StandardError&) = delete;

private:
    szlg::cli::StandardOutput errors_{2};
    std::streambuf* previous_;
};

}  // namespace

int wmain(int argc, wchar_t** argv)
#else
namespace {

std::vector<std::string> commandLine(int argc, char** argv)
{
    return {argv + 1, argv + argc};
}

}  // namespace

int main(int argc, char** argv)
#endif
{
#ifndef _WIN32
    szlg::removeTemporaryFilesOnSignals();
    // Over the file-size limit (ulimit -f) a write fails with its own error, which szlg names,
    // instead of the signal ending szlg before it can say so or remove a temporary file.
    std::signal(SIGXFSZ, SIG_IGN);
#endif
    std::ios::sync_with_stdio(false);
    const std::vector<std::string> args = commandLine(argc, argv);
#ifdef _WIN32
    const StandardError errors;
#endif
    szlg::cli::StandardOutput output;
    std::ostream out(&output);
    const int status = szlg::cli::run(args, std::cin, out, std::cerr);
    out.flush();
    if (!output.error())
        return status;
    std::cerr << "szlg: write error: " << szlg::cli::writeErrorReason(*output.error()) << '\n';
    return szlg::cli::ExitError;
}
