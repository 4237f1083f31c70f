#pragma once

#include "Model.h"

#include <array>
#include <vector>

// The base at a glance as its rules state it, verse against verse, written apart from the
// program's incremental counts and sharing none of their code.
namespace szlg::fuzz::model {

struct Overview {
    std::vector<std::vector<int>> partners;         // by position - 1: the partners' positions, rising
    std::vector<std::vector<int>> duplicateGroups;  // each rising, the groups by their first position
    std::array<std::array<int, 3>, 5> coverage{};   // DiscoPolo first; audience both, man, woman
};

Overview overviewOf(const std::vector<Verse>& verses);

}  // namespace szlg::fuzz::model
