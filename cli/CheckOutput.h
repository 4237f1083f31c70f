#pragma once

#include "DatabaseCheck.h"

#include <iosfwd>
#include <string>

namespace szlg::cli {

// Prints what `szlg check` found, file by file: `FILE:LINE: KIND: message` lines and a summary
// line, or all of it as one JSON array of finding and summary objects.
class CheckOutput {
public:
    CheckOutput(std::ostream& out, bool json);

    void add(const std::string& file, const CheckReport& report);

    // Closes the JSON array; the text lines need no end.
    void finish();

private:
    void addText(const std::string& file, const CheckReport& report);
    void addJson(const std::string& file, const CheckReport& report);
    void startJsonObject();

    std::ostream& out_;
    bool json_;
    bool firstObject_ = true;
};

}  // namespace szlg::cli
