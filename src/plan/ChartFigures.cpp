/*
 * Turns the worksheet's proceeds grid into chart lines and derives what the chart and its spoken
 * description need. chartLinesOf copies each row and finds its first month below zero.
 * describeLine reads one line out in words. proceedsTicks picks round axis labels covering every
 * point and zero.
 */
#include "ChartFigures.h"

#include "MoneyText.h"

#include <algorithm>
#include <cmath>

std::optional<ChartLines> chartLinesOf(const ProceedsGrid &grid)
{
    ChartLines lines;
    for (int j = 0; j < gridPriceRows; ++j) {
        // The whole row is checked before any of it is copied, so a NaN or infinity anywhere
        // yields no lines at all.
        for (double cell : grid[j]) {
            if (!std::isfinite(cell))
                return std::nullopt;
        }
        ChartLine &line = lines[j];
        line.price = grid[j][0];
        for (int month = 0; month < chartMonths; ++month) {
            line.proceeds[month] = grid[j][month + 1];
            if (!line.firstMonthBelowZero && line.proceeds[month] < 0)
                line.firstMonthBelowZero = month;
        }
        // Finite cells can still give an infinite difference, such as 1e308 less -1e308, so the
        // result is checked again.
        line.monthlyCost = grid[j][1] - grid[j][2];
        if (!std::isfinite(line.monthlyCost))
            return std::nullopt;
    }
    return lines;
}

QString describeLine(const ChartLine &line, const QLocale &locale)
{
    QString text =
        QStringLiteral("At %1: %2 at once, ")
            .arg(WholeMoneyToText(line.price, locale), WholeMoneyToText(line.proceeds[0], locale));
    const QString zero = WholeMoneyToText(0, locale);
    const QString cost = WholeMoneyToText(std::fabs(line.monthlyCost), locale);
    // Compared as printed text, so a cost that prints the same as zero reads as about the same,
    // not as zero less.
    if (cost == zero)
        text += QStringLiteral("about the same each month");
    else if (line.monthlyCost > 0)
        text += QStringLiteral("%1 less each month").arg(cost);
    else
        text += QStringLiteral("%1 more each month").arg(cost);

    if (!line.firstMonthBelowZero)
        text += QStringLiteral(", never below zero");
    else if (*line.firstMonthBelowZero == 0)
        text += QStringLiteral(", below zero at once");
    else if (*line.firstMonthBelowZero == 1)
        text += QStringLiteral(", below zero after 1 month");
    else
        text += QStringLiteral(", below zero after %1 months")
                    .arg(locale.toString(*line.firstMonthBelowZero));
    return text;
}

std::vector<double> proceedsTicks(const ChartLines &lines)
{
    double low = 0;
    double high = 0;
    for (const ChartLine &line : lines) {
        for (double value : line.proceeds) {
            low = std::min(low, value);
            high = std::max(high, value);
        }
    }
    if (low == high)
        return {0, 1};

    // Halves first: the span itself may be too large for a double.
    constexpr double wantedSteps = 6;
    // For example, low -3000 and high 15000 give rough (7500 + 1500) / 3 = 3000 and power 1000.
    // The step is 5000, because 2500 is still below 3000. That gives first -1 and last 3, so the
    // ticks are -5000, 0, 5000, 10000 and 15000.
    const double rough = (high / 2 - low / 2) / (wantedSteps / 2);
    const double power = std::pow(10.0, std::floor(std::log10(rough)));
    double step = 10 * power;
    for (double factor : {1.0, 2.0, 2.5, 5.0}) {
        if (factor * power >= rough) {
            step = factor * power;
            break;
        }
    }
    const double first = std::floor(low / step);
    const double last = std::ceil(high / step);
    // Amounts too close to the ends of the doubles to find a round step:
    // the extremes themselves then mark the axis.
    if (!(step > 0) || !std::isfinite(first) || !std::isfinite(last) || last - first > 20)
        return {low, high};
    std::vector<double> ticks;
    for (double k = first; k <= last; ++k)
        ticks.push_back(k * step);
    const bool fits =
        std::all_of(ticks.begin(), ticks.end(), [](double t) { return std::isfinite(t); });
    if (!fits || ticks.size() < 2)
        return {low, high};
    return ticks;
}
