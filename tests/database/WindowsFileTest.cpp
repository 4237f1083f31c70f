// How saving and loading meet Windows: attributes, other programs holding the file, device
// names, names in any script, long paths, relative paths.
#include "Load.h"
#include "Save.h"

#include "TestFiles.h"
#include "WindowsApi.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <io.h>

namespace szlg {
namespace {

namespace fs = std::filesystem;
using test::loaded;
using test::TempDir;

// The two contents differ in their bytes and in their count of verses, one against two, so a test
// can tell which save a file holds.
constexpr std::string_view OldContents = "# stara baza\r\n16|ota|Ala ma kota\r\n";
constexpr std::string_view NewContents = "16|ota|Ala ma kota\r\n49|ie|Kochaj mnie\r\n";

// The standard library's file streams take no wide names here: Win32 does.
void write(const fs::path& path, std::string_view bytes)
{
    // CREATE_ALWAYS empties a file that is already there. A failed ASSERT leaves only this helper,
    // and the calling test goes on.
    const HANDLE file =
        CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE) << path;
    DWORD written = 0;
    const BOOL ok = WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    // Closed before the check, since a handle left open with share 0 would block every later
    // opening of the file.
    CloseHandle(file);
    ASSERT_TRUE(ok && written == bytes.size()) << path;
}

std::string read(const fs::path& path)
{
    // Sharing only reading makes this fail while another handle has the file open for writing. The
    // text returned then equals no expected contents, so the comparison fails and shows why.
    const HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return "(cannot be read)";
    // One read of at most 65536 bytes: a longer file would come back cut. If the read fails, n
    // stays 0 and the result is empty.
    std::string bytes(1 << 16, '\0');
    DWORD n = 0;
    ReadFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &n, nullptr);
    CloseHandle(file);
    bytes.resize(n);
    return bytes;
}

// The standard library lists no folder beyond MAX_PATH here: Win32 does, in the extended form.
std::vector<fs::path> namesIn(const fs::path& folder)
{
    std::vector<fs::path> names;
    WIN32_FIND_DATAW found{};
    // The prefix turns off the system's own completion of paths, so a relative folder has to be
    // made absolute first.
    const std::wstring pattern = L"\\\\?\\" + fs::absolute(folder).native() + L"\\*";
    const HANDLE search = FindFirstFileW(pattern.c_str(), &found);
    // One impossible name instead of an empty list, or a folder that cannot be listed would pass
    // for an empty one.
    if (search == INVALID_HANDLE_VALUE)
        return {"(cannot be listed)"};
    // FindFirstFileW has already filled in the first entry, so the body runs before the next one
    // is asked for.
    do {
        const std::wstring_view name = found.cFileName;
        if (name != L"." && name != L"..")
            names.emplace_back(name);
    } while (FindNextFileW(search, &found));
    FindClose(search);
    return names;
}

DWORD attributesOf(const fs::path& path)
{
    return GetFileAttributesW(path.c_str());
}

// A handle of another program, closed with the object.
class HeldOpen {
public:
    // share is what others may still do while this handle is open; 0 shuts out every opening for
    // reading, writing or deleting. A failed open is not reported here, so tests check held()
    // first.
    HeldOpen(const fs::path& path, DWORD share)
        : handle_(CreateFileW(path.c_str(), GENERIC_READ, share, nullptr, OPEN_EXISTING, 0, nullptr))
    {
    }
    ~HeldOpen()
    {
        if (handle_ != INVALID_HANDLE_VALUE)
            CloseHandle(handle_);
    }
    // A copy would close the same handle a second time.
    HeldOpen(const HeldOpen&) = delete;
    HeldOpen& operator=(const HeldOpen&) = delete;
    bool held() const { return handle_ != INVALID_HANDLE_VALUE; }

private:
    HANDLE handle_;
};

struct Holder {
    const char* name;
    DWORD share;
};

class HeldByAnotherProgram : public testing::TestWithParam<Holder> {};

// None of the three shares includes FILE_SHARE_DELETE, so Windows lets nobody rename or delete the
// file while the handle is open, not even under ReadAndWrite.
TEST_P(HeldByAnotherProgram, saveIsRefusedAsBusyAndLeavesTheFile)
{
    TempDir dir;
    const fs::path path = dir.path() / "custom.szlg";
    write(path, OldContents);
    // Declared outside the block so that the result outlives the other handle. That handle must be
    // closed before read() below, which could not open a file held with share 0.
    std::optional<BladZapisu> blad;
    {
        const HeldOpen other(path, GetParam().share);
        ASSERT_TRUE(other.held());
        blad = ZapiszBaze(loaded(NewContents), path);
    }

    ASSERT_TRUE(blad.has_value());
    // The refusal has to come at opening, before any contents are written, and not when the
    // finished file is put in place.
    EXPECT_EQ(blad->plik.step, FileError::Step::Open);
    EXPECT_EQ(blad->plik.reason, FileError::Reason::Busy);
    EXPECT_EQ(read(path), OldContents);
    EXPECT_EQ(namesIn(dir.path()), std::vector<fs::path>{"custom.szlg"}) << "a temporary file was left behind";
}

