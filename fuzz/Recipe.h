#pragma once

#include <string>
#include <string_view>

namespace szlg::fuzz {

// A database file made from a short recipe, so that a fuzzer reaches what mutating raw bytes
// never would: thousands of lines, lines around the 100 characters that part verses from header
// lines, and files around the 16 MiB that a load accepts. The recipe is read byte by byte as
// steps, a missing byte reading as 0; the first byte of a step chooses it:
//   0 A D        repeat the verse line until the file has A + D - 2 verse lines, where A is one of
//                the counts around the limits (0, 1, 50, 51, 4999, 5000) and D is 0 to 4
//   1 A D        the same with the header line
//   2 L C R E    the verse line from now on: length L (90 to 109 below 128, else 0 to 127), code
//                field C, rhyme of R characters, line end E
//   3 L H        the header line from now on: length L, starting with "#" or not (H)
//   4 N bytes    N bytes just as they are
//   5 D F        fill the file up to 16 MiB + D - 3 bytes with blanks, one header line, or a
//                0x1A and the bytes after it (F)
// Lines are counted as the recipe means them: raw bytes or an LF line end may join them.
std::string fileFromRecipe(std::string_view recipe);

}  // namespace szlg::fuzz
