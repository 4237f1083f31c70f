#pragma once

#include "VerseTable.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

class TForm1;

// The verse table as the user made it: each record as the data layer read it from the file,
// or as it stood on screen when it was last committed. It is built from what the window shows
// and what the file holds, never from the window's own table, so it can be held against both.
class CommittedTable {
public:
    // The record on screen as a commit must store it: the genre mask and the audience of the
    // boxes, the texts in Windows-1250 within the widths of the table's fields.
    static szlg::TWersBazy onScreen(const TForm1& form);

    // What a load of the file gives; nothing when the file cannot be loaded.
    static std::optional<CommittedTable> read(const std::filesystem::path& path);

    // The headers and verses of the window's table, to hold against.
    static CommittedTable heldBy(const szlg::TBazaWersow& baza);

    // The table of a new database: no header line, no verse.
    static CommittedTable empty() { return {}; }

    void commit(int pozycja, const szlg::TWersBazy& record);
    // Puts a verse at the position, 1 to size() + 1; those from there on move up.
    void insert(int pozycja, const szlg::TWersBazy& record);
    void remove(int pozycja);
    int size() const { return static_cast<int>(verses_.size()); }
    const szlg::TWersBazy& verse(int pozycja) const { return verses_.at(static_cast<std::size_t>(pozycja - 1)); }

    // Positions of the verses that no line reads back as, so that no save can write them.
    std::vector<int> unsaveable() const;
    // Those of them that the fields could have given: the fields took what cannot be saved.
    std::vector<int> unsaveableThoughTypeable() const;

    // The table that a load of its save gives. The one difference the format forces: an empty
    // rhyme is written as none, and a load derives the rhyme from the verse then.
    CommittedTable asReadBack() const;

    // Where the other table differs: headers, number of verses, or the first verse that
    // differs. Empty when it holds exactly this.
    std::string differenceFrom(const CommittedTable& other) const;

    bool operator==(const CommittedTable&) const = default;

private:
    static bool saveable(const szlg::TWersBazy& wers);
    static bool typeable(const szlg::TWersBazy& wers);

    std::vector<std::string> headers_;
    std::vector<szlg::TWersBazy> verses_;
};
