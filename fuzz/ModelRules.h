#pragma once

#include "Model.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The model's rules that both its file side and its import side follow.
namespace szlg::fuzz::model {

inline constexpr std::size_t MaxFileBytes = 16 * 1024 * 1024;
inline constexpr std::size_t MaxVerses = 4999;
inline constexpr std::size_t MaxHeaders = 50;
inline constexpr std::size_t MaxRhyme = 10;
inline constexpr std::size_t MaxVerse = 100;
inline constexpr std::size_t LongestVerseLine = 100;  // a longer line is a header line

// The lines of a file's bytes, as the reading rules cut them.
std::vector<std::string_view> linesOf(std::string_view bytes);

bool isHeaderLine(std::string_view line);

// The code number of a verse: its mask and audience together.
unsigned codeOf(unsigned mask, unsigned audience);

// The two characters that a save writes as a verse's code field, which a load reads back: the
// code number below 100; "-1" to "-9" for the masks they read as (255 down to 247) with both
// audiences; all five genres with the verse's audience for any other mask.
std::string writtenCodeField(unsigned mask, unsigned audience);

// The mask and audience that a code number from 0 to 255 reads as.
Verse decodedCode(unsigned code);

// The rhyme that a save writes in the line of a verse: its own, or none where the line would be
// too long with it; nothing when no line gives the verse back.
std::optional<std::string_view> rhymeWritten(const Verse& verse);

// UTF-8 text as the Windows-1250 bytes that a file holds; nothing when it is not well-formed
// UTF-8 or holds a character that Windows-1250 has not.
std::optional<std::string> windows1250Of(std::string_view utf8);

}  // namespace szlg::fuzz::model