INSTANTIATE_TEST_SUITE_P(Shares, HeldByAnotherProgram,
                         testing::Values(Holder{"ReadAndWrite", FILE_SHARE_READ | FILE_SHARE_WRITE},
                                         Holder{"ReadOnly", FILE_SHARE_READ}, Holder{"Nothing", 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// A second save of the target, under its name in any case of its letters, while the first holds
// its lock: refused as busy, and the first ends as if alone; the lock goes with the first save.
TEST(WindowsSave, aSecondSaveOfTheTargetIsRefusedAsBusy)
{
    for (const char* name : {"custom.szlg", "CUSTOM.SZLG"}) {
        SCOPED_TRACE(name);
        TempDir dir;
        const fs::path path = dir.path() / "custom.szlg";
        write(path, OldContents);
        // Left open and not committed while the second save runs, which is what makes the two
        // overlap in one thread.
        AtomicFile first(path);
        ASSERT_EQ(first.open(), std::nullopt);
        first.write("first");

        const auto second = ZapiszBaze(loaded(NewContents), dir.path() / name);

        ASSERT_TRUE(second.has_value());
        EXPECT_EQ(second->plik.reason, FileError::Reason::SaveRunning) << second->plik.systemText;
        EXPECT_EQ(first.commit(), std::nullopt);
        EXPECT_EQ(read(path), "first");
        EXPECT_EQ(namesIn(dir.path()), std::vector<fs::path>{"custom.szlg"}) << "the lock or a temporary file was left";
    }
}

TEST(WindowsLoad, fileHeldWithoutSharedReadingIsBusy)
{
    TempDir dir;
    const fs::path path = dir.path() / "custom.szlg";
    write(path, OldContents);
    const HeldOpen other(path, 0);
    ASSERT_TRUE(other.held());
    auto wynik = CzytajBaze(path);
    ASSERT_TRUE(std::holds_alternative<BladWczytania>(wynik));
    EXPECT_EQ(std::get<BladWczytania>(wynik).plik.reason, FileError::Reason::Busy);
}

TEST(WindowsLoad, fileWrittenByAnotherProgramWhileReadIsRefused)
{
    TempDir dir;
    const fs::path path = dir.path() / "custom.szlg";
    write(path, OldContents);
    bool written = false;
    // Rewrites the first bytes in place on the first read: same size, same name.
    const RawRead rewritesFirst = [&](int fd, char* data, std::size_t size) -> long {
        // The change must fall after the loader has opened the file and before it gets any bytes,
        // and must happen once, however many reads follow.
        if (!written) {
            written = true;
            // The loader has the file open for reading at this moment, so an opening that did not
            // share reading would be refused.
            const HANDLE writer = CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                              OPEN_EXISTING, 0, nullptr);
            DWORD n = 0;
            // OldContents already begins with this character, so neither the bytes nor the size
            // differ afterwards: the refusal cannot come from comparing them.
            WriteFile(writer, "#", 1, &n, nullptr);
            CloseHandle(writer);
            Sleep(20);  // a later change time than the one first seen, on any clock
        }
        return ::_read(fd, data, static_cast<unsigned>(size));
    };
    // CzytajPlik takes the reading function as an argument, which lets the test act in the middle
    // of a load.
    auto wynik = CzytajPlik(path, MaksRozmiarPliku, rewritesFirst);
    ASSERT_TRUE(std::holds_alternative<BladWczytania>(wynik));
    EXPECT_EQ(std::get<BladWczytania>(wynik).plik.reason, FileError::Reason::ChangedWhileRead);
}

TEST(WindowsSave, readOnlyAttributeIsRefusedBeforeWriting)
{
    TempDir dir;
    const fs::path path = dir.path() / "custom.szlg";
    write(path, OldContents);
    ASSERT_TRUE(SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_READONLY));

    const auto blad = ZapiszBaze(loaded(NewContents), path);

    // Taken off before the first ASSERT can end the test, since DeleteFileW refuses a read-only
    // file.
    SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
    ASSERT_TRUE(blad.has_value());
    EXPECT_EQ(blad->plik.step, FileError::Step::Open);
    EXPECT_EQ(blad->plik.reason, FileError::Reason::ReadOnly);
    EXPECT_EQ(read(path), OldContents);
    EXPECT_EQ(namesIn(dir.path()), std::vector<fs::path>{"custom.szlg"});
}

TEST(WindowsSave, keepsHiddenAndSystemAttributes)
{
    TempDir dir;
    const fs::path path = dir.path() / "custom.szlg";
    write(path, OldContents);
    // The archive mark is included because Windows sets it on a file that is written; without it
    // the exact comparison after the save would fail.
    constexpr DWORD marked = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE;
    ASSERT_TRUE(SetFileAttributesW(path.c_str(), marked));
    ASSERT_EQ(attributesOf(path), marked);

    ASSERT_EQ(ZapiszBaze(loaded(NewContents), path), std::nullopt);

    EXPECT_EQ(attributesOf(path), marked);
    EXPECT_EQ(read(path), NewContents);
    SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
}

TEST(WindowsSave, keepsTheCreationTime)
{
    TempDir dir;
    const fs::path path = dir.path() / "custom.szlg";
    write(path, OldContents);
    // Low half first, in steps of 100 ns since 1601: the high half alone comes to about 413.9
    // years. A time so far back cannot be mistaken for that of the save.
    const FILETIME created{0x12345600, 0x01d00000};  // in 2014
    {
        // The right to write attributes is enough for SetFileTime, and the null arguments leave
        // the access and write times alone.
        const HANDLE file = CreateFileW(path.c_str(), FILE_WRITE_ATTRIBUTES, 0, nullptr, OPEN_EXISTING, 0, nullptr);
        SetFileTime(file, &created, nullptr, nullptr);
        CloseHandle(file);
    }
    WIN32_FILE_ATTRIBUTE_DATA data{};
    ASSERT_TRUE(GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data));
    // Read back before the save, so that a file system that drops the time is not taken for a save
    // that loses it.
    if (CompareFileTime(&data.ftCreationTime, &created) != 0)
        GTEST_SKIP() << "this file system keeps no creation time of its own (Wine keeps the Linux file's)";

    ASSERT_EQ(ZapiszBaze(loaded(NewContents), path), std::nullopt);

    ASSERT_TRUE(GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data));
    EXPECT_EQ(CompareFileTime(&data.ftCreationTime, &created), 0);
    EXPECT_EQ(read(path), NewContents);
}

