#include "CheckOutput.h"

#include "Json.h"
#include "Printable.h"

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
    const std::string name = printable(file);
    for (const Finding& finding : report.findings)
        out_ << name << ':' << finding.line << ": " << finding.kind << ": " << finding.message << '\n';
    out_ << name << ": " << report.verses << " verses, " << report.headers << " header lines, " << report.derived
         << " rhymes derived\n";
}

void CheckOutput::addJson(const std::string& file, const CheckReport& report)
{
    std::string name;
    appendJsonUtf8String(name, file);
    for (const Finding& finding : report.findings) {
        startJsonObject();
        std::string kind, message;
        appendJsonUtf8String(kind, finding.kind);
        appendJsonUtf8String(message, finding.message);
        out_ << "{\"file\": " << name << ", \"line\": " << finding.line << ", \"kind\": " << kind
             << ", \"message\": " << message << "}";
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
