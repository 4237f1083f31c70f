#include "CheckOutput.h"

#include "Json.h"

#include <ostream>

namespace szlg::cli {

CheckOutput::CheckOutput(std::ostream& out, bool json) : out_(out), json_(json)
{
    if (json_)
        out_ << "[";
}

void CheckOutput::add(const std::string& file, const CheckReport& report)
{
    if (json_)
        addJson(file, report);
    else
        addText(file, report);
}

void CheckOutput::finish()
{
    if (json_)
        out_ << (firstObject_ ? "]\n" : "\n]\n");
}

void CheckOutput::addText(const std::string& file, const CheckReport& report)
{
    for (const Finding& finding : report.findings)
        out_ << file << ':' << finding.line << ": " << finding.kind << ": " << finding.message << '\n';
    out_ << file << ": " << report.verses << " verses, " << report.headers << " header lines, " << report.derived
         << " rhymes derived\n";
}

void CheckOutput::addJson(const std::string& file, const CheckReport& report)
{
    const std::string name = jsonUtf8String(file);
    for (const Finding& finding : report.findings) {
        startJsonObject();
        out_ << "{\"file\": " << name << ", \"line\": " << finding.line << ", \"kind\": "
             << jsonUtf8String(finding.kind) << ", \"message\": " << jsonUtf8String(finding.message) << "}";
    }
    startJsonObject();
    out_ << "{\"file\": " << name << ", \"verses\": " << report.verses << ", \"headers\": " << report.headers
         << ", \"derived\": " << report.derived << "}";
}

void CheckOutput::startJsonObject()
{
    out_ << (firstObject_ ? "\n  " : ",\n  ");
    firstObject_ = false;
}

}  // namespace szlg::cli
