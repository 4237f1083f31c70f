/*
 * Turns one table of verse counts into a bar chart and into a sentence with the same numbers.
 * Counts come in through ustaw, which stores them, has opis build the text and asks for a repaint.
 * paintEvent works from the stored table alone, so a resize or a change of palette needs no new
 * data.
 */
#include "CoverageChart.h"

#include <QPainter>

#include <algorithm>

namespace {

// The audiences in the order of the bars, by their values: man, woman, both.
constexpr std::size_t AudienceOrder[] = {szlg::OdbiorcaMezczyzna, szlg::OdbiorcaKobieta, szlg::OdbiorcaOboje};
// Words and colours go by the bar's place, counts by the value in AudienceOrder, so the three
// arrays must keep one order.
const QString AudienceWords[] = {QStringLiteral("mężczyzna"), QStringLiteral("kobieta"), QStringLiteral("oboje")};
const QColor AudienceColours[] = {QColor(0x2b, 0x6c, 0xb0), QColor(0xc0, 0x39, 0x6b), QColor(0x4d, 0x9a, 0x3c)};

constexpr int LegendHeight = 30;  // the legend, and room for the count above a full bar
constexpr int LabelHeight = 14;

}  // namespace

TWykresPokrycia::TWykresPokrycia(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("WykresPokrycia"));
    setAccessibleName(QStringLiteral("Pokrycie"));
    setMinimumHeight(90);
    // Even before the first real counts there is a text, with zeros.
    ustaw({});
}

void TWykresPokrycia::ustaw(const szlg::TPokrycie& pokrycie)
{
    pokrycie_ = pokrycie;
    const QString text = opis();
    setAccessibleDescription(text);
    setToolTip(text);
    update();
}

QString TWykresPokrycia::opis() const
{
    QStringList genres;
    for (std::size_t g = 0; g < szlg::Gatunki.size(); ++g) {
        QStringList counts;
        for (std::size_t i = 0; i < std::size(AudienceOrder); ++i)
            counts << AudienceWords[i] + u' ' + QString::number(pokrycie_[g][AudienceOrder[i]]);
        genres << QString::fromUtf8(szlg::Gatunki[g].nazwa) + QStringLiteral(": ") + counts.join(QStringLiteral(", "));
    }
    return QStringLiteral("Wersy gatunku według odbiorcy. ") + genres.join(QStringLiteral("; "));
}

QSize TWykresPokrycia::sizeHint() const
{
    return {420, 110};
}

void TWykresPokrycia::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QRect area = rect().adjusted(4, LegendHeight, -4, -LabelHeight);
    // Starting at 1 keeps a table of zeros from dividing by zero below. One maximum serves all
    // genres, so their bars can be compared.
    int most = 1;
    for (const auto& genre : pokrycie_)
        most = std::max(most, *std::ranges::max_element(genre));

    const int groups = static_cast<int>(szlg::Gatunki.size());
    const int groupWidth = area.width() / groups;
    // Four pixels stay free at each side of a group: a group 82 wide gives bars 24 apart, each
    // drawn 23 wide.
    const int barWidth = std::max(2, (groupWidth - 8) / 3);
    for (int g = 0; g < groups; ++g) {
        const int left = area.left() + g * groupWidth;
        for (std::size_t i = 0; i < std::size(AudienceOrder); ++i) {
            const int count = pokrycie_[static_cast<std::size_t>(g)][AudienceOrder[i]];
            // Multiplied before dividing, as whole numbers: 5 of at most 20 in a height of 66
            // gives 16, where 5 / 20 first would give 0.
            const int height = count * area.height() / most;
            const QRect bar(left + 4 + static_cast<int>(i) * barWidth, area.bottom() - height, barWidth - 1, height);
            painter.fillRect(bar, AudienceColours[i]);
            painter.setPen(palette().color(QPalette::WindowText));
            painter.drawText(QRect(bar.left() - 4, bar.top() - 12, barWidth + 8, 12), Qt::AlignCenter,
                             QString::number(count));
        }
        painter.drawText(QRect(left, area.bottom() + 1, groupWidth, LabelHeight), Qt::AlignCenter,
                         QString::fromUtf8(szlg::Gatunki[static_cast<std::size_t>(g)].nazwa));
    }
    int x = area.left();
    for (std::size_t i = 0; i < std::size(AudienceOrder); ++i) {
        painter.fillRect(QRect(x, 3, 10, 10), AudienceColours[i]);
        painter.drawText(QPoint(x + 14, 12), AudienceWords[i]);
        // The word starts 14 past the square's left edge, so 24 leaves ten pixels before the next
        // square.
        x += 24 + painter.fontMetrics().horizontalAdvance(AudienceWords[i]);
    }
}
