#pragma once

#include "VerseTable.h"

namespace szlg {

// Derives the record's rhyme from the last word of its verse: from the vowel before the last
// vowel (or the word's start) to the last vowel, lower-cased A-Z, at most 10 characters.
// A "|" ends the word like a blank, so that no rhyme ever holds one.
void WyznaczRym(TWersBazy& rekord);

}  // namespace szlg
