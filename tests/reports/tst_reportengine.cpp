/*
 * Tests the report engine against its documented layout, printing and file rules. Templates of
 * bands and text boxes are built in code, then laid out into prepared pages with preparePage or
 * placeText. The placed rectangles, lines and fonts are compared with expected numbers, and some
 * pages are rendered into an image so that dark pixels can be counted. The tests also check the
 * order in which pages are printed and that printing fails loudly when it cannot write. The last
 * tests save and reload report JSON and files, and check that damaged, oversized or missing files
 * raise ReportFileError.
 */
#include "ReportFile.h"
#include "ReportLayout.h"
#include "ReportPainter.h"
#include "ReportTemplate.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>
#include <QPrinter>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBoundaryFinder>
#include <QTextLayout>

#include <clocale>
#include <string>

using namespace report;

namespace {

// Builds a text box with the given name, rectangle, text, alignments and frame flag; every other
// field, such as the font, keeps the TextBox default.
TextBox box(const QString &name, const QRectF &rect, const QString &text = QString(),
            HAlign h = HAlign::Left, VAlign v = VAlign::Top, bool framed = false)
{
    TextBox b;
    b.name = name;
    b.rect = rect;
    b.text = text;
    b.hAlign = h;
    b.vAlign = v;
    b.framed = framed;
    return b;
}

// Builds a band of the given kind and height holding the boxes, which are moved in rather than
// copied.
Band band(BandKind kind, double height, QList<TextBox> boxes = {})
{
    Band b;
    b.kind = kind;
    b.height = height;
    b.boxes = std::move(boxes);
    return b;
}

// Returns the first placed text with exactly this name, or nullptr if there is none; callers
// dereference the result unchecked, so every name they ask for must be on the page.
const PlacedText *placed(const PreparedPage &page, const QString &name)
{
    for (const PlacedText &t : page.texts) {
        if (t.name == name)
            return &t;
    }
    return nullptr;
}

// Renders a prepared page onto a white RGB image of paperWidth by paperHeight pixels, one pixel
// per unit, so pixel tests can work in layout coordinates.
QImage render(const PreparedPage &page)
{
    QImage image(int(paperWidth), int(paperHeight), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    paintPage(painter, page);
    return image;
}

// Pixels darker than mid grey within `area`.
int darkPixels(const QImage &image, const QRect &area)
{
    // Both edges are included, because QRect's right() and bottom() are the last pixel inside; for
    // example, QRect(22, 22, 64, 17) scans x 22 to 85 and y 22 to 38.
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (qGray(image.pixel(x, y)) < 128)
                ++count;
        }
    }
    return count;
}

// Long enough to wrap to several lines in narrow boxes and to overflow a box one and a half lines
// tall.
const char longText[] =
    "The quick brown fox jumps over the lazy dog while the seller counts the months the house "
    "stays on the market, and every month costs another share of taxes, insurance and dues.";

// Builds two prepared pages whose content is used by the print and file tests. The title band sits
// at a fractional position and holds long wrapping text and one rule. The footer text has
// non-ASCII letters, quotes, a backslash and a tab, so the JSON round trip has to escape and
// restore each of them. The second page holds only an empty box.
QList<PreparedPage> samplePages()
{
    TemplatePage first;
    Band title =
        band(BandKind::Title, 772.2,
             {box(QStringLiteral("lblA"), QRectF(40.5, 21.25, 300, 30), QStringLiteral("Vendalo"),
                  HAlign::Right, VAlign::Bottom, true),
              box(QStringLiteral("lblB"), QRectF(40, 60, 120, 60), QString::fromLatin1(longText))});
    title.rules.append({32, 85, 712, 1.5});
    first.bands = {title, band(BandKind::PageFooter, 74,
                               {box(QStringLiteral("lblURL"), QRectF(432, 4, 312, 18),
                                    QStringLiteral("Grüße, \"quoted\" \\ back\tslash"))})};
    TemplatePage second;
    second.bands = {
        band(BandKind::Title, 100, {box(QStringLiteral("empty"), QRectF(0, 0, 10, 10))})};
    return {preparePage(first), preparePage(second)};
}

} // namespace

// Qt Test runs each private slot as a test; for a slot with a matching _data slot, it runs the
// slot once per row that _data adds.
class TestReportEngine : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void findObjectIgnoresCaseOnEveryPageAndBand();
    void bandsArePlacedOnTheSheet_data();
    void bandsArePlacedOnTheSheet();
    void linesAreAlignedInTheTextArea_data();
    void linesAreAlignedInTheTextArea();
    void longTextWrapsAtWordsWithTheLineGap();
    void lineAHairWiderThanItsAreaStaysWhole_data();
    void lineAHairWiderThanItsAreaStaysWhole();
    void overlongTextIsCutAtItsBoxAndNeighboursStay();
    void wordWiderThanItsBoxShrinksThenEndsInAnEllipsis_data();
    void wordWiderThanItsBoxShrinksThenEndsInAnEllipsis();
    void shrunkTextIsDrawnInsideItsBox();
    void emptyFramedBoxPrintsOnlyItsFrame();
    void printSequenceFollowsRangeCopiesAndCollation_data();
    void printSequenceFollowsRangeCopiesAndCollation();
    void printingToAFileThatCannotBeWrittenRaises();
    void reportFileRoundTripIsExact();
    void reportFileRoundTripIsExactUnderGermanCLocale();
    void damagedReportFileIsRefused_data();
    void damagedReportFileIsRefused();
    void oversizedReportFileIsRefusedUnread();
};

