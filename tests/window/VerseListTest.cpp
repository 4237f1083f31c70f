#include "EditorFixture.h"

#include "CoverageChart.h"
#include "TestDictionary.h"

#include <QHeaderView>
#include <QLabel>
#include <QSettings>
#include <QTableView>
#include <QTest>

#include <vector>

namespace {

// The list's geometry goes to settings of the test's own folder, not the user's.
class VerseListTest : public EditorFixture {
protected:
    VerseListTest() { QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, folder.path()); }

    QWidget& list() const
    {
        auto* found = form->findChild<QWidget*>(QStringLiteral("ListaWersow"));
        if (!found)
            throw std::logic_error("no list of verses");
        return *found;
    }
    template <typename Widget>
    Widget& inList(const char* name) const
    {
        auto* found = list().findChild<Widget*>(QLatin1String(name));
        if (!found)
            throw std::logic_error(std::string("no such control in the list: ") + name);
        return *found;
    }
    QLineEdit& filter() const { return inList<QLineEdit>("FiltrEdit"); }
    QTableView& view() const { return inList<QTableView>("TabelaWersow"); }
    QString count() const { return inList<QLabel>("LicznikLabel").text(); }

    void openList() { press(Qt::CTRL | Qt::Key_L); }
    // The verse numbers of the rows, top to bottom.
    std::vector<int> listed() const
    {
        std::vector<int> numbers;
        const QAbstractItemModel& model = *view().model();
        for (int row = 0; row < model.rowCount(); ++row)
            numbers.push_back(model.index(row, 0).data().toInt());
        return numbers;
    }
    void filterBy(const QString& text)
    {
        filter().clear();
        type(filter(), text);
    }
};

// Four verses rhyming "ota" in three spellings: 1 and 2 DiscoPolo for both, 3 a man's and 4 a
// woman's BoysBand verse, which cannot pair; 5 repeats 1 and rhymes with nothing.
const std::string PartnerBase = "16|ota|Ala ma kota\r\n"
                                "16|OTA|Ola ma kota\r\n"
                                "41|Ota|Ela ma kota\r\n"
                                "75|ota|Iza ma kota\r\n"
                                "16|psa|ala  MA kota\r\n";

TEST_F(VerseListTest, CtrlLListsEveryVerseWithTheFocusInItsFilter)
{
    load(verses(40));
    openList();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&list()));
    EXPECT_EQ(list().focusWidget(), &filter());
    EXPECT_EQ(count(), "pokazano 40 z 40");
    EXPECT_EQ(view().model()->index(2, 8).data().toString(), "wers 3");
    EXPECT_EQ(view().model()->index(2, 7).data().toString(), "r3");
}

TEST_F(VerseListTest, EnterInTheFilterShowsTheFirstVerseListedAfterCommittingTheRecordOnScreen)
{
    load(verses(40));
    for (int i = 1; i < 5; ++i)
        click("ForwardButton");
    retype("Edit1", "zmieniony wers");
    openList();
    filterBy("WERS 3");  // whatever the case: wers 3, wers 30 to 39
    EXPECT_EQ(count(), "pokazano 11 z 40");
    QTest::keyClick(&filter(), Qt::Key_Return);
    EXPECT_EQ(state().Pozycja, 3);
    EXPECT_EQ(edit("Edit1").text(), "wers 3");
    EXPECT_EQ(table().Baza[5].Wers, "zmieniony wers");
    filterBy("zmienIONY");
    EXPECT_EQ(listed(), std::vector<int>{5});
}

TEST_F(VerseListTest, EnterOrADoubleClickOnARowShowsItsVerse)
{
    load(verses(40));
    openList();
    filterBy("wers 2");
    view().setCurrentIndex(view().model()->index(2, 0));  // wers 2, 20, 21, ...
    QTest::keyClick(&view(), Qt::Key_Return);
    EXPECT_EQ(state().Pozycja, 21);
    emit view().doubleClicked(view().model()->index(4, 8));  // wers 23
    EXPECT_EQ(state().Pozycja, 23);
}

