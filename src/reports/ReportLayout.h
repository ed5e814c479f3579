#pragma once

#include "PreparedPage.h"

#include <QFont>
#include <QTextOption>

class ReportTemplate;

// Turns templates into prepared pages. Layout is done in layout units with
// the font's own outline metrics, independent of any screen or printer.
namespace report {

// Inset of a text box's text area from the box.
inline constexpr double textInsetX = 2;
inline constexpr double textInsetY = 1;
// Space between consecutive lines beyond the font's line height.
inline constexpr double lineGap = 2;
// A word or figure wider than its box is set in a smaller font, a unit at a
// time, but never below this character height (6 pt): small print that still
// reads on paper, and small enough for the widest percentage a field can
// hold (-999.9999%) in the narrowest box of the net gain report.
inline constexpr double minFontHeight = 8;
// Ends a line that is cut short.
inline constexpr QChar ellipsis{u'\u2026'};

QFont qtFont(const ReportFont &font);

// How a report's text is laid out, for measuring and for drawing alike:
// wrapped as `wrap` says, with the font's design metrics.
QTextOption textOption(QTextOption::WrapMode wrap);

// The box with its text broken into lines and placed, relative to `origin`
// (the top-left corner of its band on the sheet). Lines break between words.
// Where a word or figure is wider than the box, the whole box takes a smaller
// font (the placed text's font says which), down to minFontHeight; what
// still does not fit ends in an ellipsis after the part that fits, and the
// lines after it are left out. A line never reaches past the box's sides.
PlacedText placeText(const TextBox &box, QPointF origin = {});

PreparedPage preparePage(const TemplatePage &page);

// One prepared page per template page, with the texts the slots hold now.
QList<PreparedPage> prepareReport(const ReportTemplate &report);

} // namespace report
