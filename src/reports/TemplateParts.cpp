/*
 * Builds the text boxes and bands that the report templates share. makeBox fills a TextBox field
 * by field, and the other functions place fixed-size boxes with it. addTitleBlock appends three
 * stacked slots to a given band, makePageFooter returns a new footer band, and addPageNumber
 * appends a centred page count to such a footer.
 */
#include "TemplateParts.h"

namespace report {

TextBox makeBox(const QString &name, const QRectF &rect, const QString &text, ReportFont font,
                HAlign hAlign, VAlign vAlign, bool framed)
{
    TextBox box;
    box.name = name;
    box.rect = rect;
    box.text = text;
    box.font = font;
    box.hAlign = hAlign;
    box.vAlign = vAlign;
    box.framed = framed;
    return box;
}

void addTitleBlock(Band &band, double left, double top)
{
    // The slots show their own names until a print command fills them.
    band.boxes.append(makeBox(QStringLiteral("lblReportTitle"), QRectF(left, top, 696, 30),
                              QStringLiteral("lblReportTitle"), {21, true, false}));
    band.boxes.append(makeBox(QStringLiteral("lblHeader1"), QRectF(left, top + 24, 696, 18),
                              QStringLiteral("lblHeader1"), {15, true, true}));
    // lblHeader1 starts 24 below the top, inside the 30-high title box, and ends at 42; this slot
    // starts at 43.
    band.boxes.append(makeBox(QStringLiteral("lblHeader2"), QRectF(left, top + 43, 696, 18),
                              QStringLiteral("lblHeader2"), {13, true, false}, HAlign::Right));
}

Band makePageFooter(double ruleLeft, double slotLeft, double slotTop, const QString &slotSuffix,
                    const FooterNote *note)
{
    Band band;
    band.kind = BandKind::PageFooter;
    band.height = footerHeight;
    band.rules.append({ruleLeft, 0, footerRuleLength, 1.5});
    const ReportFont small{11, false, false};
    const QString title = QStringLiteral("lblApplicationTitle") + slotSuffix;
    const QString notice = QStringLiteral("lblURL") + slotSuffix;
    band.boxes.append(makeBox(title, QRectF(slotLeft, slotTop, 352, 18), title, small));
    // The notice spans slotLeft + 400 to slotLeft + 712, so it ends where a 712-long rule starting
    // at slotLeft would, 48 units clear of the title's right edge at 352.
    band.boxes.append(
        makeBox(notice, QRectF(slotLeft + 400, slotTop, 312, 18), notice, small, HAlign::Right));
    // With a null note the band holds just the rule and the two slots.
    if (note) {
        band.boxes.append(makeBox(QStringLiteral("memFooterNote") + slotSuffix,
                                  QRectF(note->left, note->top, 712, note->height), note->text,
                                  small));
    }
    return band;
}

void addPageNumber(Band &footer, double ruleLeft, double slotTop, int page, int pageCount)
{
    // Centred under the footer rule; its text keeps well clear of the
    // application title and of the notice, whose boxes it overlaps.
    constexpr double width = 100;
    // For ruleLeft 0 this gives 356 - 50 = 306, so the box spans 306 to 406.
    const double left = ruleLeft + footerRuleLength / 2 - width / 2;
    // The page number in the name gives each page's box its own name.
    footer.boxes.append(makeBox(QStringLiteral("memPageNumber%1").arg(page),
                                QRectF(left, slotTop, width, 18),
                                QStringLiteral("Page %1 of %2").arg(page).arg(pageCount),
                                {11, false, false}, HAlign::Center));
}

} // namespace report
