#pragma once

#include "Commands.h"
#include "DatabaseCheck.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace szlg {
class TSlownik;
}

namespace szlg::cli {

// What `check --spelling` adds: the Polish dictionary with the editor's word list and the one
// that --words names, asked about every verse.
class SpellingCheck {
public:
    // Nothing, once err says why, when the dictionary is missing or --words cannot be read. A
    // damaged editor's list is named on err and left out.
    static std::optional<SpellingCheck> prepare(const CommandLine& line, Streams& io);
    SpellingCheck(SpellingCheck&&) noexcept;
    SpellingCheck& operator=(SpellingCheck&&) noexcept;
    ~SpellingCheck();

    void check(std::string_view verse, std::size_t line, const std::function<void(const Finding&)>& found);

private:
    explicit SpellingCheck(std::unique_ptr<TSlownik> slownik);

    std::unique_ptr<TSlownik> slownik_;
    std::string word_;
    std::string message_;
};

}  // namespace szlg::cli
