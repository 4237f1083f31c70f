#include "Cli.h"

#include <iostream>

#ifndef _WIN32
#include "TemporaryRegistry.h"
#endif

int main(int argc, char** argv)
{
#ifndef _WIN32
    szlg::removeTemporaryFilesOnSignals();
#endif
    std::ios::sync_with_stdio(false);
    const std::vector<std::string> args(argv + 1, argv + argc);
    const int status = szlg::cli::run(args, std::cout, std::cerr);
    std::cout.flush();
    return std::cout.good() ? status : szlg::cli::ExitError;
}
