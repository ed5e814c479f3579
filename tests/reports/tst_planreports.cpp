// The reports of the Plan menu: the offers side by side, and the sale
// details in the net gain report's header lines, down to the PDF.

#include "Errors.h"
#include "Platform.h"
#include "ReportDialogs.h"
#include "ReportLayout.h"
#include "ReportPainter.h"
#include "ReportPreview.h"
#include "Reports.h"
#include "Version.h"
#include "WebAddresses.h"
#include "Worksheet.h"

#include <QDir>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include "ErrorText.h"
#include "PdfWords.h"
#include "WorkedExample.h"

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// Splits pdftotext's layout text on newlines, drops lines that are empty or only whitespace, and
// collapses each remaining run of whitespace to one space. A row of padded columns therefore
// compares as one plain string, for example "Offer 1 Offer 2 Offer 3 Offer 4".
QStringList simplifiedLines(const QString &page)
{
    QStringList lines;
    for (const QString &line : page.split(u'\n')) {
        if (!line.trimmed().isEmpty())
            lines << line.simplified();
    }
    return lines;
}

// Builds a two-row table whose second row is marked, with one column per offer and only the last
// column best. For i = 3 the cells are "$203,000.00" and "$13,500.00"; the PDF test relies on
// these amounts.
report::OfferTable tableOf(int offers)
{
    report::OfferTable table;
    table.rowCaptions = QStringList{u"Sales price"_s, u"Net proceeds at once"_s};
    table.markedRow = 1;
    for (int i = 1; i <= offers; ++i) {
        report::OfferTable::Column column;
        column.name = u"Offer %1"_s.arg(i);
        column.cells = QStringList{u"$%1,000.00"_s.arg(200 + i), u"$%1,500.00"_s.arg(10 + i)};
        column.best = i == offers;
        table.columns.append(column);
    }
    return table;
}

// Every text of the page, by the name of its box; valid while `page` lives.
QHash<QString, const report::PlacedText *> textsOf(const report::PreparedPage &page)
{
    // The hash holds pointers into page.texts. A repeated box name keeps the text inserted last,
    // and a missing name yields a null pointer.
    QHash<QString, const report::PlacedText *> texts;
    for (const report::PlacedText &text : page.texts)
        texts.insert(text.name, &text);
    return texts;
}

// Joins the wrapped lines of a placed text with single spaces, giving the whole text wherever it
// was broken. The pointer must not be null.
QString shown(const report::PlacedText *text)
{
    QStringList lines;
    for (const report::PlacedLine &line : text->lines)
        lines << line.text;
    return lines.join(u' ');
}

} // namespace

// m_shown gets the pages of each preview and m_parents the widget it opened over. m_errors
// collects the error handler's texts, which cleanup requires to be empty.
class TestPlanReports : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void fourOffersToAPage_data();
    void fourOffersToAPage();
    void theComparisonCarriesTheTable();
    void theLongestNamesAndAmountsFit();
    void theComparisonPreviewsOverTheOffersWindow();
    void theComparisonAsPdf();
    void saleDetailsInTheHeaderLines_data();
    void saleDetailsInTheHeaderLines();

private:
    QWidget m_window;
    std::unique_ptr<Reports> m_reports;
    QList<QList<report::PreparedPage>> m_shown;
    QList<QWidget *> m_parents;
    QStringList m_errors;
};

void TestPlanReports::initTestCase()
{
    // Installed once for the whole run, the handler records the preview instead of showing it, so
    // printing calls return without a window. init clears what it records.
    reportdialogs::setPreviewHandler([this](ReportPreview &preview) {
        m_shown << preview.pages();
        m_parents << preview.parentWidget();
    });
}

void TestPlanReports::init()
{
    // The en_US locale makes the header dates read like 6/15/2026.
    QLocale::setDefault(QLocale(u"en_US"_s));
    m_reports = std::make_unique<Reports>(&m_window, web::productSiteName(), web::ownershipNotice());
    m_shown.clear();
    m_parents.clear();
    m_errors.clear();
    errors::setHandler([this](QObject *, std::exception_ptr error) { m_errors << whatOf(error); });
}

