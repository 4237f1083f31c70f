/*
 * Generates the benchmark database in memory and hands out temporary folders named after the
 * process id, so that concurrent runs do not share one. Each folder is a function-local static:
 * the first call creates it, later calls return the same path. The Qt variables point into the
 * memory folder, which may itself lie inside the benchmark folder.
 */
#include "BenchFiles.h"

#include <filesystem>
#include <unistd.h>

namespace szlg::bench {

std::string fullDatabaseBytes()
{
    std::string bytes;
    for (int i = 0; i < 50; ++i)
        bytes += "# naglowek " + std::to_string(i) + ": baza wersow do generatora piosenek\r\n";
    // Windows-1250 bytes in octal, which unlike hexadecimal escapes end by themselves.
    const char* verses[] = {"16|ota|Ala ma kota i psa", "49|ocy|Ta\361czymy razem do bia\263ej nocy",
                            "70|\352\234l\271|Za\277\363\263\346 g\352\234l\271 ja\237\361",
                            "05|ie|Kieliszek wina w letnim ogrodzie"};
    // The four verses take turns and the counter is appended, so no two lines are equal: i = 5
    // takes verses[1] and ends in " 5".
    for (int i = 0; i < 4999; ++i)
        bytes += std::string(verses[i % 4]) + " " + std::to_string(i) + "\r\n";
    return bytes;
}

namespace {

// A folder made on first use and removed with everything in it when the program ends.
class Folder {
public:
    explicit Folder(const std::filesystem::path& path) : path_(path.string())
    {
        std::filesystem::create_directories(path_);
    }
    ~Folder() { std::filesystem::remove_all(path_); }
    // A copy's destructor would delete the folder while the original still hands out its path.
    Folder(const Folder&) = delete;
    Folder& operator=(const Folder&) = delete;

    const std::string& path() const { return path_; }

private:
    std::string path_;
};

std::string ownName()
{
    return "szlg-bench-" + std::to_string(::getpid());
}

}  // namespace

const std::string& benchFolder()
{
    static const Folder folder(std::filesystem::temp_directory_path() / ownName());
    return folder.path();
}

std::vector<std::string> privateQtVariables()
{
    const std::filesystem::path runtime = std::filesystem::path(memoryFolder()) / "runtime";
    std::filesystem::create_directories(runtime);
    std::filesystem::permissions(runtime, std::filesystem::perms::owner_all);  // as Qt requires of it
    return {"XDG_CONFIG_HOME=" + memoryFolder(), "XDG_RUNTIME_DIR=" + runtime.string()};
}

const std::string& memoryFolder()
{
    // In the fallback, benchFolder() is complete before this folder is, so at exit this one is
    // removed first and its parent after it.
    static const Folder folder(std::filesystem::is_directory("/dev/shm")
                                   ? std::filesystem::path("/dev/shm") / ownName()
                                   : std::filesystem::path(benchFolder()) / "memory");
    return folder.path();
}

}  // namespace szlg::bench