// FindObject must search every band of every page, ignore letter case and match whole names only.
// Here "lblUR" (a prefix), "lblURL2" (a longer name) and the empty name all return nullptr. A hit
// is the address of the box stored in report.pages(), not of a copy.
void TestReportEngine::findObjectIgnoresCaseOnEveryPageAndBand()
{
    TemplatePage page1;
    page1.bands = {
        band(BandKind::Title, 80, {box(QStringLiteral("lblReportTitle"), QRectF(0, 0, 10, 10))}),
        band(BandKind::PageFooter, 74, {box(QStringLiteral("lblURL"), QRectF(0, 0, 10, 10))})};
    TemplatePage page2;
    page2.bands = {
        band(BandKind::PageHeader, 20, {}),
        band(BandKind::PageFooter, 74, {box(QStringLiteral("lblURL3"), QRectF(0, 0, 10, 10))})};
    ReportTemplate report(QStringLiteral("frxTest"), {}, {page1, page2});

    QCOMPARE(report.FindObject(u"LBLURL"), &report.pages()[0].bands[1].boxes[0]);
    QCOMPARE(report.FindObject(u"lblurl3"), &report.pages()[1].bands[1].boxes[0]);
    QCOMPARE(report.FindObject(u"LblReportTitle"), &report.pages()[0].bands[0].boxes[0]);
    QCOMPARE(report.FindObject(u"lblURL2"), nullptr);
    QCOMPARE(report.FindObject(u"lblUR"), nullptr);
    QCOMPARE(report.FindObject(u""), nullptr);
}

// Header and footer tops derive from the heights. For example, a title of 80 puts the header at
// 80, and with no title the header starts at 0. A footer of 74 starts at 1056 - 74 = 982, and a
// footer of 300 starts at 756.
void TestReportEngine::bandsArePlacedOnTheSheet_data()
{
    QTest::addColumn<double>("titleHeight"); // 0: no title band
    QTest::addColumn<double>("headerHeight");
    QTest::addColumn<double>("footerHeight");
    QTest::addColumn<double>("headerTop");
    QTest::addColumn<double>("footerTop");

    QTest::newRow("checklist first page") << 80.0 << 800.0 << 74.0 << 80.0 << 982.0;
    QTest::newRow("no title band") << 0.0 << 755.0 << 74.0 << 0.0 << 982.0;
    QTest::newRow("fractional title") << 772.2 << 10.0 << 74.0 << 772.2 << 982.0;
    QTest::newRow("tall footer") << 80.0 << 100.0 << 300.0 << 80.0 << 756.0;
}

// Each band holds one box at the same band-relative rectangle r, so the offset of each placed box
// equals its band's top on the sheet.
void TestReportEngine::bandsArePlacedOnTheSheet()
{
    QFETCH(double, titleHeight);
    QFETCH(double, headerHeight);
    QFETCH(double, footerHeight);
    const QRectF r(10, 5, 100, 20);
    TemplatePage page;
    // Listed footer first: placement follows the kind, not the order.
    page.bands.append(band(BandKind::PageFooter, footerHeight,
                           {box(QStringLiteral("f"), r, QStringLiteral("F"))}));
    page.bands.append(band(BandKind::PageHeader, headerHeight,
                           {box(QStringLiteral("h"), r, QStringLiteral("H"))}));
    if (titleHeight > 0)
        page.bands.append(
            band(BandKind::Title, titleHeight, {box(QStringLiteral("t"), r, QStringLiteral("T"))}));

    const PreparedPage prepared = preparePage(page);
    QCOMPARE(prepared.size, QSizeF(816, 1056));
    // A title band has no offset: its boxes keep their template rectangles.
    if (titleHeight > 0)
        QCOMPARE(placed(prepared, QStringLiteral("t"))->rect, r);
    QFETCH(double, headerTop);
    QFETCH(double, footerTop);
    QCOMPARE(placed(prepared, QStringLiteral("h"))->rect, r.translated(0, headerTop));
    QCOMPARE(placed(prepared, QStringLiteral("f"))->rect, r.translated(0, footerTop));
    // A footer's bottom is the sheet's bottom edge.
    QCOMPARE(footerTop + footerHeight, 1056.0);
}

// Adds all nine pairs of horizontal and vertical alignment, each with a one-line and a two-line
// text; the loop bounds assume the enum values are 0 to 2.
void TestReportEngine::linesAreAlignedInTheTextArea_data()
{
    QTest::addColumn<int>("hAlign");
    QTest::addColumn<int>("vAlign");
    QTest::addColumn<QString>("text");

    const QString one = QStringLiteral("$258,000.00");
    const QString two = QStringLiteral("Potential\nProfit:");
    for (int h = 0; h < 3; ++h) {
        for (int v = 0; v < 3; ++v) {
            QTest::addRow("h%d v%d one line", h, v) << h << v << one;
            QTest::addRow("h%d v%d two lines", h, v) << h << v << two;
        }
    }
}

