/*
 * Checks the conversion between Windows-1250 bytes and Unicode in both directions, first for all
 * 256 bytes by rule and then for chosen characters by value. A one-to-one mapping is what lets
 * text go to Unicode and come back as the same bytes.
 */
#include "Cp1250.h"

#include <gtest/gtest.h>

#include <set>

namespace szlg {
namespace {

TEST(Cp1250, everyByteMapsToItsOwnCharacterAndBack)
{
    std::set<char32_t> seen;
    // An int, because an unsigned char would wrap to 0 before reaching 256.
    for (int b = 0; b < 256; ++b) {
        const char32_t c = cp1250ToUnicode(static_cast<unsigned char>(b));
        EXPECT_TRUE(seen.insert(c).second) << "byte " << b << " shares its character";
        EXPECT_EQ(unicodeToCp1250(c), std::optional<unsigned char>(static_cast<unsigned char>(b)));
    }
}

TEST(Cp1250, polishLettersAndUndefinedBytes)
{
    EXPECT_EQ(cp1250ToUnicode(0xB9), U'\u0105');  // ą
    EXPECT_EQ(cp1250ToUnicode(0xA5), U'\u0104');  // Ą
    EXPECT_EQ(cp1250ToUnicode(0x8C), U'\u015A');  // Ś
    EXPECT_EQ(cp1250ToUnicode(0x9F), U'\u017A');  // ź
    EXPECT_EQ(cp1250ToUnicode(0x80), U'\u20AC');  // €
    // A byte without a character maps to the code point of its own value, which keeps the mapping
    // reversible.
    for (unsigned char undefined : {0x81, 0x83, 0x88, 0x90, 0x98})
        EXPECT_EQ(cp1250ToUnicode(undefined), char32_t{undefined});
}

TEST(Cp1250, charactersOutsideTheCodePageCannotBeStored)
{
    // U+0082 is refused although U+0081 can be stored: byte 0x82 has a character of its own.
    for (char32_t c : {U'\u00E0' /* à */, U'\u0416' /* Ж */, U'\u4E2D', U'\U0001F600', U'\u0082'})
        EXPECT_FALSE(isStorableInCp1250(c)) << static_cast<unsigned>(c);
    EXPECT_TRUE(isStorableInCp1250(U'\u0142'));  // ł
}

TEST(Cp1250, convertsToUtf8)
{
    EXPECT_EQ(cp1250ToUtf8("Za\xBF\xF3\xB3\xE6 g\xEA\x9C"
                           "l\xB9 ja\x9F\xF1"),
              "Za\u017C\u00F3\u0142\u0107 g\u0119\u015Bl\u0105 ja\u017A\u0144");
}

}  // namespace
}  // namespace szlg
