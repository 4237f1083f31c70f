#pragma once

#include "VerseTable.h"

#include <string_view>

namespace szlg {

// The rhyme of a verse that comes without one: from the vowel before the last vowel of its
// last word (or the word's start) to that last vowel, lower-cased A-Z, at most 10 characters.
// A "|" ends the word like a blank, so that no rhyme ever holds one.
ShortString<DlugoscRymu> WyznaczRym(std::string_view wers);

}  // namespace szlg
