#include "BenchFiles.h"

#include <filesystem>
#include <unistd.h>

namespace szlg::bench {

std::string fullDatabaseBytes()
{
    std::string bytes;
    for (int i = 0; i < 50; ++i)
        bytes += "# naglowek " + std::to_string(i) + ": baza wersow do generatora piosenek\r\n";
    const char* verses[] = {"16|ota|Ala ma kota i psa", "49|ocy|Ta\xF1" "czymy razem do bia\xB3" "ej nocy",
                            "70|\xEA\x9C" "l\xB9|Za\xBF\xF3\xB3\xE6 g\xEA\x9Cl\xB9 ja\x9F\xF1",
                            "05|ie|Kieliszek wina w letnim ogrodzie"};
    for (int i = 0; i < 4999; ++i)
        bytes += std::string(verses[i % 4]) + " " + std::to_string(i) + "\r\n";
    return bytes;
}

const std::string& benchFolder()
{
    static const struct Folder {
        std::string path;
        Folder()
        {
            path = (std::filesystem::temp_directory_path() / ("szlg-bench-" + std::to_string(::getpid())))
                       .string();
            std::filesystem::create_directories(path);
        }
        ~Folder() { std::filesystem::remove_all(path); }
    } folder;
    return folder.path;
}

}  // namespace szlg::bench