// placeText with an offset of (0, 100) puts the box 100 units lower, and lines align inside a text
// area inset by 2 horizontally and 1 vertically. For r = (202.5, 141, 135, 60), the area is x
// 204.5 to 335.5 and y 242 to 300. Left-aligned lines must start at 204.5, and top-aligned blocks
// at 242. Right and centre alignment allow 1e-9 for rounding.
void TestReportEngine::linesAreAlignedInTheTextArea()
{
    QFETCH(int, hAlign);
    QFETCH(int, vAlign);
    QFETCH(QString, text);
    const QRectF r(202.5, 141, 135, 60);
    const TextBox b = box(QStringLiteral("x"), r, text, HAlign(hAlign), VAlign(vAlign));
    const PlacedText p = placeText(b, QPointF(0, 100));
    const QRectF onSheet = r.translated(0, 100);
    QCOMPARE(p.rect, onSheet);
    const QRectF area = onSheet.adjusted(2, 1, -2, -1);
    QVERIFY(!p.lines.isEmpty());
    // Only forced breaks split these texts, since both fit the width, so the line count is the
    // number of newlines plus one.
    QCOMPARE(p.lines.size(), text.count(QLatin1Char('\n')) + 1);

    for (const PlacedLine &line : p.lines) {
        QVERIFY(line.rect.width() > 0);
        switch (HAlign(hAlign)) {
        case HAlign::Left:
            QCOMPARE(line.rect.left(), area.left());
            break;
        case HAlign::Right:
            QVERIFY(qAbs(line.rect.right() - area.right()) < 1e-9);
            break;
        case HAlign::Center:
            QVERIFY(qAbs(line.rect.center().x() - area.center().x()) < 1e-9);
            break;
        }
    }
    const double blockTop = p.lines.first().rect.top();
    const double blockBottom = p.lines.last().rect.bottom();
    switch (VAlign(vAlign)) {
    case VAlign::Top:
        QCOMPARE(blockTop, area.top());
        break;
    case VAlign::Bottom:
        QVERIFY(qAbs(blockBottom - area.bottom()) < 1e-9);
        break;
    case VAlign::Center:
        QVERIFY(qAbs((blockTop + blockBottom) / 2 - area.center().y()) < 1e-9);
        break;
    }
    // The baseline lies inside the line, at the font's ascent.
    const QFontMetricsF metrics(qtFont(b.font));
    for (const PlacedLine &line : p.lines)
        QVERIFY(qAbs(line.baseline - line.rect.top() - metrics.ascent()) < 0.01);
}

// A 160-wide box must wrap this text into at least four lines. Each line must start 2 units in, at
// x 34, and each must be followed by a gap of 2 units before the next one.
void TestReportEngine::longTextWrapsAtWordsWithTheLineGap()
{
    const QString text =
        QStringLiteral("NOTE:  Though effort was made  to be accurate, there is  NO WARRANTY,  "
                       "express or implied, for the accuracy of this information.");
    const QRectF r(32, 28, 160, 400);
    const PlacedText p = placeText(box(QStringLiteral("note"), r, text));
    QVERIFY2(p.lines.size() >= 4, qPrintable(QString::number(p.lines.size())));

    QStringList words;
    for (qsizetype i = 0; i < p.lines.size(); ++i) {
        const PlacedLine &line = p.lines.at(i);
        // From the text area's left edge, never past the box; no line starts
        // or ends with the blank of a break.
        QCOMPARE(line.rect.left(), r.left() + 2);
        QVERIFY(line.rect.right() <= r.right() + 1e-9);
        QVERIFY(!line.text.startsWith(QLatin1Char(' ')));
        QVERIFY(!line.text.endsWith(QLatin1Char(' ')));
        if (i > 0) {
            const PlacedLine &previous = p.lines.at(i - 1);
            QVERIFY(qAbs(line.rect.top() - previous.rect.bottom() - 2) < 1e-9);
        }
        // Collects every word in order, so the comparison below can show that wrapping dropped or
        // split none.
        words += line.text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    }
    // Breaks fall between words only, and no word is lost.
    QCOMPARE(words, text.split(QLatin1Char(' '), Qt::SkipEmptyParts));
    // Double blanks inside a line are kept.
    bool sawDouble = false;
    for (const PlacedLine &line : p.lines)
        sawDouble = sawDouble || line.text.contains(QStringLiteral("  "));
    QVERIFY(sawDouble);
}

// overrun is how far the text runs past the text area, where the box is the text width + 4 -
// overrun. Unframed, the line may also use one unit of inset on each side, which gives a room of
// box width - 2. At an overrun of 1.5 the room is the text width + 0.5, so the line stays whole.
// At 2.5 the room is the text width - 0.5, so it wraps to two lines.
void TestReportEngine::lineAHairWiderThanItsAreaStaysWhole_data()
{
    QTest::addColumn<double>("overrun"); // beyond the text area's width
    QTest::addColumn<int>("lines");
    QTest::newRow("fits the area") << -0.5 << 1;
    QTest::newRow("half a unit into the inset") << 0.5 << 1;
    QTest::newRow("one and a half units") << 1.5 << 1;
    QTest::newRow("past the box") << 2.5 << 2;
}