void TestPlanReports::cleanup()
{
    // Handlers and the clock are reset before the check, so a failing check still leaves no state
    // for the next test.
    errors::setHandler({});
    platform::setClock({});
    m_reports.reset();
    QVERIFY2(m_errors.isEmpty(), qPrintable(m_errors.join(u'\n')));
}

// The expected page count is offers divided by four, rounded up. For example, 50 offers make 12
// full pages and one more with 2, so 13.
void TestPlanReports::fourOffersToAPage_data()
{
    QTest::addColumn<int>("offers");
    QTest::addColumn<int>("pages");
    QTest::newRow("1") << 1 << 1;
    QTest::newRow("4") << 4 << 1;
    QTest::newRow("5") << 5 << 2;
    QTest::newRow("8") << 8 << 2;
    QTest::newRow("9") << 9 << 3;
    QTest::newRow("50") << 50 << 13;
}

void TestPlanReports::fourOffersToAPage()
{
    QFETCH(int, offers);
    QFETCH(int, pages);
    ReportTemplate &document = m_reports->fillOfferComparison(tableOf(offers));
    const QList<report::PreparedPage> prepared = report::prepareReport(document);
    QCOMPARE(prepared.size(), pages);
    // The page navigation command is on only when the report has more than one page.
    QCOMPARE(bool(document.commands() & ReportTemplate::Command::PageNavigation), pages > 1);
    for (int p = 1; p <= pages; ++p) {
        const auto texts = textsOf(prepared.at(p - 1));
        // Boxes repeated on later pages carry the page number as a suffix, while page 1 has none:
        // lblURL, lblURL2, and so on.
        const QString suffix = p == 1 ? QString() : QString::number(p);
        QCOMPARE(shown(texts.value(u"lblApplicationTitle"_s + suffix)),
                 QString::fromLatin1(productTitle));
        QCOMPARE(shown(texts.value(u"lblURL"_s + suffix)), web::productSiteName());
        // The page number box exists only in multi-page reports, and it is numbered even on page
        // 1.
        QCOMPARE(texts.contains(u"memPageNumber%1"_s.arg(p)), pages > 1);
        if (pages > 1)
            QCOMPARE(shown(texts.value(u"memPageNumber%1"_s.arg(p))),
                     u"Page %1 of %2"_s.arg(p).arg(pages));
        // This page's offers, and no others.
        for (int i = 1; i <= offers; ++i) {
            // Offer i belongs to page (i - 1) / offersPerPage + 1, so offer 5 lands on page 2.
            const bool here = (i - 1) / report::offersPerPage == p - 1;
            QCOMPARE(texts.contains(u"lblOfferName%1"_s.arg(i)), here);
            if (here)
                QCOMPARE(shown(texts.value(u"lblOfferName%1"_s.arg(i))), u"Offer %1"_s.arg(i));
        }
        // The marked row's caption is repeated on every page.
        QCOMPARE(shown(texts.value(u"memRow1_%1"_s.arg(p))), u"Net proceeds at once"_s);
    }
    QCOMPARE(shown(textsOf(prepared.first()).value(u"lblReportTitle"_s)), u"Vendalo"_s);
    QCOMPARE(shown(textsOf(prepared.first()).value(u"memHeading1"_s)), u"Offers Side by Side"_s);
}

void TestPlanReports::theComparisonCarriesTheTable()
{
    report::OfferTable table = tableOf(3);
    // With columns 1 and 3 best, bold goes only to the marked row (r == 1) of best columns. Column
    // 2 and row 0 stay plain.
    table.columns[0].best = true; // two equal best offers
    const QList<report::PreparedPage> pages =
        report::prepareReport(m_reports->fillOfferComparison(table));
    const auto texts = textsOf(pages.first());
    for (int i = 1; i <= 3; ++i) {
        for (int r = 0; r < 2; ++r) {
            // Cells are named by row from 0 and column from 1, so lblOffer1_3 is the marked row of
            // offer 3.
            const report::PlacedText *cell = texts.value(u"lblOffer%1_%2"_s.arg(r).arg(i));
            QVERIFY(cell);
            QCOMPARE(shown(cell), table.columns.at(i - 1).cells.at(r));
            QCOMPARE(cell->font.bold, r == 1 && i != 2);
            QVERIFY(cell->framed);
            QCOMPARE(cell->hAlign, report::HAlign::Right);
        }
    }
    // A second print of fewer offers leaves none of the first behind.
    const QList<report::PreparedPage> pagesAgain =
        report::prepareReport(m_reports->fillOfferComparison(tableOf(1)));
    const auto again = textsOf(pagesAgain.first());
    QVERIFY(!again.contains(u"lblOfferName2"_s));
    QVERIFY(again.value(u"lblOffer1_1"_s)->font.bold);
    QCOMPARE(shown(again.value(u"lblHeader1"_s)), QString());
}

