/*
 * Loads tables of the smallest and largest sizes, with no header lines and with the most allowed,
 * and checks that the caption, the move buttons, the jump dialog and the saved file agree on the
 * number of verses. Each pair of sizes gets a fresh window.
 */
#include "TableWindowTest.h"

using namespace Qt::StringLiterals;

namespace {

class CountsTest : public TableWindowTest {};

// Every user of the counts, through the window, at both ends of the table and its headers.
TEST_F(CountsTest, TheCountsHoldForEveryUserAtTheLimits)
{
    for (const int count : {0, 1, szlg::MaksLiczbaWersow - 1, szlg::MaksLiczbaWersow}) {
        for (const int headers : {0, szlg::MaksLiczbaNaglowkow}) {
            SCOPED_TRACE(std::to_string(count) + " verses, " + std::to_string(headers) + " header lines");
            restart();
            std::string bytes;
            for (int h = 0; h < headers; ++h)
                bytes += "# naglowek\r\n";
            const QString path = load(bytes + verses(count));
            EXPECT_EQ(caption("Label2"), u"Wersów: %1"_s.arg(count));
            EXPECT_EQ(moveButtons(), count > 1 ? "--++" : "----");
            if (count > 1) {
                press(Qt::CTRL | Qt::Key_End);
                EXPECT_EQ(state().Pozycja, count);
                EXPECT_EQ(moveButtons(), "++--");
                // The jump is cancelled, as only the upper limit it offers is of interest.
                dialogs->answerJump(std::nullopt);
                press(Qt::CTRL | Qt::Key_G);
                EXPECT_EQ(dialogs->lastJumpOffered().last, count);
            }
            box("CheckBox5").click();
            click("BitBtn2");
            const std::string saved = readFile(path);
            EXPECT_EQ(std::count(saved.begin(), saved.end(), '\n'), count + headers);
            // After a load both counters stand one above the number of lines held: with no verses
            // the second reads 1.
            EXPECT_EQ(table().LiczbaNaglowkow(), headers + 1);
            EXPECT_EQ(table().LiczbaWersow(), count + 1);
        }
    }
}

}  // namespace
