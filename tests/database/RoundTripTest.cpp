/*
 * Checks that a table survives being written and read again. Bytes go through loaded() to a table,
 * through ZapisBazy back to bytes, and through loaded() once more; the last test goes by way of a
 * file with ZapiszBaze and CzytajBaze.
 */
#include "Load.h"
#include "Save.h"

#include "TestFiles.h"

#include <gtest/gtest.h>

namespace szlg {
namespace {

using test::loaded;

void expectSameTable(const TBazaWersow& a, const TBazaWersow& b)
{
    ASSERT_EQ(a.LiczbaWersow(), b.LiczbaWersow());
    EXPECT_EQ(a.Naglowki, b.Naglowki);
    // Runs over all the slots and not just the verses, so the empty slot and the placeholders must
    // match too.
    for (int slot = 1; slot <= LiczbaSlotow; ++slot)
        ASSERT_EQ(a.Baza[slot], b.Baza[slot]) << "slot " << slot;
}

class RoundTrip : public testing::TestWithParam<std::string> {};

// The written bytes are not compared with the input, which may be spelled differently. They must
// only be stable: writing the second table gives the same bytes again.
TEST_P(RoundTrip, editorWrittenFileReadsBackToTheSameTable)
{
    const TBazaWersow first = loaded(GetParam());
    const std::string written = ZapisBazy(first).bajty;
    const TBazaWersow second = loaded(written);
    expectSameTable(first, second);
    EXPECT_EQ(ZapisBazy(second).bajty, written);
}

// The codes 31 and 32, 65 and 66, and 00 and 99 are there as neighbours and ends of the code
// range.
INSTANTIATE_TEST_SUITE_P(
    Files, RoundTrip,
    testing::Values("16|ota|Ala ma kota\r\n49|ota|Ala ma kota\r\n70|ota|Ala ma kota\r\n05|x|y\r\n",
                    "# komentarz\r\n00|a|b\r\n31|a|b\r\n32|a|b\r\n65|a|b\r\n66|a|b\r\n99|a|b\r\n",
                    "16|ab|cd|ef\r\n16|r|ver|se|with|bars\r\n",
                    "# " + std::string(200, 'c') + "\r\n" + std::string(150, 'h') + "\r\n16|a|b\r\n",
                    "16|ota|Ala ma kota\n17|ota|kot\n",  // a lone LF stays inside the verse
                    "Za\xBF\xF3\xB3\xE6 g\xEA\x9Cl\xB9 ja\x9F\xF1\r\n16|\xB9\xEA|\x81\x83\x88\x90\x98\r\n",
                    "16|r|  trailing blanks  \r\n16|r|tab\there\r\n16|r|lf\ninside\r\n"));

TEST(RoundTrip, savedFileOnDiskLoadsBackTheSame)
{
    test::TempDir dir;
    const std::string path = dir.file("custom.szlg");
    const TBazaWersow first = loaded("# k\r\n16|ota|Ala ma kota\r\nKochaj mnie\r\n");
    ASSERT_EQ(ZapiszBaze(first, path), std::nullopt);
    auto wynik = CzytajBaze(path);
    ASSERT_TRUE(std::holds_alternative<WczytanaBaza>(wynik));
    expectSameTable(first, std::get<WczytanaBaza>(wynik).baza);
}

}  // namespace
}  // namespace szlg
