/*
 * Checks what the loader does when a path is no regular file, when the file changes under its
 * hands, and when a read is interrupted. CzytajBaze takes an optional RawRead in place of the
 * plain read, and the later tests use it to change the file or to fail at a chosen moment. Loads
 * that could wait without end run in a child process under an alarm.
 */
#include "ChildProcess.h"
#include "Load.h"
#include "TestFiles.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace szlg {
namespace {

using test::TempDir;
using Reason = FileError::Reason;

std::string bindSocket(const std::string& path)
{
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // Copies one byte less than the field holds. The address starts zeroed, so the path stays
    // terminated by a zero.
    path.copy(address.sun_path, sizeof address.sun_path - 1);
    EXPECT_EQ(::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    ::close(fd);  // the socket's file stays
    return path;
}

// A plain function pointer holds make, so its lambdas can capture nothing and get the folder as an
// argument.
struct SpecialCase {
    const char* name;
    std::string (*make)(const TempDir&);
    Reason reason;
};

TEST(SafeLoad, whatIsNotARegularFileIsRefusedAtOnce)
{
    // Opening the FIFO in the ordinary way would wait for a writer, and reading /dev/zero would
    // never come to an end. Both must be told from a file by their type, before any reading.
    const SpecialCase cases[] = {
        {"FIFO without a writer",
         [](const TempDir& dir) {
             EXPECT_EQ(::mkfifo(dir.file("x.szlg").c_str(), 0644), 0);
             return dir.file("x.szlg");
         },
         Reason::NotRegularFile},
        {"endless device", [](const TempDir&) { return std::string("/dev/zero"); }, Reason::NotRegularFile},
        {"socket", [](const TempDir& dir) { return bindSocket(dir.file("s.szlg")); }, Reason::NotRegularFile},
        {"folder",
         [](const TempDir& dir) {
             std::filesystem::create_directory(dir.file("d.szlg"));
             return dir.file("d.szlg");
         },
         Reason::IsDirectory},
    };
    for (const SpecialCase& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const std::string path = c.make(dir);
        const int status = test::inChild([&] {
            ::alarm(1);  // a load that waits ends the child by SIGALRM
            auto wynik = CzytajBaze(path);
            const auto* blad = std::get_if<BladWczytania>(&wynik);
            // Anything but a Plik error with the expected reason ends the child with 1, a
            // successful load included.
            return blad && blad->rodzaj == BladWczytania::Rodzaj::Plik && blad->plik.reason == c.reason ? 0 : 1;
        });
        EXPECT_EQ(status, 0) << (status == 128 + SIGALRM ? "still waiting after a second"
                                                         : "not refused with its reason");
    }
}

// A slow reader that lets another program change the file once, after the first piece.
RawRead changingAfterFirstPiece(std::function<void()> change)
{
    // The flag lives in the lambda itself, hence mutable: each reader made here changes its file
    // once.
    return [change = std::move(change), changed = false](int fd, char* data, std::size_t size) mutable -> long {
        // Pieces of 4096 bytes at most make sure that much of the file is still unread when the
        // change comes.
        const long n = ::read(fd, data, std::min<std::size_t>(size, 4096));
        if (!changed) {
            changed = true;
            change();
        }
        return n;
    };
}

struct ChangeCase {
    const char* name;
    void (*change)(const std::string& path, std::size_t size);
};

TEST(SafeLoad, aFileChangedWhileItIsReadIsRefused)
{
    // Each change shows differently. The truncated file ends early and the grown one is longer,
    // but the one rewritten in place keeps its length: size / 2 bytes are written from size / 2
    // on, so only its times give it away.
    const ChangeCase cases[] = {
        {"truncated",
         [](const std::string& path, std::size_t size) { ASSERT_EQ(::truncate(path.c_str(), size / 2), 0); }},
        {"rewritten in place",
         [](const std::string& path, std::size_t size) {
             const int fd = ::open(path.c_str(), O_WRONLY);
             const std::string other(size / 2, '#');
             ASSERT_EQ(::pwrite(fd, other.data(), other.size(), static_cast<off_t>(size / 2)),
                       static_cast<ssize_t>(other.size()));
             ::close(fd);
         }},
        {"grown",
         [](const std::string& path, std::size_t) {
             const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND);
             ASSERT_EQ(::write(fd, "16|a|b\r\n", 8), 8);
             ::close(fd);
         }},
    };
    // 4999 verses are as many as the limits test loads, so the file would be accepted if it were
    // left alone. It is over 100,000 bytes long, many pieces of 4096.
    const std::string bytes = [] {
        std::string lines;
        for (int i = 0; i < 4999; ++i)
            lines += "16|ota|Ala ma kota " + std::to_string(i) + "\r\n";
        return lines;
    }();
    for (const ChangeCase& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const std::string path = dir.file("custom.szlg");
        test::writeBytes(path, bytes);
        // Written a while ago, so that any change shows in its times.
        const timespec longAgo[2] = {{1'000'000'000, 0}, {1'000'000'000, 0}};
        ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), longAgo, 0), 0);

        // The change runs inside this call, between the first piece and the next one.
        auto wynik = CzytajBaze(path, changingAfterFirstPiece([&] { c.change(path, bytes.size()); }));

        const auto* blad = std::get_if<BladWczytania>(&wynik);
        ASSERT_NE(blad, nullptr);
        EXPECT_EQ(blad->plik.step, FileError::Step::Read);
        EXPECT_EQ(blad->plik.reason, Reason::ChangedWhileRead);
    }
}

TEST(SafeLoad, anInterruptedReadIsRetried)
{
    TempDir dir;
    const std::string path = dir.file("custom.szlg");
    test::writeBytes(path, "16|a|b\r\n17|c|d\r\n");
    int calls = 0;
    // Odd calls fail with EINTR and even ones give at most three bytes. The 16 bytes of the file
    // thus take six short reads, each after an interruption, and the loader must both retry and
    // join the pieces.
    const RawRead interruptedEveryOtherCall = [&calls](int fd, char* data, std::size_t) -> long {
        if (++calls % 2 == 1) {
            errno = EINTR;
            return -1;
        }
        return ::read(fd, data, 3);
    };
    auto wynik = CzytajBaze(path, interruptedEveryOtherCall);
    ASSERT_TRUE(std::holds_alternative<WczytanaBaza>(wynik));
    EXPECT_EQ(std::get<WczytanaBaza>(wynik).baza.Baza.liczbaWersow(), 2);
}

}  // namespace
}  // namespace szlg
