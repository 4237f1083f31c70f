/*
 * Turns the error values of loading and saving into short English phrases and prints them on an
 * error stream. The overloads for load and save errors word their own limits and hand a plain file
 * error on to the FileError overload. That one asks refusalOf first and then names the step that
 * failed, and both branches take their reason from reasonText. loadOrReport joins the two halves:
 * it loads a database and, when that fails, prints the described error under the file's name.
 */
#include "Reasons.h"

#include "Format.h"
#include "PathText.h"
#include "Printable.h"

#include <ostream>

namespace szlg::cli {

namespace {

std::string reasonText(const FileError& error)
{
    using Reason = FileError::Reason;
    switch (error.reason) {
    case Reason::NotFound: return "no such file or directory";
    case Reason::NoRights: return "permission denied";
    case Reason::ReadOnly: return "read-only file or file system";
    case Reason::DiskFull: return "no space left on the disk";
    case Reason::NameTooLong: return "file name too long";
    case Reason::IoError: return "input/output error";
    case Reason::Busy: return "the file is in use by another program";
    case Reason::IsDirectory: return "it is a directory";
    case Reason::NotRegularFile: return "not a regular file";
    case Reason::LinkLoop: return "symbolic links that lead to no file";
    case Reason::TooLarge: return "the file is too large";
    case Reason::ChangedWhileRead: return "the file changed while it was being read";
    case Reason::FileSizeLimit: return "larger than the file-size limit of the process (ulimit -f)";
    case Reason::NameTaken: return "the name is taken by another file";
    case Reason::ForeignLink: return "a link of another user in a shared folder";
    case Reason::SaveRunning: return "another save of this file is running";
    case Reason::GroupNotKept: return "the file's group cannot be kept, and its rights would go to another group";
    case Reason::OutputFull: return "a non-blocking output that is full";
    case Reason::PipeClosed: return "the program reading it has closed the pipe";
    case Reason::NotOpen: return error.step == FileError::Step::Write ? "not open for writing" : "not open";
    case Reason::NotSupported: return "the file system does not allow it";
    case Reason::OutOfMemory: return "out of memory";
    case Reason::TooManyOpenFiles: return "too many open files";
    case Reason::OtherFileSystem: return "the target is on another file system";
    // Leaves the switch for the system's number below: a systemError of 5 gives "system error 5",
    // and 0 gives "unknown error".
    case Reason::Other: break;
    }
    // The system's own words differ between systems and languages, and never reach a message.
    return error.systemError == 0 ? "unknown error" : "system error " + std::to_string(error.systemError);
}

}  // namespace

std::string describe(const FileError& error)
{
    using Step = FileError::Step;
    // Comes before the steps because a refusal is worded without one: "busy: " or "refused: ",
    // then the reason.
    switch (refusalOf(error)) {
    case Refusal::Busy: return "busy: " + reasonText(error);
    case Refusal::Refused: return "refused: " + reasonText(error);
    case Refusal::None: break;
    }
    switch (error.step) {
    case Step::Open: return "cannot open: " + reasonText(error);
    case Step::Read: return "read error: " + reasonText(error);
    case Step::CreateTemporary: return "cannot create a file in the target's folder: " + reasonText(error);
    case Step::Write: return "writing failed: " + reasonText(error);
    case Step::Sync: return "flushing to disk failed: " + reasonText(error);
    case Step::Close: return "closing failed: " + reasonText(error);
    case Step::Replace: return "replacing the target failed: " + reasonText(error);
    // Kept apart from the other steps, since here the new file already stands in place and the
    // message must not read as if nothing was saved.
    case Step::SyncFolder: break;
    }
    return "the new file is in place but may not survive a power cut: flushing its folder failed: " + reasonText(error);
}

std::string writeErrorReason(const FileError& error)
{
    // Gives the bare reason, without the step or the refusal prefix that describe would put before
    // it.
    return reasonText(error);
}

std::string listPositions(const std::vector<int>& positions)
{
    constexpr std::size_t Shown = 10;
    std::string list;
    for (std::size_t i = 0; i < positions.size() && i < Shown; ++i) {
        if (i > 0)
            list += ", ";
        list += std::to_string(positions[i]);
    }
    // Exactly ten positions print in full with no ellipsis; with twelve, the last two give way to
    // it.
    if (positions.size() > Shown)
        list += ", \u2026";
    return list;
}

std::string describe(const BladWczytania& blad)
{
    using Rodzaj = BladWczytania::Rodzaj;
    switch (blad.rodzaj) {
    case Rodzaj::Plik: return describe(blad.plik);
    // Here liczba is the size limit in bytes, while in the two cases after it is the count found
    // in the file. The shift divides by 1048576 and rounds down, so 67108864 prints as 64.
    case Rodzaj::ZaDuzyPlik: return "the file is larger than " + std::to_string(blad.liczba >> 20) + " MiB";
    case Rodzaj::ZaDuzoWersow:
        return "the file has " + std::to_string(blad.liczba) + " verses, more than " + std::to_string(MaksLiczbaWersow);
    // Breaks to the return below the switch. With no default label, a compiler can warn when a new
    // Rodzaj has no case.
    case Rodzaj::ZaDuzoNaglowkow: break;
    }
    return "the file has " + std::to_string(blad.liczba) + " header lines, more than "
           + std::to_string(MaksLiczbaNaglowkow);
}

std::string describe(const BladZapisu& blad)
{
    using Rodzaj = BladZapisu::Rodzaj;
    switch (blad.rodzaj) {
    case Rodzaj::ZaDuzyPlik:
        return "the file would be larger than " + std::to_string(MaksRozmiarPliku >> 20)
               + " MiB, which the editor refuses to open";
    case Rodzaj::WersyNieDoZapisu:
        // The list is cut at ten positions, so the message stays short however many verses are at
        // fault.
        return "verses at positions " + listPositions(blad.pozycje) + " would not read back as they are (a verse over "
               + std::to_string(MiejsceNaRymIWers) + " characters, or a line end in the text)";
    case Rodzaj::Porzucony: return "the file changed on disk since szlg read it, and was kept";
    case Rodzaj::Plik: break;
    }
    return describe(blad.plik);
}

void reportFileError(std::ostream& err, std::string_view name, std::string_view reason)
{
    // Only the name is escaped here. The reason goes out as it stands, so text taken from a file
    // has to pass through printable before it becomes part of one.
    err << "szlg: " << printable(name) << ": " << reason << "\n";
}

std::optional<TBazaWersow> loadOrReport(const std::filesystem::path& path, std::ostream& err)
{
    auto wynik = CzytajBaze(path);
    if (const auto* blad = std::get_if<BladWczytania>(&wynik)) {
        reportFileError(err, pathText(path), describe(*blad));
        return std::nullopt;
    }
    // The error case has returned by now, so this get finds the loaded database. It is moved out
    // of wynik rather than copied, and whatever else WczytanaBaza holds goes away with wynik.
    return std::move(std::get<WczytanaBaza>(wynik).baza);
}

}  // namespace szlg::cli