void TestReportEngine::lineAHairWiderThanItsAreaStaysWhole()
{
    QFETCH(double, overrun);
    const QString text = QStringLiteral("MONTHLY CARRYING COSTS:");
    const ReportFont font{11, false, false};
    // Measures the caption in the font the box will use, so the box width can be set relative to
    // the exact text width.
    const double width = QFontMetricsF(qtFont(font)).horizontalAdvance(text);
    for (HAlign h : {HAlign::Left, HAlign::Center, HAlign::Right}) {
        TextBox b = box(QStringLiteral("caption"), QRectF(35, 374, width + 4 - overrun, 15), text,
                        h, VAlign::Bottom);
        b.font = font;
        const PlacedText p = placeText(b);
        QTEST(int(p.lines.size()), "lines");
        if (p.lines.size() == 1)
            QVERIFY(p.rect.contains(p.lines[0].rect));
        // A frame along the edge leaves no room: the line breaks unless it
        // fits the text area.
        b.framed = true;
        QCOMPARE(placeText(b).lines.size(), overrun > 0 ? 2 : 1);
    }
}

// The box is 22 tall: the first line starts at 101, and the second line starts before 122 and is
// cut by the box's bottom edge. Bottom alignment does not push the overflow upward; the block
// stays at the top and the end of the text is lost. Each neighbour must be placed the same whether
// the long box holds a short or an overlong text.
void TestReportEngine::overlongTextIsCutAtItsBoxAndNeighboursStay()
{
    // Tall enough for one line and the top half of the next: the box itself
    // must cut that one.
    const QRectF longBox(100, 100, 101, 22);
    const QRectF neighbourBelow(100, 128, 101, 15);
    const QRectF neighbourRight(230, 100, 101, 22);
    auto pageWith = [&](const QString &text) {
        TemplatePage page;
        page.bands = {band(
            BandKind::Title, 500,
            {box(QStringLiteral("long"), longBox, text, HAlign::Right, VAlign::Bottom),
             box(QStringLiteral("below"), neighbourBelow, QString(), HAlign::Right),
             box(QStringLiteral("right"), neighbourRight, QStringLiteral("$1"), HAlign::Right)})};
        return preparePage(page);
    };
    const PreparedPage shortPage = pageWith(QStringLiteral("$5,770"));
    const PreparedPage longPage = pageWith(QString::fromLatin1(longText));

    const PlacedText *cut = placed(longPage, QStringLiteral("long"));
    QVERIFY(cut->lines.size() > 3);
    QCOMPARE(cut->rect, longBox);
    // What does not fit is the end of the text: the block starts at the top.
    QCOMPARE(cut->lines.first().rect.top(), longBox.top() + 1);
    QVERIFY(cut->lines.last().rect.bottom() > longBox.bottom());
    for (const QString &name : {QStringLiteral("below"), QStringLiteral("right")})
        QCOMPARE(*placed(longPage, name), *placed(shortPage, name));

    // Drawn, nothing of it shows outside the box.
    const QImage image = render(longPage);
    QVERIFY(darkPixels(image, longBox.toRect().adjusted(1, 1, -1, -1)) > 0);
    QVERIFY(cut->lines.at(1).rect.top() < longBox.bottom());
    // Rows 116 to 120 lie inside the box, where the visible top half of the second line has to
    // show.
    QVERIFY(darkPixels(image, QRect(101, 116, 99, 5)) > 0);
    // This area starts at y 123, just past the box's last row, 122, so any ink from the later
    // lines there would mean the box did not cut them.
    QCOMPARE(darkPixels(image, QRect(90, 123, 130, 60)), 0);
    QCOMPARE(darkPixels(image, QRect(60, 80, 38, 60)), 0);
}

// Rows use the 11-unit font set in the test. A box narrower than one word must first try smaller
// font sizes. Only at minFontHeight may the text be cut, after a start of the text, with a single
// ellipsis. The column "smaller" says whether any shrinking was needed.
void TestReportEngine::wordWiderThanItsBoxShrinksThenEndsInAnEllipsis_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("width");
    QTest::addColumn<double>("height");
    QTest::addColumn<bool>("framed");
    QTest::addColumn<int>("hAlign");
    // The lines joined by blanks: "" for all of the text, "*" for a start of it
    // and an ellipsis, else exactly this.
    QTest::addColumn<QString>("shown");
    QTest::addColumn<bool>("smaller"); // whether the font had to shrink

    const int L = int(HAlign::Left), C = int(HAlign::Center), R = int(HAlign::Right);
    // The commission percent box of the net gain report is 47 units wide.
    QTest::newRow("fits as it is") << "6%" << 47.0 << 15.0 << false << R << "" << false;
    QTest::newRow("commission of 10.1234 %")
        << "10.1234%" << 47.0 << 15.0 << false << R << "" << true;
    QTest::newRow("commission of 999.9999 %")
        << "999.9999%" << 47.0 << 15.0 << false << R << "" << true;
    QTest::newRow("negative, centred") << "-999.9999%" << 47.0 << 15.0 << false << C << "" << true;
    QTest::newRow("framed, left") << "10.1234%" << 47.0 << 15.0 << true << L << "" << true;
    QTest::newRow("money in a narrow box")
        << "($99,999,999.99)" << 30.0 << 15.0 << false << R << "($99,…" << true;
    QTest::newRow("German money in a narrow box")
        << QString::fromUtf8("-99.999.999,99\u00a0€") << 40.0 << 15.0 << false << R << "*" << true;
    // Words before the long one keep their lines; nothing follows the cut.
    QTest::newRow("long word among short ones")
        << "See www.vendalo-verylongaddressforatest.example for more" << 90.0 << 60.0 << false << L
        << "*" << true;
    QTest::newRow("forced line break before the long word")
        << "Total:\n123456789012345678901234567890\nend" << 60.0 << 60.0 << true << R << "*"
        << true;
    // Accents written as combining marks stay with their letters.
    QTest::newRow("combining marks")
        << QString::fromUtf8("Cre\u0300me\u0301e\u0301e\u0301e\u0301e\u0301e\u0301e\u0301e\u0301e"
                             "\u0301e\u0301e\u0301")
        << 40.0 << 15.0 << false << L << "*" << true;
}

