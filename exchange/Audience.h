#pragma once

#include <array>
#include <string_view>

namespace szlg::exchange {

// The audiences by their value in a verse (OdbiorcaOboje, OdbiorcaMezczyzna, OdbiorcaKobieta),
// as szlg names them.
inline constexpr std::array<std::string_view, 3> AudienceNames = {"both", "man", "woman"};

}  // namespace szlg::exchange
