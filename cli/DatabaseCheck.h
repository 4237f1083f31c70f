#pragma once

#include <cstddef>
#include <functional>
#include <string_view>

namespace szlg::cli {

// One place where the editor will read a file differently from what its author most likely meant.
struct Finding {
    std::size_t line;  // as a text editor counts lines
    std::string_view kind;
    std::string_view message;  // valid during the call that passes the finding on
    std::string_view word{};   // UTF-8, for a spelling finding
};

struct CheckSummary {
    std::size_t verses = 0;
    std::size_t headers = 0;
    std::size_t derived = 0;  // verses that the file gives without a rhyme
};

// Reads a database file's bytes line by line as the editor does and passes every surprise on
// to found as soon as it is known, in line order, keeping none of them: a file of millions of
// findings costs no more memory than one of none. The whole file is read even when the editor
// would refuse it, so that one check shows all.
// checkVerse, when given, is asked about each verse's text after the line's own findings and
// passes its findings on to found itself.
using VerseCheck = std::function<void(std::string_view verse, std::size_t line)>;
CheckSummary checkDatabase(std::string_view bytes, const std::function<void(const Finding&)>& found,
                           const VerseCheck& checkVerse = {});

}  // namespace szlg::cli