TEST(WindowsSave, fullDiskLeavesTheOldFile)
{
    const char* folder = std::getenv("SZLG_TEST_FULL_FOLDER");
    if (folder == nullptr)
        GTEST_SKIP() << "needs a small file system named in SZLG_TEST_FULL_FOLDER (tools/windows.sh mounts one)";
    // The folder must hold nothing else, as its whole list of names is compared below.
    const fs::path path = fs::path(folder) / "custom.szlg";
    write(path, OldContents);
    std::string table;
    // Lines of 22 to 25 bytes, 123865 bytes in all; the file system has to be too small for them.
    for (int i = 0; i < 4999; ++i)
        table += "16|ota|Ala ma kota " + std::to_string(i) + "\r\n";  // twice the file system

    const auto blad = ZapiszBaze(loaded(table), path);

    ASSERT_TRUE(blad.has_value());
    EXPECT_EQ(blad->plik.reason, FileError::Reason::DiskFull)
        << "step " << static_cast<int>(blad->plik.step) << ", " << blad->plik.systemError << ": "
        << blad->plik.systemText;
    EXPECT_EQ(read(path), OldContents);
    EXPECT_EQ(namesIn(folder), std::vector<fs::path>{"custom.szlg"});
    // This folder is no TempDir, so the test removes its own file.
    DeleteFileW(path.c_str());
}

class DeviceName : public testing::TestWithParam<const char*> {};

TEST_P(DeviceName, isNeitherWrittenNorRead)
{
    TempDir dir;
    const fs::path path = dir.path() / GetParam();
    wchar_t full[MAX_PATH];
    GetFullPathNameW(path.c_str(), MAX_PATH, full, nullptr);
    if (!std::wstring_view(full).starts_with(L"\\\\.\\"))
        GTEST_SKIP() << "this Windows reads " << GetParam() << " as an ordinary file name";

    const auto blad = ZapiszBaze(loaded(NewContents), path);
    ASSERT_TRUE(blad.has_value());
    EXPECT_EQ(blad->plik.reason, FileError::Reason::NotRegularFile);
    // Neither a file of that name nor a temporary one may appear in the folder.
    EXPECT_TRUE(namesIn(dir.path()).empty());

    auto wynik = CzytajBaze(path);
    ASSERT_TRUE(std::holds_alternative<BladWczytania>(wynik));
    EXPECT_EQ(std::get<BladWczytania>(wynik).plik.reason, FileError::Reason::NotRegularFile);
}

