#pragma once

#include "DatabaseCheck.h"

#include <iosfwd>
#include <string>
#include <string_view>

namespace szlg::cli {

// Prints what `szlg check` finds as it finds it, file by file: `FILE:LINE: KIND: message` lines
// and a summary line, or all of it as one JSON array of finding and summary objects.
class CheckOutput {
public:
    CheckOutput(std::ostream& out, bool json);

    void startFile(std::string_view file);
    void add(const Finding& finding);
    void finishFile(const CheckSummary& summary);

    // Closes the JSON array; the text lines need no end.
    void finish();

private:
    void startJsonObject();
    void appendNumber(std::size_t number);
    void write();

    std::ostream& out_;
    bool json_;
    bool firstObject_ = true;
    std::string file_;  // the file's name as printed, escaped for the text or for JSON
    std::string line_;  // what goes out next, kept for its room
};

}  // namespace szlg::cli
