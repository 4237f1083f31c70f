#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace szlg {

// A text field of at most N bytes. Storing a longer value keeps its first N bytes, silently:
// the verse table's fields have fixed widths and the file format relies on them.
template <std::size_t N>
class ShortString {
    static_assert(N < 256, "the length is kept in one byte");

public:
    static constexpr std::size_t capacity = N;

    ShortString() = default;
    // Implicit on purpose: a field takes any text, as its fixed width allows.
    ShortString(std::string_view text) { assign(text); }    // NOLINT
    ShortString(const char* text) { assign(text); }         // NOLINT
    ShortString(const std::string& text) { assign(text); }  // NOLINT

    void assign(std::string_view text)
    {
        length_ = static_cast<std::uint8_t>(std::min(text.size(), N));
        std::copy_n(text.data(), length_, bytes_.data());
    }

    // Puts one byte in front and keeps the first N bytes of the result.
    void prepend(char c)
    {
        const std::size_t kept = std::min<std::size_t>(length_, N - 1);
        std::copy_backward(bytes_.data(), bytes_.data() + kept, bytes_.data() + kept + 1);
        bytes_[0] = c;
        length_ = static_cast<std::uint8_t>(kept + 1);
    }

    void clear() { length_ = 0; }

    std::string_view view() const { return {bytes_.data(), length_}; }
    std::string str() const { return std::string(view()); }
    std::size_t size() const { return length_; }
    bool empty() const { return length_ == 0; }
    char* data() { return bytes_.data(); }

    operator std::string_view() const { return view(); }  // NOLINT: reads like a string

    friend bool operator==(const ShortString& a, const ShortString& b) { return a.view() == b.view(); }
    friend bool operator==(const ShortString& a, std::string_view b) { return a.view() == b; }

private:
    std::uint8_t length_ = 0;
    std::array<char, N> bytes_;  // only the first length_ bytes are meaningful
};

}  // namespace szlg