TEST_F(VerseListTest, FollowsAnInsertADeleteACommitAndTheirUndoKeepingItsSort)
{
    load(verses(5));
    openList();
    view().sortByColumn(8, Qt::DescendingOrder);
    EXPECT_EQ(listed(), (std::vector<int>{5, 4, 3, 2, 1}));

    form->activateWindow();
    press(Qt::CTRL | Qt::Key_Plus);  // an empty verse after verse 1
    EXPECT_EQ(count(), "pokazano 6 z 6");
    EXPECT_EQ(listed(), (std::vector<int>{6, 5, 4, 3, 1, 2}));

    type(edit("Edit1"), "zzz");
    click("ForwardButton");  // the commit puts it first
    EXPECT_EQ(listed(), (std::vector<int>{2, 6, 5, 4, 3, 1}));

    dialogs->answerMessage(MessageResult::Yes);
    press(Qt::CTRL | Qt::Key_Minus);  // verse 3, "wers 2"
    EXPECT_EQ(count(), "pokazano 5 z 5");
    EXPECT_EQ(listed(), (std::vector<int>{2, 5, 4, 3, 1}));

    press(Qt::CTRL | Qt::Key_Z);  // the delete taken back, then the commit
    EXPECT_EQ(listed(), (std::vector<int>{2, 6, 5, 4, 3, 1}));
    press(Qt::CTRL | Qt::Key_Z);
    EXPECT_EQ(listed(), (std::vector<int>{6, 5, 4, 3, 1, 2}));
    press(Qt::CTRL | Qt::Key_Y);
    EXPECT_EQ(listed(), (std::vector<int>{2, 6, 5, 4, 3, 1}));

    dialogs->answerMessage(MessageResult::No);  // not saved
    open(writeFile("inna.szlg", verses(2)));
    EXPECT_EQ(count(), "pokazano 2 z 2");
    EXPECT_EQ(listed(), (std::vector<int>{2, 1}));
}

TEST_F(VerseListTest, SortsByEachColumn)
{
    // Polish order: "ą" after "a", "ł" after "l", "Ż" at the end whatever its case.
    load("16|\271|\263za\r\n"   // 1: rhyme ą, verse łza
         "41|a|Lato\r\n"        // 2: man, BoysBand
         "69|\257|\257aba\r\n"  // 3: woman, Country&Western
         "31|l|\271\277\r\n");  // 4: every genre
    openList();
    struct Case {
        int column;
        Qt::SortOrder order;
        std::vector<int> expected;
    };
    const Case cases[] = {
        {0, Qt::DescendingOrder, {4, 3, 2, 1}},
        {1, Qt::DescendingOrder, {1, 4, 2, 3}},  // DiscoPolo first, ties by number
        {2, Qt::AscendingOrder, {1, 3, 2, 4}},   // BoysBand last
        {4, Qt::DescendingOrder, {3, 4, 1, 2}},  // Country&Western
        {6, Qt::AscendingOrder, {1, 4, 2, 3}},   // audience: both, man, woman
        {7, Qt::AscendingOrder, {2, 1, 4, 3}},   // a, ą, l, Ż
        {8, Qt::AscendingOrder, {4, 2, 1, 3}},   // ąż, Lato, łza, Żaba
        {9, Qt::AscendingOrder, {1, 2, 3, 4}},   // no partners: by number
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.column);
        view().sortByColumn(c.column, c.order);
        EXPECT_EQ(listed(), c.expected);
    }
}

