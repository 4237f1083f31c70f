/*
 * Formats findings and summaries as text lines or as the objects of one JSON array, building each
 * in a reused buffer and writing it in one go. Calls go startFile, add for each finding,
 * finishFile, then finish once after the last file; the file name set by startFile goes into
 * everything printed until the next startFile.
 */
#include "CheckOutput.h"

#include "Json.h"
#include "Printable.h"

#include <charconv>
#include <ostream>

namespace szlg::cli {

using exchange::appendJsonUtf8String;

CheckOutput::CheckOutput(std::ostream& out, bool json) : out_(out), json_(json)
{
    if (json_)
        out_ << "[";
}

void CheckOutput::startFile(std::string_view file)
{
    // Escaped once here, so that add() and finishFile() can append it as it is.
    file_.clear();
    if (json_)
        appendJsonUtf8String(file_, file);
    else
        file_ = printable(file);
}

void CheckOutput::add(const Finding& finding)
{
    line_.clear();
    if (json_) {
        startJsonObject();
        line_ += "{\"file\": ";
        line_ += file_;
        line_ += ", \"line\": ";
        appendNumber(finding.line);
        line_ += ", \"kind\": ";
        appendJsonUtf8String(line_, finding.kind);
        line_ += ", \"message\": ";
        appendJsonUtf8String(line_, finding.message);
        if (!finding.word.empty()) {
            line_ += ", \"word\": ";
            appendJsonUtf8String(line_, finding.word);
        }
        line_ += '}';
    } else {
        line_ += file_;
        line_ += ':';
        appendNumber(finding.line);
        line_ += ": ";
        line_ += finding.kind;
        line_ += ": ";
        line_ += finding.message;
        line_ += '\n';
    }
    write();
}

void CheckOutput::finishFile(const CheckSummary& summary)
{
    line_.clear();
    if (json_) {
        startJsonObject();
        line_ += "{\"file\": " + file_ + ", \"verses\": " + std::to_string(summary.verses) + ", \"headers\": "
                 + std::to_string(summary.headers) + ", \"derived\": " + std::to_string(summary.derived) + "}";
    } else {
        line_ += file_ + ": " + std::to_string(summary.verses) + " verses, " + std::to_string(summary.headers)
                 + " header lines, " + std::to_string(summary.derived) + " rhymes derived\n";
    }
    write();
}

void CheckOutput::finish()
{
    // With no object written the result is "[]"; otherwise the bracket gets its own line.
    if (json_)
        out_ << (firstObject_ ? "]\n" : "\n]\n");
}

void CheckOutput::startJsonObject()
{
    // The comma goes before every object but the first, so none trails before the "]".
    line_ += firstObject_ ? "\n  " : ",\n  ";
    firstObject_ = false;
}

void CheckOutput::appendNumber(std::size_t number)
{
    // 20 digits hold the largest 64-bit value, 18446744073709551615; to_chars adds no terminating
    // null, so its end pointer bounds the append.
    char digits[20];
    line_.append(digits, std::to_chars(digits, digits + sizeof digits, number).ptr);
}

void CheckOutput::write()
{
    out_.write(line_.data(), static_cast<std::streamsize>(line_.size()));
}

}  // namespace szlg::cli