// The box is placed 100 units lower, which moves it but leaves its width, and so the shrink and
// cut decisions, unchanged.
void TestReportEngine::wordWiderThanItsBoxShrinksThenEndsInAnEllipsis()
{
    QFETCH(QString, text);
    QFETCH(double, width);
    QFETCH(double, height);
    QFETCH(bool, framed);
    QFETCH(int, hAlign);
    QFETCH(QString, shown);
    QFETCH(bool, smaller);
    TextBox b = box(QStringLiteral("value"), QRectF(534, 281, width, height), text, HAlign(hAlign),
                    VAlign::Top, framed);
    b.font = {11, false, false};
    const PlacedText p = placeText(b, QPointF(0, 100));
    QVERIFY(!p.lines.isEmpty());

    // Never past the box on either side, nor into a frame.
    const QRectF inside = framed ? p.rect.adjusted(1, 0, -1, 0) : p.rect;
    for (const PlacedLine &line : p.lines) {
        QVERIFY2(line.rect.left() >= inside.left() - 1e-9 &&
                     line.rect.right() <= inside.right() + 1e-9,
                 qPrintable(QStringLiteral("\"%1\" from %2 to %3 in %4 to %5")
                                .arg(line.text)
                                .arg(line.rect.left())
                                .arg(line.rect.right())
                                .arg(inside.left())
                                .arg(inside.right())));
    }

    // A smaller font, never below the floor, and the largest that served.
    QCOMPARE(p.font.height < b.font.height, smaller);
    QVERIFY(p.font.height >= minFontHeight);
    QCOMPARE(p.font.bold, b.font.bold);
    // Checks that the chosen size is the largest that works: at one unit more, the text either had
    // to shrink again or ended in an ellipsis. The check is skipped when the chosen size is only
    // one below the start, because one unit more is then the starting size itself.
    if (smaller && p.font.height < b.font.height - 1) {
        TextBox oneLarger = b;
        oneLarger.font.height = p.font.height + 1;
        const PlacedText larger = placeText(oneLarger);
        QVERIFY(larger.font.height < oneLarger.font.height ||
                larger.lines.last().text.endsWith(ellipsis));
    }

    // Lines break at blanks, forced breaks and after hyphens; without the
    // blanks the lines spell the text.
    const auto withoutBlanks = [](QString s) {
        s.removeIf([](QChar c) { return c.isSpace(); });
        return s;
    };
    QStringList lines;
    for (const PlacedLine &line : p.lines)
        lines << line.text;
    const QString joined = lines.join(QLatin1Char(' '));
    if (shown.isEmpty()) {
        // All of it, at a smaller size.
        QVERIFY(!joined.contains(ellipsis));
        QCOMPARE(withoutBlanks(joined), withoutBlanks(text));
        return;
    }
    // Cut: an ellipsis ends the last line, after a start of the text.
    QCOMPARE(p.font.height, minFontHeight);
    QVERIFY(joined.endsWith(ellipsis));
    QCOMPARE(joined.count(ellipsis), 1);
    // chopped(1) drops the ellipsis, which is one character, so what is left is the shown part of
    // the text.
    const QString kept = withoutBlanks(joined.chopped(1));
    const QString whole = withoutBlanks(text);
    QVERIFY2(whole.startsWith(kept), qPrintable(joined));
    QVERIFY(kept.size() < whole.size());
    // The cut must fall on a grapheme boundary, so a combining accent is never split from the
    // letter it marks.
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, whole);
    graphemes.setPosition(kept.size());
    QVERIFY2(graphemes.isAtBoundary(), qPrintable(joined));
    // As much as fits: one character more would not.
    const qsizetype next = graphemes.toNextBoundary();
    // Rebuilds the last line with one more grapheme before the ellipsis and measures it unwrapped
    // with design metrics. It must be wider than the room, which is the box width - 4, plus 2 when
    // unframed. For example, an unframed 30-wide box has a room of 28 units.
    QString longer = p.lines.last().text.chopped(1) + whole.mid(kept.size(), next - kept.size());
    longer += ellipsis;
    QTextLayout measure(longer, qtFont(p.font));
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    option.setUseDesignMetrics(true);
    measure.setTextOption(option);
    measure.beginLayout();
    const QTextLine line = measure.createLine();
    measure.endLayout();
    const double room = p.rect.width() - 4 + (framed ? 0 : 2);
    QVERIFY2(line.naturalTextWidth() > room, qPrintable(longer));
    if (shown != QLatin1StringView("*"))
        QCOMPARE(joined, shown);
}

