/*
 * Checks which font family editorFamily picks when it is told, by two predicates, which families
 * are installed and which of them are outline fonts. Each case answers both from plain lists, so
 * the outcome does not depend on the fonts of the machine that runs the test.
 */
#include "EditorFont.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace {

struct FontCase {
    const char* name;
    QStringList installed;
    QStringList outline;
    // Empty when no wanted family is installed, even if another one is, as DejaVu Sans in the last
    // case.
    QString chosen;
};

class EditorFamily : public testing::TestWithParam<FontCase> {};

TEST_P(EditorFamily, prefersTheDesignItsLayoutIsMeasuredInAsAnOutlineFont)
{
    const FontCase& c = GetParam();
    const QString chosen = editorFamily([&](const QString& f) { return c.installed.contains(f); },
                                        [&](const QString& f) { return c.outline.contains(f); });
    EXPECT_EQ(chosen, c.chosen);
}

// The same MS Sans Serif loses in the first case, where it is no outline font and Microsoft Sans
// Serif is, and wins with the Wine fonts, where Microsoft Sans Serif is missing. The names become
// part of the test names, so they must be unique.
INSTANTIATE_TEST_SUITE_P(Systems, EditorFamily,
                         testing::Values(FontCase{"WindowsWithItsBitmapFont",
                                                  {"MS Sans Serif", "Microsoft Sans Serif", "Arial"},
                                                  {"Microsoft Sans Serif", "Arial"},
                                                  "Microsoft Sans Serif"},
                                         FontCase{"OutlineMsSansSerif",
                                                  {"MS Sans Serif", "Microsoft Sans Serif"},
                                                  {"MS Sans Serif", "Microsoft Sans Serif"},
                                                  "MS Sans Serif"},
                                         FontCase{"LinuxWithWineFonts",
                                                  {"MS Sans Serif", "Liberation Sans", "DejaVu Sans"},
                                                  {"Liberation Sans", "DejaVu Sans"},
                                                  "MS Sans Serif"},
                                         FontCase{"LinuxWithLiberation",
                                                  {"Liberation Sans", "DejaVu Sans"},
                                                  {"Liberation Sans", "DejaVu Sans"},
                                                  "Liberation Sans"},
                                         FontCase{"NoneOfThem", {"DejaVu Sans"}, {"DejaVu Sans"}, ""}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
