#pragma once

#include <cstdint>
#include <string>

// What the window keeps around the open database: where the user stands in it and what the
// record on screen held before its commit.
struct TStanEdycji {
    int Pozycja = 1;                     // the record on screen, from 1
    std::uint8_t PoprzedniOdbiorca = 0;  // the record's audience and mask just before a commit
    std::uint8_t PoprzedniKod = 0;
    std::string Flagi;  // the genre boxes of the record on screen, as '0' and '1'
};