INSTANTIATE_TEST_SUITE_P(Reserved, DeviceName,
                         testing::Values("nul", "con", "nul.szlg", "aux.szlg", "COM1.szlg", "lpt1.txt"),
                         [](const auto& info) {
                             // Test names may hold only letters, digits and underscores:
                             // "COM1.szlg" becomes "COM1_szlg".
                             std::string name = info.param;
                             std::replace(name.begin(), name.end(), '.', '_');
                             return name;
                         });

class NameInAnyScript : public testing::TestWithParam<const char8_t*> {};

TEST_P(NameInAnyScript, isSavedAndLoadedUnderThatVeryName)
{
    TempDir dir;
    // A path made from char8_t text is read as UTF-8, while one made from char would go through
    // the code page and could lose letters.
    const fs::path name(GetParam());
    const fs::path path = dir.path() / name;
    write(path, OldContents);

    ASSERT_EQ(ZapiszBaze(loaded(NewContents), path), std::nullopt);

    EXPECT_EQ(namesIn(dir.path()), std::vector<fs::path>{name});
    auto wynik = CzytajBaze(path);
    ASSERT_TRUE(std::holds_alternative<WczytanaBaza>(wynik));
    // NewContents has two verses and OldContents one, so the count shows that the saved file was
    // loaded.
    EXPECT_EQ(std::get<WczytanaBaza>(wynik).baza.Baza.liczbaWersow(), 2);
}

// Polish letters, none of which the Western code page has all of; Greek, in neither Polish
// nor Western; a letter outside the 16-bit range, written as a surrogate pair.
INSTANTIATE_TEST_SUITE_P(Names, NameInAnyScript,
                         testing::Values(u8"Zażółć gęślą jaźń.szlg", u8"Ωμέγα.szlg", u8"\U0001D11E.szlg"));

// A path of exactly `length` characters under folder, in folders of 50 characters.
fs::path pathOfLength(const fs::path& folder, std::size_t length)
{
    fs::path path = folder;
    const std::wstring fileName = L"custom.szlg";
    // Adds folders while a further one still leaves room for a separator and the file name. With a
    // folder of 40 characters and a length of 300 the path grows to 91, 142, 193 and 244, then
    // stops, as 244 + 63 is not below 300.
    while (path.native().size() + 1 + 50 + 1 + fileName.size() < length)
        path /= std::wstring(50, L'k');
    // What is left for the last folder after two separators and the 11 characters of the name: 300
    // - 244 - 13 = 43. The subtraction is unsigned, so the starting folder must be well shorter
    // than length.
    const std::size_t rest = length - path.native().size() - 1 - fileName.size() - 1;
    return path / std::wstring(rest, L'w') / fileName;
}

TEST(WindowsSave, pathOfThreeHundredCharacters)
{
    TempDir dir;
    // Over MAX_PATH, which is 260, as is the parent folder with its 288 characters, while each
    // added folder name has at most 50.
    const fs::path path = pathOfLength(dir.path(), 300);
    ASSERT_EQ(path.native().size(), 300u);
    fs::create_directories(path.parent_path());

    ASSERT_EQ(ZapiszBaze(loaded(OldContents), path), std::nullopt) << "a new file";
    ASSERT_EQ(ZapiszBaze(loaded(NewContents), path), std::nullopt) << "over the old one";

    EXPECT_EQ(namesIn(path.parent_path()), std::vector<fs::path>{"custom.szlg"});
    auto wynik = CzytajBaze(path);
    ASSERT_TRUE(std::holds_alternative<WczytanaBaza>(wynik));
    EXPECT_EQ(std::get<WczytanaBaza>(wynik).baza.Baza.liczbaWersow(), 2);
}

TEST(WindowsSave, relativePathReplacesTheFileInTheCurrentFolder)
{
    TempDir dir;
    write(dir.path() / "custom.szlg", OldContents);
    const fs::path before = fs::current_path();
    fs::current_path(dir.path());

    // A bare name has an empty parent_path(), so the save gets no folder from it.
    const auto blad = ZapiszBaze(loaded(NewContents), "custom.szlg");

    // The current folder belongs to the whole process, and Windows removes no folder that is a
    // current one, so it is put back before the checks.
    fs::current_path(before);
    EXPECT_EQ(blad, std::nullopt);
    EXPECT_EQ(read(dir.path() / "custom.szlg"), NewContents);
    EXPECT_EQ(namesIn(dir.path()), std::vector<fs::path>{"custom.szlg"});
}

}  // namespace
}  // namespace szlg
