// What Windows reads of the programs beside this test, as they are shipped: the version
// information that Explorer's Details and Task Manager show, the manifest that Windows applies
// at start, and the editor's icon at every size Windows shows.
#include "Version.h"
#include "WindowsApi.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

std::filesystem::path besideThisTest(const wchar_t* name)
{
    std::wstring path(MAX_PATH, L'\0');
    // The call returns the number of characters written without the closing zero, so the resize
    // cuts the buffer down to the path itself.
    path.resize(GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size())));
    return std::filesystem::path(path).parent_path() / name;
}

std::wstring wide(const char* text)
{
    // The length -1 makes the conversion count the closing zero too: "1.0" needs 4 characters, and
    // pop_back leaves 3. An empty text needs 1 and ends up empty.
    std::wstring result(static_cast<std::size_t>(MultiByteToWideChar(CP_UTF8, 0, text, -1, nullptr, 0)), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text, -1, result.data(), static_cast<int>(result.size()));
    result.pop_back();
    return result;
}

// Owns the raw version block of one program. VerQueryValueW hands out pointers into that block, so
// text() returns a copy that can outlive it.
struct TVersionInformation {
    std::vector<char> block;

    std::wstring text(const wchar_t* name)
    {
        // Strings are looked up in the table with this one key. If the resource kept them under
        // another key, each text would come back empty and the comparisons in the test would fail.
        const std::wstring query = std::wstring(L"\\StringFileInfo\\000004B0\\") + name;
        wchar_t* value = nullptr;
        UINT length = 0;
        if (!VerQueryValueW(block.data(), query.c_str(), reinterpret_cast<void**>(&value), &length) || length == 0)
            return {};
        // The length includes the closing zero: "szlg" is reported as 5, and 4 characters are
        // copied. The check for 0 above keeps the subtraction from wrapping round.
        return std::wstring(value, length - 1);
    }
};

// An empty block is the one sign of failure, whether the program has no version information, is
// not there or cannot be read. Check for it before calling text().
TVersionInformation versionOf(const std::filesystem::path& program)
{
    DWORD handle = 0;
    const DWORD size = GetFileVersionInfoSizeW(program.c_str(), &handle);
    TVersionInformation information{std::vector<char>(size)};
    if (size == 0 || !GetFileVersionInfoW(program.c_str(), 0, size, information.block.data()))
        information.block.clear();
    return information;
}

// Resource NAME of TYPE in PROGRAM, loaded as data, not run.
std::string resourceOf(const std::filesystem::path& program, const wchar_t* type, const wchar_t* name)
{
    HMODULE module =
        LoadLibraryExW(program.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    if (module == nullptr)
        return {};
    std::string bytes;
    if (HRSRC found = FindResourceW(module, name, type)) {
        // The pointer leads into the loaded module, so the bytes must be copied before
        // FreeLibrary. A resource that is not found leaves the result empty, just as a module that
        // does not load does.
        const auto* data = static_cast<const char*>(LockResource(LoadResource(module, found)));
        bytes.assign(data, SizeofResource(module, found));
    }
    FreeLibrary(module);
    return bytes;
}

TEST(WindowsResources, bothProgramsNameThemselvesAndTheProjectsVersion)
{
    const struct {
        const wchar_t* file;
        const wchar_t* internalName;
    } programs[] = {{L"szlg-editor.exe", L"szlg-editor"}, {L"szlg.exe", L"szlg"}};
    for (const auto& program : programs) {
        const std::filesystem::path path = besideThisTest(program.file);
        SCOPED_TRACE(path.string());
        TVersionInformation version = versionOf(path);
        ASSERT_FALSE(version.block.empty()) << "no version information";
        EXPECT_EQ(version.text(L"ProductName"), L"Szlagierownik DataBase Editor");
        EXPECT_EQ(version.text(L"CompanyName"), L"Pracownia Rymotwórcza");
        EXPECT_EQ(version.text(L"FileVersion"), wide(ProgramVersion));
        EXPECT_EQ(version.text(L"ProductVersion"), wide(ProgramVersion));
        EXPECT_EQ(version.text(L"InternalName"), program.internalName);
        EXPECT_EQ(version.text(L"OriginalFilename"), program.file);
        EXPECT_NE(version.text(L"FileDescription"), L"");
        // Only the beginning is compared, so the years and the holder may change without touching
        // this test.
        EXPECT_EQ(version.text(L"LegalCopyright").rfind(L"Copyright (c) ", 0), 0u) << "LICENSE's copyright line";

        // Windows keeps a program's manifest as the resource of type 24, and an executable's own
        // has the number 1.
        const std::string manifest = resourceOf(path, MAKEINTRESOURCEW(24), MAKEINTRESOURCEW(1));
        for (const char* setting :
             {"<dpiAwareness xmlns=\"http://schemas.microsoft.com/SMI/2016/WindowsSettings\">PerMonitorV2<",
              "name=\"Microsoft.Windows.Common-Controls\" version=\"6.0.0.0\"",
              "<supportedOS Id=\"{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}\"/>"})
            EXPECT_NE(manifest.find(setting), std::string::npos) << "the manifest lacks " << setting;
    }
}

// The icon group that Explorer picks its size from: one entry for each size, 0 meaning 256.
TEST(WindowsResources, theEditorsIconComesInEverySizeWindowsShows)
{
    // Type 14 is an icon group: a directory of the images, not the images themselves.
    const std::string group = resourceOf(besideThisTest(L"szlg-editor.exe"), MAKEINTRESOURCEW(14), L"MAINICON");
    ASSERT_GE(group.size(), 6u) << "no icon MAINICON";
    const auto count = static_cast<std::size_t>(static_cast<unsigned char>(group[4]));
    // A header of 6 bytes is followed by 14 bytes for each image, so five images make 6 + 14 * 5 =
    // 76 bytes. This check also keeps the reads in the loop inside the group.
    ASSERT_EQ(group.size(), 6 + 14 * count);
    std::vector<int> sizes;
    for (std::size_t i = 0; i < count; ++i) {
        // The width is the first byte of an entry: at 6 for the first, at 20 for the second.
        // Without the unsigned cast a width of 128 or more could turn negative.
        const int width = static_cast<unsigned char>(group[6 + 14 * i]);
        sizes.push_back(width == 0 ? 256 : width);
    }
    EXPECT_EQ(sizes, (std::vector<int>{16, 24, 32, 48, 256}));
}

}  // namespace