// Drawn, the shrunk figure lies wholly in its box: its first and last
// characters are on paper, nothing of it beside the box.
void TestReportEngine::shrunkTextIsDrawnInsideItsBox()
{
    const QRectF valueBox(534, 281, 47, 15);
    TemplatePage page;
    TextBox value =
        box(QStringLiteral("percent"), valueBox, QStringLiteral("10.1234%"), HAlign::Right);
    value.font = {11, false, false};
    page.bands = {band(BandKind::Title, 500, {value})};
    const PreparedPage prepared = preparePage(page);
    const PlacedText *placedValue = placed(prepared, QStringLiteral("percent"));
    QVERIFY(placedValue->font.height < 11);
    const QImage image = render(prepared);
    const QRect r = valueBox.toRect();
    // The leading "1" near the left edge, the "%" near the right one.
    QVERIFY(darkPixels(image, QRect(r.left(), r.top(), 8, r.height())) > 0);
    QVERIFY(darkPixels(image, QRect(r.right() - 8, r.top(), 8, r.height())) > 0);
    QCOMPARE(darkPixels(image, QRect(r.left() - 20, r.top() - 5, 20, r.height() + 10)), 0);
    QCOMPARE(darkPixels(image, QRect(r.right() + 1, r.top() - 5, 20, r.height() + 10)), 0);
}

// The boxes meet at x 88, since 20 + 68 = 88. An empty box still gets a placed entry, with no
// lines, and its frame is still drawn.
void TestReportEngine::emptyFramedBoxPrintsOnlyItsFrame()
{
    TemplatePage page;
    page.bands = {band(BandKind::Title, 100,
                       {box(QStringLiteral("tick"), QRectF(20, 20, 68, 21), QString(),
                            HAlign::Center, VAlign::Center, true),
                        box(QStringLiteral("next"), QRectF(88, 20, 68, 21), QString(),
                            HAlign::Center, VAlign::Center, true)})};
    const PreparedPage prepared = preparePage(page);
    QVERIFY(placed(prepared, QStringLiteral("tick"))->lines.isEmpty());
    const QImage image = render(prepared);
    // All four edges dark, the inside white; the edge the two boxes share is
    // one line, no thicker than an outer edge.
    const auto across = [&](int x, int y) {
        return darkPixels(image, QRect(x - 2, y, 5, 1));
    };
    const auto down = [&](int x, int y) {
        return darkPixels(image, QRect(x, y - 2, 1, 5));
    };
    QVERIFY(across(20, 30) >= 1);
    QVERIFY(across(156, 30) >= 1);
    QVERIFY(down(50, 20) >= 1);
    QVERIFY(down(50, 41) >= 1);
    QVERIFY(across(88, 30) >= 1);
    // The shared edge at x 88 must be no darker than the left outer edge, so the two frames there
    // draw as one line rather than two side by side.
    QVERIFY(across(88, 30) <= across(20, 30));
    // Each inside, inset 2 from every edge, must be wholly white, because empty boxes draw no
    // text.
    QCOMPARE(darkPixels(image, QRect(22, 22, 64, 17)), 0);
    QCOMPARE(darkPixels(image, QRect(90, 22, 64, 17)), 0);
}

// Each row gives the page indices in the order they are sent, for a report of four pages whose
// current page is index 2. From and to are 1-based and become 0-based indices, so pages 2-3 become
// {1, 2}, and a range past the end is clipped to the last page. Collated copies repeat the whole
// run; uncollated copies repeat each page in place.
void TestReportEngine::printSequenceFollowsRangeCopiesAndCollation_data()
{
    QTest::addColumn<int>("range"); // QPrinter::PrintRange
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<int>("copies");
    QTest::addColumn<bool>("collate");
    QTest::addColumn<QList<int>>("sequence");

    QTest::newRow("all, one copy")
        << int(QPrinter::AllPages) << 0 << 0 << 1 << true << QList<int>{0, 1, 2, 3};
    QTest::newRow("range 2-3") << int(QPrinter::PageRange) << 2 << 3 << 1 << true
                               << QList<int>{1, 2};
    QTest::newRow("range 2-3, two collated")
        << int(QPrinter::PageRange) << 2 << 3 << 2 << true << QList<int>{1, 2, 1, 2};
    QTest::newRow("range 2-3, two uncollated")
        << int(QPrinter::PageRange) << 2 << 3 << 2 << false << QList<int>{1, 1, 2, 2};
    QTest::newRow("range past the end")
        << int(QPrinter::PageRange) << 3 << 9 << 1 << true << QList<int>{2, 3};
    QTest::newRow("range outside")
        << int(QPrinter::PageRange) << 7 << 9 << 1 << true << QList<int>{};
    QTest::newRow("current page") << int(QPrinter::CurrentPage) << 0 << 0 << 2 << true
                                  << QList<int>{2, 2};
}

