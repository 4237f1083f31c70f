/*
 * Runs the check on one input twice, as text and as JSON, then loads and dumps the same bytes, and
 * reports a violation wherever the results disagree. The text run is held only to what a terminal
 * may show and to the order of its findings. The JSON run also gives the counts and the too-large
 * flag against which its own report and the load are compared.
 */
#include "Subject.h"
#include "TableChecks.h"

#include "CheckOutput.h"
#include "DatabaseCheck.h"
#include "DumpOutput.h"

#include "Cp1250.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <string_view>
#include <variant>

namespace {

using namespace szlg;
using nlohmann::json;

// Output that a terminal shows as text: well-formed UTF-8, and no control character but the
// line ends, neither C0 nor DEL nor C1.
void checkShowsSafely(const std::string& output, const char* what)
{
    // The cast matters where char is signed: bytes from 0x80 up would be negative and count as
    // below 0x20. Tab and CR are refused too.
    for (std::size_t i = 0; i < output.size(); ++i) {
        const auto byte = static_cast<unsigned char>(output[i]);
        if ((byte < 0x20 && byte != '\n') || byte == 0x7F)
            fuzz::violation(what);
        // UTF-8 writes the C1 controls U+0080 to U+009F as C2 80 to C2 9F, so the second byte
        // decides; C2 A0, a no-break space, passes.
        if (byte == 0xC2 && i + 1 < output.size() && static_cast<unsigned char>(output[i + 1]) < 0xA0)
            fuzz::violation(what);
    }
    // Serialising is the UTF-8 test: dump() throws by default on a malformed sequence, and its
    // result is not needed.
    try {
        static_cast<void>(json(output).dump());
    } catch (const json::exception&) {
        fuzz::violation(what);
    }
}

// Nothing is returned after the catch, so this relies on fuzz::violation not coming back.
json parse(const std::string& output, const char* what)
{
    try {
        return json::parse(output);
    } catch (const json::exception&) {
        fuzz::violation(what);
    }
}

// What one run of the check leaves for the later comparisons; findings is counted in the callback,
// independently of the printed output.
struct Checked {
    cli::CheckSummary summary;
    std::size_t findings = 0;
    bool tooLarge = false;
    std::string output;
};

// The check of the bytes as text or as JSON, with what the findings themselves must hold.
Checked check(std::string_view name, std::string_view bytes, bool asJson)
{
    Checked checked;
    std::ostringstream out;
    cli::CheckOutput output(out, asJson);
    output.startFile(name);
    std::size_t lastLine = 0;
    checked.summary = cli::checkDatabase(bytes, [&](const cli::Finding& finding) {
        // Several findings may share a line: 3, 3, 7 passes, 7 followed by 3 does not.
        if (finding.line < lastLine)
            fuzz::violation("findings out of line order");
        lastLine = finding.line;
        ++checked.findings;
        // Once set, the flag stays set whatever findings follow.
        checked.tooLarge |= finding.kind == "too-large";
        output.add(finding);
    });
    output.finishFile(checked.summary);
    output.finish();
    checked.output = out.str();
    return checked;
}

void checkJsonReport(const Checked& checked)
{
    const json report = parse(checked.output, "check --json is not strict UTF-8 JSON");
    // The summary is the last element: two findings make an array of three, and a file without
    // findings still gives one.
    if (!report.is_array() || report.size() != checked.findings + 1)
        fuzz::violation("check --json does not hold each finding and the summary");
    for (std::size_t i = 0; i < checked.findings; ++i)
        if (report[i].size() != 4 || !report[i]["file"].is_string() || !report[i]["message"].is_string()
            || report[i]["file"] != report.back()["file"])
            fuzz::violation("a finding object of check --json is not as documented");
    const json& summary = report.back();
    if (summary["verses"] != checked.summary.verses || summary["headers"] != checked.summary.headers
        || summary["derived"] != checked.summary.derived)
        fuzz::violation("the JSON summary differs from the check's");
}

// The check counts and refuses as a load does, and the dump gives every text of the table back.
void checkAgainstTheLoad(std::string_view bytes, const Checked& checked)
{
    auto loaded = fuzz::loadBytes(std::string(bytes));
    // Both sides are booleans, so this fires when just one of the two refuses the bytes.
    if (std::holds_alternative<BladWczytania>(loaded) != checked.tooLarge)
        fuzz::violation("check and load disagree about the limits");
    // A refused load holds no table, and std::get below would throw.
    if (checked.tooLarge)
        return;
    const TBazaWersow& baza = std::get<TBazaWersow>(loaded);
    if (checked.summary.verses != static_cast<std::size_t>(baza.Baza.liczbaWersow())
        || checked.summary.headers != baza.Naglowki.size())
        fuzz::violation("check counts other lines than a load");

    std::ostringstream out;
    exchange::printDump(baza, out);
    checkShowsSafely(out.str(), "the dump holds a control character or is not UTF-8");
    const json dump = parse(out.str(), "the dump is not strict UTF-8 JSON");
    // The sizes are compared first, since the loops below index the dump by the table's positions.
    if (dump["headers"].size() != baza.Naglowki.size()
        || dump["verses"].size() != static_cast<std::size_t>(baza.Baza.liczbaWersow()))
        fuzz::violation("the dump does not hold every header line and verse");
    // The table keeps its texts in Windows-1250 and the dump is UTF-8, so each is converted before
    // it is compared.
    for (std::size_t i = 0; i < baza.Naglowki.size(); ++i)
        if (dump["headers"][i] != cp1250ToUtf8(baza.Naglowki[i]))
            fuzz::violation("the dump changed a header line");
    // Positions count from 1 and the JSON array from 0, so position 1 is verses[0]. The bound is
    // exclusive.
    for (int pozycja = 1; pozycja < baza.LiczbaWersow(); ++pozycja) {
        const TWidokWersu w = baza.Baza[pozycja];
        const json& verse = dump["verses"][static_cast<std::size_t>(pozycja - 1)];
        if (verse["position"] != pozycja || verse["genres"] != w.Kod || verse["audience"] != w.Odbiorca
            || verse["rhyme"] != cp1250ToUtf8(w.Rym) || verse["verse"] != cp1250ToUtf8(w.Wers))
            fuzz::violation("the dump changed a verse", pozycja);
    }
}

}  // namespace

// A file name (the bytes up to the first 0, if there is one) and a file's bytes: `szlg check`
// as text and as JSON, and `szlg dump` of what a load makes of the bytes.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    std::string_view name = "fuzz.szlg";
    // The input "a", 0, "b" checks the contents "b" under the name "a". Later zeros stay in the
    // contents, a leading 0 gives an empty name, and without a 0 the whole input is contents under
    // the default name.
    if (const std::size_t end = bytes.find('\0'); end != std::string_view::npos) {
        name = bytes.substr(0, end);
        bytes.remove_prefix(end + 1);
    }
    const Checked text = check(name, bytes, false);
    checkShowsSafely(text.output, "check prints a control character or text that is not UTF-8");
    const Checked asJson = check(name, bytes, true);
    checkShowsSafely(asJson.output, "check --json holds a control character or is not UTF-8");
    checkJsonReport(asJson);
    checkAgainstTheLoad(bytes, asJson);
    return 0;
}
