/*
 * Builds the template that sets offers side by side in a table, spread over as many pages as
 * offersPerPage requires. Each page has one body band and one footer band. The body holds a title,
 * a rule, a heading and a note, then a caption column of rowCaptions and one column per offer on
 * that page: an empty name box and one empty cell per caption. Offer boxes are named from the row
 * and the offer's overall index, so each name is distinct across pages. Page navigation is offered
 * only when there is more than one page.
 */
#include "ReportTemplates.h"

#include "TemplateParts.h"

#include <algorithm>

namespace report {
namespace {

constexpr ReportFont cellFont{13, false, false};
constexpr ReportFont nameFont{12, true, false};
constexpr ReportFont noteFont{11, false, false};

// The table spans the footer rule, 32 to 744: a caption column, then four
// offer columns.
constexpr double captionLeft = 32;
constexpr double captionWidth = 200;
// The caption column of 200 plus four columns of 128 make 712, so the last column ends at 32 + 712
// = 744.
constexpr double columnWidth = 128;
// Starts below the explanation note, which runs from 120 to 138.
constexpr double tableTop = 150;
// Four lines: a name of 40 characters, even of the widest letters.
constexpr double nameRowHeight = 66;
// Caption row r starts at tableTop + nameRowHeight + r * rowHeight; row 2, for example, starts at
// 150 + 66 + 48 = 264.
constexpr double rowHeight = 24;

} // namespace

ReportTemplate makeOfferComparison(int offerCount, const QStringList &rowCaptions)
{
    // Rounds up: with four offers per page, nine offers give (9 + 3) / 4 = 3 pages. The max keeps
    // one page for zero offers, so the captions still print.
    const int pageCount = std::max(1, (offerCount + offersPerPage - 1) / offersPerPage);
    QList<TemplatePage> pages;
    for (int page = 1; page <= pageCount; ++page) {
        Band body;
        body.kind = BandKind::Title;
        // The body fills the page height that the footer leaves.
        body.height = 1056 - footerHeight;
        if (page == 1) {
            addTitleBlock(body, 40, 21);
        } else {
            // Later pages get a plain title box instead of the title block; the page number in its
            // name keeps the name distinct.
            body.boxes.append(makeBox(QStringLiteral("memContinued%1").arg(page),
                                      QRectF(40, 21, 696, 30), QStringLiteral("Vendalo"),
                                      {21, true, false}));
        }
        // The rule spans the same 32 to 744 as the table.
        body.rules.append({32, 85, 712, 1});
        body.boxes.append(makeBox(QStringLiteral("memHeading%1").arg(page),
                                  QRectF(158, 97, 500, 19),
                                  page == 1 ? QStringLiteral("Offers Side by Side")
                                            : QStringLiteral("Offers Side by Side, continued"),
                                  {15, true, false}, HAlign::Center, VAlign::Bottom));
        body.boxes.append(makeBox(
            QStringLiteral("memExplanation%1").arg(page), QRectF(32, 120, 712, 18),
            QStringLiteral("Each offer is worked out as the worksheet works out its figures, at "
                           "the offer's own sales price."),
            noteFont, HAlign::Center));

        // The row captions, under an empty corner.
        body.boxes.append(makeBox(QStringLiteral("memCorner%1").arg(page),
                                  QRectF(captionLeft, tableTop, captionWidth, nameRowHeight),
                                  QString(), cellFont, HAlign::Left, VAlign::Center, true));
        // Every page repeats the captions, and the page number in each name keeps the copies
        // apart.
        for (int r = 0; r < rowCaptions.size(); ++r) {
            body.boxes.append(makeBox(
                QStringLiteral("memRow%1_%2").arg(r).arg(page),
                QRectF(captionLeft, tableTop + nameRowHeight + r * rowHeight, captionWidth,
                       rowHeight),
                rowCaptions.at(r), cellFont, HAlign::Left, VAlign::Center, true));
        }

        // first and last are 1-based overall offer numbers. With four per page, page 2 covers
        // offers 5 to 8. The min cuts the last page short, and with zero offers first is 1 and
        // last is 0, so no columns are made.
        const int first = (page - 1) * offersPerPage + 1;
        const int last = std::min(offerCount, page * offersPerPage);
        for (int i = first; i <= last; ++i) {
            // The position within the page, not the overall number, places the column: the k-th
            // column on a page starts at 232 + k * 128.
            const double left = captionLeft + captionWidth + (i - first) * columnWidth;
            body.boxes.append(makeBox(QStringLiteral("lblOfferName%1").arg(i),
                                      QRectF(left, tableTop, columnWidth, nameRowHeight),
                                      QString(), nameFont, HAlign::Center, VAlign::Center, true));
            for (int r = 0; r < rowCaptions.size(); ++r) {
                body.boxes.append(makeBox(
                    QStringLiteral("lblOffer%1_%2").arg(r).arg(i),
                    QRectF(left, tableTop + nameRowHeight + r * rowHeight, columnWidth, rowHeight),
                    QString(), cellFont, HAlign::Right, VAlign::Center, true));
            }
        }

        // Page 1 keeps the footer names without a suffix; later pages append their number so names
        // stay distinct.
        const QString suffix = page == 1 ? QString() : QString::number(page);
        Band footer = makePageFooter(32, 32, 4, suffix);
        // A page number is shown only when there is more than one page.
        if (pageCount > 1)
            addPageNumber(footer, 32, 4, page, pageCount);
        TemplatePage templatePage;
        templatePage.bands = {body, footer};
        pages.append(templatePage);
    }
    // Printing is always offered; Commands() adds no flag, so navigation appears only for several
    // pages.
    return ReportTemplate(QStringLiteral("frxOfferComparison"),
                          ReportTemplate::Command::Print |
                              (pageCount > 1 ? ReportTemplate::Command::PageNavigation
                                             : ReportTemplate::Commands()),
                          pages);
}

} // namespace report