void TestReportEngine::printSequenceFollowsRangeCopiesAndCollation()
{
    QFETCH(int, range);
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(int, copies);
    QFETCH(bool, collate);
    QPrinter printer(QPrinter::HighResolution);
    // A PDF printer reports no support for several copies, so printSequence has to write each copy
    // out itself; the QVERIFY makes sure that holds.
    printer.setOutputFormat(QPrinter::PdfFormat); // makes no copies itself
    QVERIFY(!printer.supportsMultipleCopies());
    printer.setPrintRange(QPrinter::PrintRange(range));
    printer.setFromTo(from, to);
    printer.setCopyCount(copies);
    printer.setCollateCopies(collate);
    QTEST(printSequence(printer, 4, 3), "sequence");
}

// The path lies in a folder that does not exist, so QPainter::begin fails once for printReport and
// once for writePdf. Each failure logs a warning, which is why it is expected twice. Both calls
// must throw instead of returning quietly.
void TestReportEngine::printingToAFileThatCannotBeWrittenRaises()
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QStringLiteral("/nonexistent-folder/vendalo/report.pdf"));
    QTest::ignoreMessage(QtWarningMsg, "QPainter::begin(): Returned false");
    QTest::ignoreMessage(QtWarningMsg, "QPainter::begin(): Returned false");
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, printReport(printer, samplePages()));
    QVERIFY_THROWS_EXCEPTION(
        std::runtime_error,
        writePdf(QStringLiteral("/nonexistent-folder/vendalo/report.pdf"), samplePages()));
    // A range that holds none of the pages is not a silent success either.
    printer.setOutputFileName(QDir::temp().filePath(QStringLiteral("vdl-never-written.pdf")));
    // Pages 5-6 lie past both sample pages, so nothing would be printed; this must throw as well.
    printer.setPrintRange(QPrinter::PageRange);
    printer.setFromTo(5, 6);
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, printReport(printer, samplePages()));
}

// The loaded pages must equal the saved ones, and writing them out again must give the same JSON
// bytes.
void TestReportEngine::reportFileRoundTripIsExact()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("sample.vdr"));
    const QList<PreparedPage> pages = samplePages();
    saveReportFile(path, pages);
    const QList<PreparedPage> loaded = loadReportFile(path);
    QCOMPARE(loaded.size(), 2);
    QCOMPARE(loaded, pages);
    // Saving what was read gives the same bytes.
    QCOMPARE(reportToJson(loaded), reportToJson(pages));
}

// Under a German C locale, number formatting that follows the locale would write 21.25 with a
// decimal comma. The JSON must keep the point, and reading it back must give the same pages. The
// old locale name is copied into a std::string first, because setlocale may reuse the buffer it
// returned. The scope guard restores the old locale even if a check fails.
void TestReportEngine::reportFileRoundTripIsExactUnderGermanCLocale()
{
    const std::string previous = std::setlocale(LC_ALL, nullptr);
    if (!std::setlocale(LC_ALL, "de_DE.UTF-8"))
        QSKIP("the de_DE.UTF-8 locale is not generated on this machine");
    const auto restore = qScopeGuard([&] { std::setlocale(LC_ALL, previous.c_str()); });
    const QByteArray json = reportToJson(samplePages());
    QVERIFY(json.contains("21.25"));
    QCOMPARE(reportFromJson(json), samplePages());
}

