#include "TableWindowTest.h"

using namespace Qt::StringLiterals;

namespace {

class LineFeedFileTest : public TableWindowTest {};

// Yes (Enter) reads the lines and marks the table changed, so that a save writes CR LF; No
// reads the file as before.
TEST_F(LineFeedFileTest, AFileWithLineFeedsOnlyIsOfferedReadAsItsLines)
{
    for (const MessageResult answer : {MessageResult::Yes, MessageResult::No}) {
        SCOPED_TRACE(answer == MessageResult::Yes ? "Yes" : "No");
        restart();
        dialogs->answerMessage(answer);
        const QString path = load("# naglowek\n16|ota|Ala ma kota\n17|sa|Ala ma psa\n");
        ASSERT_EQ(dialogs->messages().size(), 1u);
        EXPECT_EQ(dialogs->messages().at(0).text, LineFeedQuestion);
        EXPECT_EQ(dialogs->messages().at(0).buttons, MessageButtons::YesNoYesDefault);
        const bool split = answer == MessageResult::Yes;
        EXPECT_EQ(caption("Label2"), split ? u"Wersów: 2"_s : u"Wersów: 0"_s);
        EXPECT_EQ(document().Zmieniona, split);
        EXPECT_EQ(moveButtons(), split ? "--++" : "----");
        click("BitBtn2");
        EXPECT_EQ(readFile(path), split ? "# naglowek\r\n16|ota|Ala ma kota\r\n17|sa|Ala ma psa\r\n"
                                        : "# naglowek\n16|ota|Ala ma kota\n17|sa|Ala ma psa\n\r\n");
    }
    restart();
    load("16|a|jeden\n17|b|dwa\n18|c|trzy\n");  // one long verse, whose line ends hide two more
    EXPECT_EQ(dialogs->lastMessage().text,
              u"Linie tego pliku kończą się samym LF, więc widać w nim tylko 1 wers z 3. Wczytać go, dzieląc linie "
              u"także na LF? Zapis zapisze je z CR LF."_s);
    restart();
    load(verses(3));
    EXPECT_TRUE(dialogs->messages().empty()) << "CR LF files are read without a question";
}

}  // namespace