TEST_F(VerseListTest, FiltersByGenreAudienceOrphansAndDuplicates)
{
    load(PartnerBase);
    openList();
    EXPECT_EQ(view().model()->index(0, 9).data().toInt(), 1);
    inList<QCheckBox>("SierotyBox").setChecked(true);
    EXPECT_EQ(listed(), (std::vector<int>{3, 4, 5}));
    EXPECT_EQ(count(), "pokazano 3 z 5");
    inList<QCheckBox>("SierotyBox").setChecked(false);
    inList<QCheckBox>("PowtorzeniaBox").setChecked(true);
    EXPECT_EQ(listed(), (std::vector<int>{1, 5}));
    inList<QCheckBox>("PowtorzeniaBox").setChecked(false);
    inList<QCheckBox>("FiltrGatunku2").setChecked(true);  // BoysBand
    EXPECT_EQ(listed(), (std::vector<int>{3, 4}));
    inList<QCheckBox>("FiltrOdbiorcy2").setChecked(true);  // a woman's
    EXPECT_EQ(listed(), (std::vector<int>{4}));
    inList<QCheckBox>("FiltrOdbiorcy1").setChecked(true);  // or a man's
    EXPECT_EQ(listed(), (std::vector<int>{3, 4}));
    filterBy(QStringLiteral("ф"));  // no verse can hold it
    EXPECT_EQ(count(), "pokazano 0 z 5");
}

TEST_F(VerseListTest, ShowsThePartnersAndTheDuplicatesOfTheVerseChosen)
{
    load(PartnerBase);
    openList();
    view().setCurrentIndex(view().model()->index(0, 9));
    EXPECT_EQ(inList<QLabel>("SzczegolyLabel").text(), "Partnerzy rymu wersu 1: 2. Ten sam wers: 1, 5.");
    view().setCurrentIndex(view().model()->index(3, 9));
    EXPECT_EQ(inList<QLabel>("SzczegolyLabel").text(), "Wers 4 nie ma partnera rymu.");
}

// Verse 2 has a typo and 3 a word the small dictionary lacks; 4's unknown word is its rhyme,
// which is not checked.
const std::string SpellingBase = "16|a|Kocham ci\xEA\r\n"
                                 "16|b|Kochm ci\xEA\r\n"
                                 "16|c|\xBF\xF3\xB3w i Zulw\r\n"
                                 "16|Kochm|rock\r\n";

// The box waits for the dictionary, then follows it and the table.
TEST_F(VerseListTest, UnknownWordsListsTheVersesWithAWordTheDictionaryDoesNotKnow)
{
    const QString words = folder.filePath(QStringLiteral("slowa.txt"));
    useTestDictionary(folder.filePath(QStringLiteral("pusty")).toStdU16String(), words);
    load(SpellingBase);
    openList();
    QCheckBox& unknown = inList<QCheckBox>("NieznaneBox");
    EXPECT_FALSE(unknown.isEnabled());
    EXPECT_EQ(unknown.toolTip(), "Brak słownika (pakiet hunspell-pl): pisownia nie jest sprawdzana");

    useTestDictionary(SZLG_TEST_DICTIONARY_DIR, words);
    EXPECT_TRUE(unknown.isEnabled());
    unknown.setChecked(true);
    EXPECT_EQ(listed(), (std::vector<int>{2, 3}));
    TSlownikProgramu::programu().pomin("Zulw");
    EXPECT_EQ(listed(), (std::vector<int>{2}));
    click("ForwardButton");
    retype("Edit1", QStringLiteral("Kocham cię"));
    click("ForwardButton");
    EXPECT_EQ(count(), "pokazano 0 z 4");
    unknown.setChecked(false);
    EXPECT_EQ(count(), "pokazano 4 z 4");
}

TEST_F(VerseListTest, TheCoverageChartReadsItsCountsAsText)
{
    load(PartnerBase);
    openList();
    const QString counts = inList<TWykresPokrycia>("WykresPokrycia").accessibleDescription();
    EXPECT_TRUE(counts.contains("DiscoPolo: mężczyzna 0, kobieta 0, oboje 3")) << counts.toStdString();
    EXPECT_TRUE(counts.contains("BoysBand: mężczyzna 1, kobieta 1, oboje 0")) << counts.toStdString();
}

TEST_F(VerseListTest, EscapeClosesItAndItRemembersItsSizeAndPlace)
{
    load(verses(3));
    openList();
    list().setGeometry(120, 90, 500, 400);
    const QRect placed = list().geometry();
    QTest::keyClick(&filter(), Qt::Key_Escape);
    EXPECT_FALSE(list().isVisible());
    restart();
    openList();
    EXPECT_EQ(list().geometry(), placed);
}

}  // namespace
