#pragma once

#include <cstdint>
#include <string>

// The genre boxes' states as five '0'/'1' characters, in box order (weight 16 first). Each
// weight is taken whenever what is left reaches it, so a mask of 31 or more gives "11111".
void KodNaFlagi(std::uint8_t kod, std::string& flagi);
