#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace szlg {

// Verses told apart by ids, in groups of equal keys: joining, leaving and walking a group cost
// its own size, not the table's. Each group is a list through its verses' links.
class TGrupyRowne {
public:
    void rezerwuj(std::size_t wersy);

    // An empty key puts the verse into no group.
    void dolacz(int id, std::string klucz);
    void odlacz(int id);

    // The number of verses in id's group, id included; 0 when it is in none.
    int rozmiar(int id) const
    {
        const Grupa* g = ogniwa_[static_cast<std::size_t>(id)].grupa;
        return g ? g->rozmiar : 0;
    }
    // The key of id's group; empty when it is in none.
    std::string_view klucz(int id) const
    {
        const Grupa* g = ogniwa_[static_cast<std::size_t>(id)].grupa;
        return g ? g->klucz : std::string_view();
    }

    // Calls f with every verse of id's group but id itself.
    template <typename F>
    void dlaInnych(int id, F&& f) const
    {
        const Grupa* g = ogniwa_[static_cast<std::size_t>(id)].grupa;
        for (int inny = g ? g->pierwszy : -1; inny >= 0; inny = ogniwa_[static_cast<std::size_t>(inny)].nastepny)
            if (inny != id)
                f(inny);
    }
    // Calls f with the first verse of every group of at least `najmniej` verses.
    template <typename F>
    void dlaGrup(int najmniej, F&& f) const
    {
        for (const auto& [klucz, grupa] : grupy_)
            if (grupa.rozmiar >= najmniej)
                f(grupa.pierwszy);
    }
    // The verse after id in its group, or -1.
    int nastepny(int id) const { return ogniwa_[static_cast<std::size_t>(id)].nastepny; }

private:
    struct Grupa {
        int pierwszy = -1;
        int rozmiar = 0;
        std::string_view klucz;  // the map's own key, which stays where it is while the group lives
    };
    struct Ogniwo {
        Grupa* grupa = nullptr;
        int nastepny = -1;
        int poprzedni = -1;
    };

    std::unordered_map<std::string, Grupa> grupy_;
    std::vector<Ogniwo> ogniwa_;  // by id
};

}  // namespace szlg
