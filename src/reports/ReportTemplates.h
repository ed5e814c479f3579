#pragma once

#include "ReportTemplate.h"

#include <QStringList>

// The program's three documents, as built into it. Each call builds a fresh
// template whose slots hold placeholders until a print command fills them.
namespace report {

// One US Letter page: the worksheet's inputs, its two totals and the net
// proceeds for four sales prices over twelve months on the market.
ReportTemplate makeNetGainAfterSale();

// Four pages of rating tables: general interior and kitchen, rooms,
// exterior, systems with room for additional notes.
ReportTemplate makeHomeInspectionForm();

// Three pages of tasks with boxes to tick, by the time left before moving day.
ReportTemplate makeToDoList();

// Offers side by side, for the comparison report: one column per offer under
// its name, one row per figure. The cell of `markedRow` is printed bold in a
// column marked best.
struct OfferTable
{
    struct Column
    {
        QString name;
        QStringList cells; // one per row caption
        bool best = false;
    };
    QStringList rowCaptions;
    QList<Column> columns;
    int markedRow = -1;
};

// Up to four offers to a US Letter page, each page with the row captions,
// the first with the title block; "Page n of m" in the footers of a
// comparison of more than one page. The slots: lblOfferName<i> for the name
// of offer i (from 1) and lblOffer<r>_<i> for its row r (from 0), and the
// footer's lblApplicationTitle and lblURL (with the page number after them
// from the second page on).
ReportTemplate makeOfferComparison(int offerCount, const QStringList &rowCaptions);
inline constexpr int offersPerPage = 4;

// The number of table lines and columns of the net gain report: line k,
// column c is the slot "lbl<k>_<c>".
inline constexpr int netGainTableLines = 14;
inline constexpr int netGainTableColumns = 4;

} // namespace report