// A name of forty characters and the widest amounts the fields give stay
// whole inside their boxes, at the box's own font.
void TestPlanReports::theLongestNamesAndAmountsFit()
{
    report::OfferTable table;
    table.rowCaptions = QStringList{u"Sales transaction costs"_s, u"Net proceeds at once"_s};
    table.markedRow = 1;
    const QString names[] = {u"The Montgomery-Fairweather family offer."_s,
                             u"WWWWWWWWWW WWWWWWWWWW WWWWWWWWWW WWWWWWW"_s};
    for (const QString &name : names) {
        QCOMPARE(name.size(), 40); // the longest an offer takes
        // Both columns are best, so their marked-row cells are bold, the widest case.
        table.columns.append({name, {u"$99,999,999.99"_s, u"($199,999,999.99)"_s}, true});
    }
    const QList<report::PreparedPage> pages =
        report::prepareReport(m_reports->fillOfferComparison(table));
    const auto texts = textsOf(pages.first());
    for (const report::PlacedText *text : texts) {
        // Only offer boxes and row captions are checked; every other box is skipped.
        if (!text->name.startsWith(u"lblOffer"_s) && !text->name.startsWith(u"memRow"_s))
            continue;
        for (const report::PlacedLine &line : text->lines) {
            // An ellipsis in a line would mean the text was cut to fit.
            QVERIFY2(!line.text.contains(report::ellipsis), qPrintable(text->name));
            QVERIFY2(text->rect.contains(line.rect), qPrintable(text->name + u": "_s + line.text));
        }
    }
    // Whole, broken into lines between words or after a hyphen.
    for (int i = 0; i < 2; ++i) {
        // Removing spaces makes the check independent of where wrapping broke the name, since
        // shown adds a space at each break.
        QCOMPARE(shown(texts.value(u"lblOfferName%1"_s.arg(i + 1))).remove(u' '),
                 QString(names[i]).remove(u' '));
    }
}

void TestPlanReports::theComparisonPreviewsOverTheOffersWindow()
{
    QWidget offersWindow;
    // Six offers give one preview of two pages, opened over the given window rather than m_window.
    m_reports->PrintOfferComparison(tableOf(6), &offersWindow);
    QCOMPARE(m_shown.size(), 1);
    QCOMPARE(m_shown.first().size(), 2);
    QCOMPARE(m_parents, QList<QWidget *>{&offersWindow});
}

void TestPlanReports::theComparisonAsPdf()
{
    if (QStandardPaths::findExecutable(u"pdftotext"_s).isEmpty())
        QSKIP("pdftotext is not installed; the PDF file is not read back");
    // Written where the other reports are written, to be looked at.
    const QString pdf = QDir(QStringLiteral(VDL_REPORT_OUTPUT_DIR)).filePath(u"offer-comparison.pdf"_s);
    report::writePdf(pdf, report::prepareReport(m_reports->fillOfferComparison(tableOf(5))));
    const QStringList pages = pdfLayoutPages(pdf);
    QCOMPARE(pages.size(), 2);
    const QStringList first = simplifiedLines(pages.first());
    QVERIFY2(first.contains(u"Offer 1 Offer 2 Offer 3 Offer 4"_s), qPrintable(first.join(u'\n')));
    QVERIFY(first.contains(u"Net proceeds at once $11,500.00 $12,500.00 $13,500.00 $14,500.00"_s));
    // The last non-blank line of page 1 is the footer, with the title at its start and the site
    // name at its end.
    QVERIFY(first.last().startsWith(QString::fromLatin1(productTitle)));
    QVERIFY(first.last().endsWith(web::productSiteName()));
    const QStringList second = simplifiedLines(pages.at(1));
    QVERIFY(second.contains(u"Sales price $205,000.00"_s));
    // The lines are joined because the page number may share a line with other text.
    QVERIFY(second.join(u' ').contains(u"Page 2 of 2"_s));
}

