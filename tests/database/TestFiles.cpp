/*
 * Decodes bytes with DekodujBaze; a refusal is recorded by ADD_FAILURE, since ASSERT cannot return
 * a value, and an empty table is returned.
 */
#include "TestFiles.h"

#include "Load.h"

#include <gtest/gtest.h>

namespace szlg::test {

TBazaWersow loaded(std::string_view bytes)
{
    auto wynik = DekodujBaze(std::string(bytes));
    if (auto* baza = std::get_if<TBazaWersow>(&wynik))
        return std::move(*baza);
    ADD_FAILURE() << "the file was refused";
    return {};
}

}  // namespace szlg::test