// Each row starts from a good report's JSON and breaks one thing in it, and every row must be
// refused. Among the breaks are a wrong root, wrong types, unknown keys or values, out-of-range
// numbers, too many pages, and a sheet height other than the standard one.
void TestReportEngine::damagedReportFileIsRefused_data()
{
    QTest::addColumn<QByteArray>("content");

    const QByteArray good = reportToJson(samplePages());
    // Parses the good JSON, applies the edit to the root object, and writes the result out
    // compactly.
    auto edited = [&](const std::function<void(QJsonObject &)> &edit) {
        QJsonObject root = QJsonDocument::fromJson(good).object();
        edit(root);
        return QJsonDocument(root).toJson(QJsonDocument::Compact);
    };
    // Edits the first text of the first page. QJsonObject and QJsonArray hand out copies, so each
    // changed level has to be written back, from the text up to the root.
    auto editText = [&](const std::function<void(QJsonObject &)> &edit) {
        return edited([&](QJsonObject &root) {
            QJsonArray pages = root[u"pages"].toArray();
            QJsonObject page = pages[0].toObject();
            QJsonArray texts = page[u"texts"].toArray();
            QJsonObject text = texts[0].toObject();
            edit(text);
            texts[0] = text;
            page[u"texts"] = texts;
            pages[0] = page;
            root[u"pages"] = pages;
        });
    };

    QTest::newRow("empty") << QByteArray();
    QTest::newRow("not JSON") << QByteArray("Vendalo report\n\x01\x02\x03");
    QTest::newRow("truncated") << good.left(good.size() / 2);
    QTest::newRow("last byte cut") << good.chopped(1);
    QTest::newRow("array root") << QByteArray("[1,2,3]");
    QTest::newRow("deep nesting") << QByteArray(5000, '[') + QByteArray(5000, ']');
    QTest::newRow("other format") << edited(
        [](QJsonObject &r) { r[u"format"] = QStringLiteral("Other report"); });
    QTest::newRow("newer version") << edited([](QJsonObject &r) { r[u"version"] = 2; });
    QTest::newRow("version as text")
        << edited([](QJsonObject &r) { r[u"version"] = QStringLiteral("1"); });
    QTest::newRow("unknown entry")
        << edited([](QJsonObject &r) { r[u"script"] = QStringLiteral("x"); });
    QTest::newRow("no pages") << edited([](QJsonObject &r) { r[u"pages"] = QJsonArray(); });
    QTest::newRow("pages not a list") << edited([](QJsonObject &r) { r[u"pages"] = 3; });
    // 101 copies of the second page are above the page limit the reader enforces.
    QTest::newRow("too many pages") << edited([](QJsonObject &r) {
        QJsonArray pages;
        for (int i = 0; i < 101; ++i)
            pages.append(r[u"pages"].toArray()[1]);
        r[u"pages"] = pages;
    });
    QTest::newRow("A4 sheet") << edited([](QJsonObject &r) {
        QJsonArray pages = r[u"pages"].toArray();
        QJsonObject page = pages[0].toObject();
        page[u"height"] = 1122.5;
        pages[0] = page;
        r[u"pages"] = pages;
    });
    QTest::newRow("missing rect") << editText([](QJsonObject &t) { t.remove(u"rect"); });
    QTest::newRow("rect of three") << editText([](QJsonObject &t) {
        t[u"rect"] = QJsonArray{1, 2, 3};
    });
    QTest::newRow("rect of text") << editText([](QJsonObject &t) {
        t[u"rect"] = QJsonArray{1, 2, 3, QStringLiteral("4")};
    });
    QTest::newRow("negative width") << editText([](QJsonObject &t) {
        t[u"rect"] = QJsonArray{1, 2, -3, 4};
    });
    QTest::newRow("absurd left") << editText([](QJsonObject &t) {
        t[u"rect"] = QJsonArray{1e300, 2, 3, 4};
    });
    QTest::newRow("zero font") << editText([](QJsonObject &t) {
        t[u"font"] = QJsonObject{{QStringLiteral("height"), 0},
                                 {QStringLiteral("bold"), false},
                                 {QStringLiteral("italic"), false}};
    });
    QTest::newRow("huge font") << editText([](QJsonObject &t) {
        t[u"font"] = QJsonObject{{QStringLiteral("height"), 1e9},
                                 {QStringLiteral("bold"), false},
                                 {QStringLiteral("italic"), false}};
    });
    QTest::newRow("bold as number") << editText([](QJsonObject &t) {
        t[u"font"] = QJsonObject{{QStringLiteral("height"), 11},
                                 {QStringLiteral("bold"), 1},
                                 {QStringLiteral("italic"), false}};
    });
    QTest::newRow("unknown alignment")
        << editText([](QJsonObject &t) { t[u"halign"] = QStringLiteral("justify"); });
    QTest::newRow("framed as text")
        << editText([](QJsonObject &t) { t[u"framed"] = QStringLiteral("true"); });
    QTest::newRow("line not an object")
        << editText([](QJsonObject &t) { t[u"lines"] = QJsonArray{QStringLiteral("x")}; });
    QTest::newRow("name too long")
        << editText([](QJsonObject &t) { t[u"name"] = QString(300, QLatin1Char('x')); });
    QVERIFY(good.contains("21.25"));
    // The fields above hold values the JSON writer would never produce; these two rows change the
    // text itself. Every occurrence of 21.25 becomes an overflowing or a huge literal.
    QTest::newRow("infinite number") << QByteArray(good).replace("21.25", "1e999");
    QTest::newRow("huge number") << QByteArray(good).replace("21.25", "1e300");
}

// Each damaged content must be refused both when parsed from memory and when loaded from a file,
// and the file error must come with a non-empty message.
void TestReportEngine::damagedReportFileIsRefused()
{
    QFETCH(QByteArray, content);
    QVERIFY_THROWS_EXCEPTION(ReportFileError, reportFromJson(content));

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("damaged.vdr"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
    file.close();
    try {
        loadReportFile(path);
        QFAIL("a damaged file was read");
    } catch (const ReportFileError &e) {
        QVERIFY(qstrlen(e.what()) > 0);
    }
}

// Padding with blanks keeps the JSON valid, since trailing whitespace is allowed, so the size
// alone makes the reader refuse the file. The content grows to maxReportFileSize + 1 bytes.
// Cutting the file to maxReportFileSize removes one blank, and it then loads as the sample pages.
// A missing file must also raise ReportFileError.
void TestReportEngine::oversizedReportFileIsRefusedUnread()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("big.vdr"));
    // A sound report padded with blanks past 4 MiB.
    QByteArray content = reportToJson(samplePages());
    content.append(QByteArray(maxReportFileSize + 1 - content.size(), ' '));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
    file.close();
    QVERIFY_THROWS_EXCEPTION(ReportFileError, loadReportFile(path));
    // One byte less is within the limit.
    QVERIFY(file.resize(maxReportFileSize));
    QCOMPARE(loadReportFile(path), samplePages());
    QVERIFY_THROWS_EXCEPTION(ReportFileError,
                             loadReportFile(dir.filePath(QStringLiteral("missing.vdr"))));
}

// QTEST_MAIN provides main(), and the included .moc file holds the meta-object code Q_OBJECT needs
// for a class declared in a .cpp file.
QTEST_MAIN(TestReportEngine)
#include "tst_reportengine.moc"
