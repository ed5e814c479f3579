#pragma once

#include "ChartFigures.h"

#include <QLocale>
#include <QSizeF>

class QChart;
class QPainter;
class QRectF;

// How the net proceeds chart looks where it is drawn.
enum class ChartLook {
    Screen,  // in the window: no title (the window has it), colours
    Picture, // saved as PNG, SVG or PDF: with the title, colours
    Paper,   // printed: with the title, black on white
};

// The size a picture or a page is laid out at before it is scaled into its
// rectangle, in pixels at 96 dots per inch.
inline constexpr QSizeF chartLayoutSize(900, 600);

// A new chart of `lines`: one line per sales price named by its price, the
// zero line drawn stronger, and a mark on each line at its first month below
// zero. The caller owns it.
QChart *makeChart(const ChartLines &lines, const QLocale &locale, ChartLook look);

// Lays out a chart of `lines` at chartLayoutSize and paints it into `target`,
// keeping its proportions.
void paintChart(QPainter &painter, const QRectF &target, const ChartLines &lines,
                const QLocale &locale, ChartLook look);

inline constexpr char chartTitle[] = "Net Proceeds by Month";
inline constexpr char monthsAxisTitle[] = "Months on the market";
inline constexpr char proceedsAxisTitle[] = "Net proceeds";
inline constexpr char belowZeroMarkName[] = "First month below zero";