void TestPlanReports::saleDetailsInTheHeaderLines_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    // The null date falls back to the clock set in the test, which is why 6/15/2026 is expected.
    QTest::newRow("both, today") << "12 Main Street, Springfield" << "Ann Lee" << QDate()
                                 << "12 Main Street, Springfield"
                                 << "Prepared for Ann Lee on 6/15/2026";
    // Quotes, backslash, brackets, markup and ampersand must appear literally in both header
    // lines.
    QTest::newRow("hostile texts") << "12 \"Elms\" Rd = [A]; \\ #5 <b>x</b>" << "O'Neil & Sons"
                                   << QDate(2026, 7, 4) << "12 \"Elms\" Rd = [A]; \\ #5 <b>x</b>"
                                   << "Prepared for O'Neil & Sons on 7/4/2026";
    // With no address and no name, both lines stay empty even though a date is given.
    QTest::newRow("nothing") << QString() << QString() << QDate(2026, 7, 4) << QString()
                             << QString();
}

// The header lines carry the details, in the PDF as on the prepared page;
// without an address or a name they stay empty, as before.
void TestPlanReports::saleDetailsInTheHeaderLines()
{
    QFETCH(QString, address);
    QFETCH(QString, name);
    QFETCH(QDate, date);
    QFETCH(QString, first);
    QFETCH(QString, second);
    // The fixed clock makes "today" predictable in the expected header line.
    platform::setClock([] { return QDateTime(QDate(2026, 6, 15), QTime(9, 30)); });
    Worksheet sheet;
    setWorkedExample(sheet);
    // The worksheet is filled and calculated before the report is filled from it.
    sheet.CalcVDP(nullptr);
    ReportTemplate &document = m_reports->fillNetGainAfterSale(sheet, {address, name, date});
    // The template's own texts are checked first, so this holds even when the PDF part is skipped.
    QCOMPARE(document.FindObject(u"lblHeader1")->text, first);
    QCOMPARE(document.FindObject(u"lblHeader2")->text, second);

    if (QStandardPaths::findExecutable(u"pdftotext"_s).isEmpty())
        QSKIP("pdftotext is not installed; the PDF file is not read back");
    // The data tag becomes part of the file name, with spaces turned to dashes and commas removed,
    // so "both, today" gives net-gain-sale-details-both-today.pdf.
    const QString pdf = QDir(QStringLiteral(VDL_REPORT_OUTPUT_DIR))
                            .filePath(u"net-gain-sale-details-%1.pdf"_s.arg(
                                QString::fromLatin1(QTest::currentDataTag())
                                    .replace(u' ', u'-')
                                    .remove(u',')));
    report::writePdf(pdf, report::prepareReport(document));
    // value(0) gives an empty page if the PDF has none, which the size check then rejects.
    const QStringList lines = simplifiedLines(pdfLayoutPages(pdf).value(0));
    QVERIFY(lines.size() > 3);
    // The title, then the two header lines, then the heading.
    QCOMPARE(lines.at(0), u"Vendalo"_s);
    // Empty header lines leave no text line behind, so the heading directly follows the title.
    if (first.isEmpty() && second.isEmpty()) {
        QCOMPARE(lines.at(1), u"Home Selling Carrying Costs"_s);
    } else {
        // The address is simplified because simplifiedLines collapses whitespace in what is read
        // back.
        QCOMPARE(lines.at(1), first.simplified());
        QCOMPARE(lines.at(2), second);
        QCOMPARE(lines.at(3), u"Home Selling Carrying Costs"_s);
    }
}

QTEST_MAIN(TestPlanReports)
#include "tst_planreports.moc"
