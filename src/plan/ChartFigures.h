#pragma once

#include "SaleCalculation.h"

#include <QLocale>
#include <QString>

#include <array>
#include <optional>
#include <vector>

// What the net proceeds chart draws, taken as it is from the worksheet's grid:
// one line per grid row, its points the row's proceeds at months 0 to 12.
inline constexpr int chartMonths = gridColumns - 1; // 13 points: months 0 to 12

struct ChartLine
{
    double price = 0; // grid column 0
    // Month i is grid column i + 1: column 1 is selling at once.
    std::array<double, chartMonths> proceeds{};
    // What one more month on the market takes off (grid column 1 less column 2).
    double monthlyCost = 0;
    // The first month whose proceeds are below zero; none when they never are.
    std::optional<int> firstMonthBelowZero;
};

using ChartLines = std::array<ChartLine, gridPriceRows>;

// The lines of `grid`; none when a cell is no number or infinite (the
// worksheet raises an error before it shows such a grid).
std::optional<ChartLines> chartLinesOf(const ProceedsGrid &grid);

// One line read out for a screen reader: "At $258,000: $13,770 at once,
// $2,129 less each month, below zero after 7 months".
QString describeLine(const ChartLine &line, const QLocale &locale);

// Where the proceeds axis has its labels: evenly spaced round amounts (1, 2,
// 2.5 or 5 times a power of ten apart) that take in every point and 0.
std::vector<double> proceedsTicks(const ChartLines &lines);
