/*
 * Tests the report module under Qt Test by filling three report templates from a Worksheet,
 * preparing them into pages and showing them in a ReportPreview: the net gain after sale, the home
 * inspection form and the to-do list. The tests check the texts, the geometry, the footers, the
 * preview's commands and keys, saving and opening report files, printing, and PDF output read back
 * with pdftotext. init gives each test a fresh Worksheet and Reports and collects errors into
 * m_errors, and cleanup restores the handlers and the locale. The preview handler runs inside each
 * print command: it records the prepared pages in m_shown, then calls the test's m_onPreview hook
 * while the preview is up.
 */
#include "ErrorText.h"
#include "Figures.h"
#include "LazyLibrary.h"
#include "MoneyText.h"
#include "MonthBox.h"
#include "NumericField.h"
#include "PdfWords.h"
#include "PrintingService.h"
#include "ReportDialogs.h"
#include "ReportFile.h"
#include "ReportLayout.h"
#include "ReportPainter.h"
#include "ReportPreview.h"
#include "Reports.h"
#include "ReportTemplate.h"
#include "ResultsGrid.h"
#include "ScreenFit.h"
#include "WebAddresses.h"
#include "WindowSystem.h"
#include "WorkedExample.h"
#include "Worksheet.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>

#include <clocale>
#include <cstdio>

#include <sys/stat.h>
#include <string>

using report::PlacedText;
using report::PreparedPage;

namespace {

enum class Which { NetGain, Inspection, ToDo };

// Linear search by exact, case-sensitive name. It returns the first text of that name, or null
// when the page has none. Callers that dereference the result at once rely on the slot being
// present on that page.
const PlacedText *placed(const PreparedPage &page, QStringView name)
{
    for (const PlacedText &t : page.texts) {
        if (t.name == name)
            return &t;
    }
    return nullptr;
}

// Joins the placed lines with single spaces, so a text wrapped onto two lines compares as one
// string. A slot that placed no lines gives an empty string, which is how the tests recognise a
// slot left blank.
QString shownText(const PlacedText &t)
{
    QStringList lines;
    for (const report::PlacedLine &line : t.lines)
        lines.append(line.text);
    return lines.join(QLatin1Char(' '));
}

// Classifies an error taken from the error handler by rethrowing it. It returns true for
// std::runtime_error and anything derived from it, and false for any other exception type.
bool isRuntimeError(std::exception_ptr error)
{
    try {
        std::rethrow_exception(error);
    } catch (const std::runtime_error &) {
        return true;
    } catch (...) {
        return false;
    }
}

// Counts page objects in the raw PDF bytes. It returns -1 when the file cannot be opened, so a
// missing file never matches an expected page count of zero or more.
int pdfPageCount(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    // The negative lookahead keeps "/Pages", the node of the page tree, and any longer type name
    // out of the count, so only leaf "/Page" objects are counted.
    static const QRegularExpression page(QStringLiteral("/Type\\s*/Page(?![s\\w])"));
    // Latin-1 maps each byte to one character, so binary streams in the file cannot break the
    // conversion before the pattern is counted.
    return int(QString::fromLatin1(file.readAll()).count(page));
}

// Words of a PDF with their boxes, converted to layout units, from pdftotext -bbox.
// The words of a PDF with their boxes in layout units (1/96 inch).
QList<PdfWord> pdfWords(const QString &fileName)
{
    // PDF points are 1/72 inch and layout units are 1/96 inch, so the factor is 4/3. For example,
    // a word 72 points from the left edge lands at 96 units.
    constexpr double toUnits = 96.0 / 72.0;
    QList<PdfWord> words = pdfWordsInPoints(fileName);
    // Both corners are scaled, so the box's width and height are scaled by the same factor.
    for (PdfWord &word : words)
        word.box = QRectF(word.box.topLeft() * toUnits, word.box.bottomRight() * toUnits);
    return words;
}

} // namespace

// Each private slot is a Qt Test function, run in declaration order with init before it and
// cleanup after it. A slot ending in _data supplies the rows for the slot of the same name without
// that suffix. The fields hold state for one test function and are reset in init.
class TestReports : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void templatesAreMadeAtTheFirstCommand();
    void netGainCarriesTheWorksheet_data();
    void netGainCarriesTheWorksheet();
    void netGainTableIsTheGridOnItsSide();
    void printingBeforeTheFirstRecalculation();
    void netGainUnderGermanSettings();
    void fillingAloneSetsTheSlotsAndShowsNothing_data();
    void fillingAloneSetsTheSlotsAndShowsNothing();
    void showingTwiceGivesTheSamePages_data();
    void showingTwiceGivesTheSamePages();
    void everyTextFitsItsBox_data();
    void everyTextFitsItsBox();
    void widestFiguresPrintInFullInsideTheirBoxes_data();
    void widestFiguresPrintInFullInsideTheirBoxes();
    void checklistPagesCarryTheirFooters_data();
    void checklistPagesCarryTheirFooters();
    void checklistFootersNumberThePages_data();
    void checklistFootersNumberThePages();
    void toDoListTasksSayWhatToDo_data();
    void toDoListTasksSayWhatToDo();
    void templatesFollowTheirTables_data();
    void templatesFollowTheirTables();
    void slotNamesAreUniqueAndRulesInPlace();
    void missingSlotIsSkipped();
    void previewOffersTheCommandsOfItsReport_data();
    void previewOffersTheCommandsOfItsReport();
    void pageNavigationByKeyboard();
    void escapeClosesThePreview();
    void escapeLeavesFullScreenBeforeItCloses();
    void previewComesBackToASizeThatFits_data();
    void previewComesBackToASizeThatFits();
    void saveThenOpenGivesTheSavedPage();
    void saveUnderAFileSizeLimitFailsWithoutKilling();
    // Run by the test above in a process of its own, under the limit.
    void saveTheNetGainReportTo();
    void damagedFileGoesToTheSinkAndThePreviewGoesOn();
    void unusableFileTellsTheUserWhatIsWrong_data();
    void unusableFileTellsTheUserWhatIsWrong();
    void printingFromThePreview();
    void printerFailureGoesToTheSink();
    void printSetupWorksOnThePrinterThePreviewsUse();
    void documentsAsPdf();

private:
    void enterWorkedExample(Worksheet &sheet);
    QList<PreparedPage> print(Which which);
    ReportTemplate &reportFor(Which which);

    // Parent window handed to Reports; the tests check that the preview and the print setup dialog
    // are given this widget as their parent.
    QWidget m_window;
    // Recreated in init and released in cleanup, so no filled field carries over from one test
    // into the next.
    std::unique_ptr<Worksheet> m_sheet;
    // Owns the report templates, which are made on the first print command; a new instance per
    // test means every test starts with no templates made.
    std::unique_ptr<Reports> m_reports;
    // Filled by the error handler installed in init, in the order the errors arrive; tests that
    // expect an error check it and then clear the list.
    QList<std::exception_ptr> m_errors;
    // Parallel to m_errors: the same index pairs an error with the object that reported it.
    QList<QObject *> m_errorSenders;
    // Copy of the pages of the most recent preview, taken by the preview handler before the test's
    // hook runs.
    QList<PreparedPage> m_shown;
    // Number of previews shown since init; a fill call without a print must leave it at zero.
    int m_shows = 0;
    // Optional hook run inside the preview handler. A failing QVERIFY or QCOMPARE there only
    // returns from the lambda, so most hooks set a local checked flag as their last step and the
    // test verifies that flag after print returns.
    std::function<void(ReportPreview &)> m_onPreview;
};

// Installed once for the whole run. The preview handler captures this object, which lives as long
// as the run does.
void TestReports::initTestCase()
{
    // The libraries opened on first use lie beside the program, not the test.
    LazyLibrary::setProgramFolder(QStringLiteral(VDL_PROGRAM_FOLDER));
    // Every expected money text in the rows, such as "$258,000.00", assumes US formatting; cleanup
    // resets to this locale after tests that change it.
    QLocale::setDefault(QLocale(QStringLiteral("en_US")));
    // Runs synchronously inside each print command, which is why print can return m_shown right
    // after the command.
    reportdialogs::setPreviewHandler([this](ReportPreview &preview) {
        ++m_shows;
        m_shown = preview.pages();
        if (m_onPreview)
            m_onPreview(preview);
    });
    // Returning false cancels printing, and the warning makes an unexpected dialog visible in the
    // log; tests that print install their own handler.
    reportdialogs::setPrintDialogHandler([](QPrinter &, int, QWidget *) {
        qWarning("unexpected print dialog");
        return false;
    });
    // Both file name handlers return an empty name until a test installs its own.
    reportdialogs::setOpenFileNameHandler([](QWidget *) { return QString(); });
    reportdialogs::setSaveFileNameHandler([](QWidget *) { return QString(); });
}

// The error handler is installed here rather than once per run because cleanup removes it after
// each test.
void TestReports::init()
{
    m_sheet = std::make_unique<Worksheet>();
    m_reports = std::make_unique<Reports>(&m_window, web::productSiteName(), web::ownershipNotice());
    errors::setHandler([this](QObject *sender, std::exception_ptr error) {
        m_errors.append(error);
        m_errorSenders.append(sender);
    });
    // Clearing after installing the handler leaves every error list and counter empty before the
    // test function runs.
    m_errors.clear();
    m_errorSenders.clear();
    m_shown.clear();
    m_shows = 0;
    // A hook left from an earlier test would otherwise run inside this test's previews.
    m_onPreview = nullptr;
}

// Undoes whatever a test may have changed: the screen area provider, the default locale, the
// print, print setup and file name handlers, and the error handler.
void TestReports::cleanup()
{
    platform::setScreenAreaProvider({});
    QLocale::setDefault(QLocale(QStringLiteral("en_US")));
    reportdialogs::setPrintDialogHandler([](QPrinter &, int, QWidget *) {
        qWarning("unexpected print dialog");
        return false;
    });
    reportdialogs::setPrintSetupHandler(nullptr);
    reportdialogs::setOpenFileNameHandler([](QWidget *) { return QString(); });
    reportdialogs::setSaveFileNameHandler([](QWidget *) { return QString(); });
    errors::setHandler({});
    // Errors a test left unchecked are logged as warnings, not failures; tests that expect an
    // error clear m_errors themselves so nothing is logged for them.
    for (std::exception_ptr e : std::as_const(m_errors))
        qWarning("error handed to the error road: %s", qPrintable(whatOf(e)));
    // Reports is released before the Worksheet.
    m_reports.reset();
    m_sheet.reset();
}

// Loads the worked example into the fields, then recalculates so the labels and the results grid
// hold its figures; tests that compare figures call this first.
void TestReports::enterWorkedExample(Worksheet &sheet)
{
    setWorkedExample(sheet);
    sheet.CalcVDP(nullptr);
}

ReportTemplate &TestReports::reportFor(Which which)
{
    switch (which) {
    case Which::NetGain:
        return m_reports->frxNetGainAfterSale();
    case Which::Inspection:
        return m_reports->frxHomeInspectionForm();
    case Which::ToDo:
        break;
    }
    return m_reports->frxToDoList();
}

// Clearing first means a command that shows no preview returns an empty list instead of the pages
// of an earlier print.
QList<PreparedPage> TestReports::print(Which which)
{
    m_shown.clear();
    switch (which) {
    case Which::NetGain:
        m_reports->PrintNetGainAfterSale(*m_sheet);
        break;
    case Which::Inspection:
        m_reports->PrintHomeInspectionForm();
        break;
    case Which::ToDo:
        m_reports->PrintToDoList();
        break;
    }
    return m_shown;
}

// The templates exist only after the first print command, and that command shows exactly one
// preview.
void TestReports::templatesAreMadeAtTheFirstCommand()
{
    QVERIFY(!m_reports->templatesMade());
    print(Which::ToDo);
    QVERIFY(m_reports->templatesMade());
    QCOMPARE(m_shows, 1);
}

void TestReports::netGainCarriesTheWorksheet_data()
{
    QTest::addColumn<QString>("slot");
    QTest::addColumn<QString>("text");

    const std::pair<const char *, const char *> rows[] = {
        {"lblReportTitle", "Vendalo"},
        {"lblHeader1", ""},
        {"lblHeader2", ""},
        {"lblURL", "www.vendalo.example"},
        {"lblApplicationTitle", "Vendalo, " VDL_VERSION},
        {"lblSalesPrice", "$258,000.00"},
        {"lblFirstLoanBalance", "$228,000.00"},
        {"lblSecondLoanBalance", "$0.00"},
        {"lblOtherLoans", "$0.00"},
        {"lblAnnualPropertyTaxes", "$1,200.00"},
        {"lblAnnualInsurance", "$1,800.00"},
        {"lblAnnualHOADues", "$1,200.00"},
        {"lblMonthlyUtilities", "$370.00"},
        {"lblEstimatedClosingMonth", "July"},
        {"lblProratedPropertyTaxesDue", "$700.00"},
        // Typed after the last recalculation: the report shows the field's
        // value, and nothing is recalculated for it.
        {"lblTransferTaxes", "1.5%"},
        {"lblTransferTaxesDue", "$0.00"},
        {"lblPrepaymentPenalty", "$0.00"},
        {"lblSalesCommissionPercent", "6%"},
        {"lblSalesCommission", "$15,480.00"},
        {"lblOtherSalesCommission", "$0.00"},
        {"lblOtherFees", "$50.00"},
        {"lblMonthlyCarryingCosts", "$2,128.94"},
        {"lblSalesCosts", "$16,230.00"},
    };
    // Each row is named after its slot, so a failing row names the slot that differs.
    for (auto [slot, text] : rows)
        QTest::newRow(slot) << QString::fromLatin1(slot) << QString::fromLatin1(text);
}

// The same text is checked twice, on the prepared page and in the template box, and it must fit on
// at most one line.
void TestReports::netGainCarriesTheWorksheet()
{
    enterWorkedExample(*m_sheet);
    // Set after the recalculation, so the typed percent shows while the transfer taxes due stay at
    // the recalculated $0.00.
    m_sheet->field(u"edtVDPTransferTaxPercent")->setValue(1.5);
    const QList<PreparedPage> pages = print(Which::NetGain);
    QCOMPARE(pages.size(), 1);

    QFETCH(QString, slot);
    QFETCH(QString, text);
    const PlacedText *shown = placed(pages[0], slot);
    QVERIFY(shown);
    QCOMPARE(shownText(*shown), text);
    // The template keeps its filled text after the preview closes, so filling and preparing agree.
    QCOMPARE(m_reports->frxNetGainAfterSale().FindObject(slot)->text, text);
    QVERIFY(shown->lines.size() <= 1);
    QVERIFY(m_errors.isEmpty());
}

// Checks that the report's table is the results grid transposed: slot lblK_C holds grid column C
// of row K. For example, lbl2_4 shows grid cell (4, 2), "($359)" in the worked example.
void TestReports::netGainTableIsTheGridOnItsSide()
{
    enterWorkedExample(*m_sheet);
    const QList<PreparedPage> pages = print(Which::NetGain);
    const PreparedPage &page = pages.at(0);

    // Every line k, column c from grid column k, row c.
    const ResultsGrid *grid = m_sheet->grid();
    // 14 report lines times 4 columns give 56 table slots, none of them empty after the worked
    // example.
    for (int k = 0; k < 14; ++k) {
        for (int c = 1; c <= 4; ++c) {
            const PlacedText *slot = placed(page, QStringLiteral("lbl%1_%2").arg(k).arg(c));
            QVERIFY(slot);
            QCOMPARE(shownText(*slot), grid->cellText(c, k));
            QVERIFY(!shownText(*slot).isEmpty());
        }
    }

    // The captions stand on the lines of their values; the grid's "Desired
    // Proceeds" column is the line "Potential Profit:".
    const auto lineOf = [&](const QString &caption) -> int {
        for (const PlacedText &t : page.texts) {
            if (shownText(t) == caption && t.rect.left() == 82)
                return int(t.rect.top() - 434) / 21;
        }
        return -1;
    };
    QCOMPARE(lineOf(QStringLiteral("Sales Price:")), 0);
    QCOMPARE(lineOf(QStringLiteral("Potential Profit:")), 1);
    QCOMPARE(lineOf(QStringLiteral("After 1 Month:")), 2);
    QCOMPARE(lineOf(QStringLiteral("6 Months:")), 7);
    QCOMPARE(lineOf(QStringLiteral("12 Months:")), 13);

    // The worked example, as its table reads.
    const std::pair<const char *, const char *> expected[] = {
        {"lbl0_1", "$258,000"},   {"lbl0_2", "$254,000"}, {"lbl0_3", "$250,000"},
        {"lbl0_4", "$246,000"},   {"lbl1_1", "$13,770"},  {"lbl1_4", "$1,770"},
        {"lbl2_1", "$11,641"},    {"lbl2_4", "($359)"},   {"lbl3_3", "$1,512"},
        {"lbl7_1", "$996"},       {"lbl8_2", "($5,133)"}, {"lbl13_1", "($11,777)"},
        {"lbl13_4", "($23,777)"},
    };
    // Negative amounts are shown in parentheses in the US locale, for example "($23,777)".
    for (auto [slot, text] : expected)
        QCOMPARE(shownText(*placed(page, QString::fromLatin1(slot))), QString::fromLatin1(text));
}

// Printing a worksheet that was never recalculated must clear the table slots that an earlier
// print filled, instead of showing that print's texts again.
void TestReports::printingBeforeTheFirstRecalculation()
{
    // A full report first, so that stale slot texts would show.
    enterWorkedExample(*m_sheet);
    print(Which::NetGain);

    // A new start: the labels hold what the value file restored, the grid's
    // data rows are empty, and nothing has been recalculated.
    Worksheet fresh;
    // The two cost labels are set directly, as a restored value file would set them, and are shown
    // as they stand.
    fresh.carryingCostsLabel()->setText(QStringLiteral("$2,128.94"));
    fresh.closingCostsLabel()->setText(QStringLiteral("$16,230.00"));
    fresh.field(u"edtVDPDesiredSalesPrice")->setValue(199000);
    m_reports->PrintNetGainAfterSale(fresh);
    QCOMPARE(m_shown.size(), 1);
    const PreparedPage &page = m_shown[0];
    for (int k = 0; k < 14; ++k) {
        for (int c = 1; c <= 4; ++c) {
            const QString name = QStringLiteral("lbl%1_%2").arg(k).arg(c);
            // The template box is emptied and the prepared slot places no line at all.
            QCOMPARE(m_reports->frxNetGainAfterSale().FindObject(name)->text, QString());
            QVERIFY(placed(page, name)->lines.isEmpty());
        }
    }
    QCOMPARE(shownText(*placed(page, u"lblMonthlyCarryingCosts")), QStringLiteral("$2,128.94"));
    QCOMPARE(shownText(*placed(page, u"lblSalesCosts")), QStringLiteral("$16,230.00"));
    // The field value is formatted as money with cents, so 199000 shows as "$199,000.00".
    QCOMPARE(shownText(*placed(page, u"lblSalesPrice")), QStringLiteral("$199,000.00"));
}

// Changes both the C library locale and Qt's default locale, and skips when the German locale is
// not installed.
void TestReports::netGainUnderGermanSettings()
{
    // The returned string is copied because setlocale may overwrite it on the next call.
    const std::string previous = std::setlocale(LC_ALL, nullptr);
    if (!std::setlocale(LC_ALL, "de_DE.UTF-8"))
        QSKIP("the de_DE.UTF-8 locale is not generated on this machine");
    // The guard restores the C locale on every exit, failures included; cleanup restores the Qt
    // default.
    const auto restore = qScopeGuard([&] { std::setlocale(LC_ALL, previous.c_str()); });
    QLocale::setDefault(QLocale(QStringLiteral("de_DE")));

    enterWorkedExample(*m_sheet);
    m_sheet->field(u"edtVDPTransferTaxPercent")->setValue(1.5);
    const QList<PreparedPage> pages = print(Which::NetGain);
    QCOMPARE(pages.size(), 1);
    // German formatting uses periods for grouping, a comma for decimals and a non-breaking space
    // before the euro sign. Table negatives take a minus sign instead of parentheses.
    const std::pair<const char *, const char *> expected[] = {
        {"lblSalesPrice", "258.000,00\u00a0€"},
        {"lblFirstLoanBalance", "228.000,00\u00a0€"},
        {"lblMonthlyUtilities", "370,00\u00a0€"},
        {"lblSalesCommission", "15.480,00\u00a0€"},
        {"lblTransferTaxes", "1,5%"},
        {"lblSalesCommissionPercent", "6%"},
        {"lblMonthlyCarryingCosts", "2.128,94\u00a0€"},
        {"lbl0_1", "258.000\u00a0€"},
        {"lbl13_4", "-23.777\u00a0€"},
    };
    for (auto [slot, text] : expected)
        QCOMPARE(shownText(*placed(pages[0], QString::fromLatin1(slot))), QString::fromUtf8(text));
}

void TestReports::fillingAloneSetsTheSlotsAndShowsNothing_data()
{
    QTest::addColumn<Which>("which");
    QTest::addColumn<QString>("slot");
    QTest::addColumn<QString>("text");
    QTest::newRow("net gain, title") << Which::NetGain << "lblReportTitle"
                                     << "Vendalo";
    QTest::newRow("net gain, proceeds") << Which::NetGain << "lbl1_1"
                                        << "$13,770";
    QTest::newRow("net gain, lowest price after a year") << Which::NetGain << "lbl13_4"
                                                         << "($23,777)";
    QTest::newRow("net gain, closing month") << Which::NetGain << "lblEstimatedClosingMonth"
                                             << "July";
    QTest::newRow("home inspection form") << Which::Inspection << "lblReportTitle"
                                          << "Home Inspection Form";
    QTest::newRow("home inspection form, last footer")
        << Which::Inspection << "lblApplicationTitle4"
        << "Vendalo, " VDL_VERSION;
    QTest::newRow("to-do list") << Which::ToDo << "lblReportTitle"
                                << "To Do List for Movers";
    QTest::newRow("to-do list, header") << Which::ToDo << "lblHeader1"
                                        << "";
}

// Filling alone must set the slots, show no preview and report no error.
void TestReports::fillingAloneSetsTheSlotsAndShowsNothing()
{
    QFETCH(Which, which);
    QFETCH(QString, slot);
    QFETCH(QString, text);

    enterWorkedExample(*m_sheet);
    // Texts of an earlier run, which filling must replace.
    Reports::setSlot(reportFor(which), slot, QStringLiteral("stale"));
    // Only the net gain fill takes the worksheet; each fill returns the same template object that
    // reportFor gives.
    ReportTemplate &document = which == Which::NetGain ? m_reports->fillNetGainAfterSale(*m_sheet)
                               : which == Which::Inspection ? m_reports->fillHomeInspectionForm()
                                                            : m_reports->fillToDoList();
    QCOMPARE(&document, &reportFor(which));
    QCOMPARE(document.FindObject(slot)->text, text);
    QCOMPARE(m_shows, 0);
    QVERIFY(m_errors.isEmpty());
}

void TestReports::showingTwiceGivesTheSamePages_data()
{
    QTest::addColumn<Which>("which");
    QTest::addColumn<int>("pageCount");
    QTest::newRow("net gain") << Which::NetGain << 1;
    QTest::newRow("home inspection form") << Which::Inspection << 4;
    QTest::newRow("to-do list") << Which::ToDo << 3;
}

// A second print must give pages equal to the first, so preparing carries no state from one run
// into the next.
void TestReports::showingTwiceGivesTheSamePages()
{
    QFETCH(Which, which);
    QFETCH(int, pageCount);
    enterWorkedExample(*m_sheet);
    const QList<PreparedPage> first = print(which);
    QCOMPARE(first.size(), pageCount);
    const QList<PreparedPage> second = print(which);
    QCOMPARE(second.size(), pageCount);
    QCOMPARE(second, first);
    QCOMPARE(m_shows, 2);
    QVERIFY(m_errors.isEmpty());
}

// German money is also checked, since its grouping, decimals and currency sign change the widths
// of the figures.
void TestReports::everyTextFitsItsBox_data()
{
    QTest::addColumn<Which>("which");
    QTest::addColumn<QString>("locale");
    QTest::newRow("net gain") << Which::NetGain << "en_US";
    QTest::newRow("net gain, German money") << Which::NetGain << "de_DE";
    QTest::newRow("home inspection form") << Which::Inspection << "en_US";
    QTest::newRow("to-do list") << Which::ToDo << "en_US";
}

void TestReports::everyTextFitsItsBox()
{
    QFETCH(Which, which);
    QFETCH(QString, locale);
    // Set before the worksheet formats anything, so every figure is formatted in this locale.
    QLocale::setDefault(QLocale(locale));
    // The widest figures the worksheet can produce in its money fields.
    enterWorkedExample(*m_sheet);
    // Large price and loan figures and a long month name give the widest texts the worksheet is
    // asked to place.
    m_sheet->field(u"edtVDPDesiredSalesPrice")->setValue(99999999.99);
    m_sheet->field(u"edtVDPFirstLoanBalance")->setValue(88888888.88);
    m_sheet->closingMonthBox()->setEditText(QStringLiteral("September"));
    // Recalculated after the new entries, so the table is filled from them too.
    m_sheet->CalcVDP(nullptr);
    const QList<PreparedPage> pages = print(which);
    QVERIFY(!pages.isEmpty());

    QStringList clipped;
    int tasks = 0;
    for (qsizetype p = 0; p < pages.size(); ++p) {
        for (const PlacedText &t : pages[p].texts) {
            for (const report::PlacedLine &line : t.lines) {
                // Every line outside its box is collected rather than stopping at the first, so
                // one failure lists the page, name, text, line and box of all of them.
                if (!t.rect.contains(line.rect)) {
                    clipped << QStringLiteral("page %1 %2 \"%3\" line %4 in box %5")
                                   .arg(p + 1)
                                   .arg(t.name, line.text)
                                   .arg(QStringLiteral("%1,%2 %3x%4")
                                            .arg(line.rect.x())
                                            .arg(line.rect.y())
                                            .arg(line.rect.width())
                                            .arg(line.rect.height()),
                                        QStringLiteral("%1,%2 %3x%4")
                                            .arg(t.rect.x())
                                            .arg(t.rect.y())
                                            .arg(t.rect.width())
                                            .arg(t.rect.height()));
                }
            }
            // A task takes at most one line per 21 units of its row.
            if (t.name.contains(QStringLiteral("Task"))) {
                ++tasks;
                // The number of lines a task box allows, rounded: 63 units allow 3 lines, 42 allow
                // 2, and 21 allow 1. An empty task is reported too.
                const int maxLines = qRound(t.rect.height() / 21);
                if (t.lines.size() > maxLines || t.lines.isEmpty())
                    clipped << QStringLiteral("%1 has %2 lines in %3 units")
                                   .arg(t.name)
                                   .arg(t.lines.size())
                                   .arg(t.rect.height());
            }
        }
    }
    QVERIFY2(clipped.isEmpty(), qPrintable(clipped.join(QLatin1Char('\n'))));
    // The seven sections of the to-do list hold 7, 6, 4, 10, 9, 4 and 11 tasks, 51 boxes with
    // "Task" in their names.
    if (which == Which::ToDo)
        QCOMPARE(tasks, 7 + 6 + 4 + 10 + 9 + 4 + 11);
}

// The widest texts each slot of the net gain report can be given: every
// field at either end of its mask, a commission of 10.1234 %, the longest
// month name. Every text on the page, on the prepared page and as a PDF
// reader finds it on paper, lies inside its box and reads in full.
void TestReports::widestFiguresPrintInFullInsideTheirBoxes_data()
{
    QTest::addColumn<QString>("locale");
    // Money values go to every money input field and to edtSpread.
    QTest::addColumn<double>("money");   // every money field, the interval too
    QTest::addColumn<double>("percent"); // every percent field
    QTest::addColumn<QString>("month");
    QTest::addColumn<double>("commission"); // the sales commission percent

    // Each of the four cases is made once per locale, eight rows in all.
    for (const char *locale : {"en_US", "de_DE"}) {
        QTest::addRow("%s, largest", locale)
            << locale << 99999999.99 << 999.9999 << "September" << 999.9999;
        QTest::addRow("%s, most negative", locale)
            << locale << -99999999.99 << -999.9999 << "February" << -999.9999;
        // The doubled percent sign gives a literal percent sign in the row name.
        QTest::addRow("%s, commission of 10.1234 %%", locale)
            << locale << 258000.0 << 6.0 << "July" << 10.1234;
        QTest::addRow("%s, large prices, small loans", locale)
            << locale << 99999999.99 << 0.0001 << "December" << 99.9999;
    }
}

// Sets every input field to one end of its range, recalculates, then checks the prepared page and
// the same page read back from a PDF file.
void TestReports::widestFiguresPrintInFullInsideTheirBoxes()
{
    QFETCH(QString, locale);
    QFETCH(double, money);
    QFETCH(double, percent);
    QFETCH(QString, month);
    QFETCH(double, commission);
    QLocale::setDefault(QLocale(locale));

    enterWorkedExample(*m_sheet);
    for (const Figure &entry : figures::all()) {
        // Fields absent from the sheet and fields that are not inputs are skipped, so derived
        // figures come from the recalculation alone.
        NumericField *field = m_sheet->field(QLatin1StringView(entry.name));
        if (!field || entry.role != NumericField::Role::Input)
            continue;
        if (entry.kind == NumericField::Kind::Money)
            field->setValue(money);
        else if (entry.kind == NumericField::Kind::Percent)
            field->setValue(percent);
    }
    // Set after the loop, so the commission percent overrides the value the loop gave to all
    // percent fields.
    m_sheet->field(u"edtVDPSalesCommissionPercent")->setValue(commission);
    m_sheet->field(u"edtSpread")->setValue(money);
    // Only the row with large prices and percents of 0.0001 matches both conditions.
    if (money > 0 && percent < 1) {
        // Small loans: the proceeds stay near the prices.
        m_sheet->field(u"edtVDPFirstLoanBalance")->setValue(0.01);
        m_sheet->field(u"edtSpread")->setValue(0.01);
    }
    m_sheet->closingMonthBox()->setEditText(month);
    m_sheet->CalcVDP(nullptr);
    const QList<PreparedPage> pages = print(Which::NetGain);
    QCOMPARE(pages.size(), 1);
    QVERIFY(m_errors.isEmpty());
    const PreparedPage &page = pages[0];

    // Compares texts without any whitespace, so a wrap at a space or the non-breaking space before
    // the euro sign does not count as a difference.
    const auto withoutBlanks = [](QString s) {
        s.removeIf([](QChar c) { return c.isSpace(); });
        return s;
    };
    const auto where = [](const QRectF &r) {
        return QStringLiteral("%1..%2 x %3..%4")
            .arg(r.left())
            .arg(r.right())
            .arg(r.top())
            .arg(r.bottom());
    };
    QStringList faults;
    int figures = 0;
    for (const PlacedText &t : page.texts) {
        // Dereferenced without a check: every placed text is expected to have a template box of
        // the same name.
        const QString text = m_reports->frxNetGainAfterSale().FindObject(t.name)->text;
        for (const report::PlacedLine &line : t.lines) {
            if (!t.rect.contains(line.rect))
                faults << QStringLiteral("%1 \"%2\" at %3 outside %4")
                              .arg(t.name, line.text, where(line.rect), where(t.rect));
        }
        // The shown text must be the whole template text, so nothing is cut off or elided to fit
        // the box.
        if (withoutBlanks(shownText(t)) != withoutBlanks(text))
            faults << QStringLiteral("%1 shows \"%2\" for \"%3\"").arg(t.name, shownText(t), text);
        // Counts only filled lbl slots; mem boxes hold captions and are not counted.
        if (t.name.startsWith(QLatin1StringView("lbl")) && !text.isEmpty())
            ++figures;
    }
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    // The title, application title and address, the worksheet, the table.
    QCOMPARE(figures, 3 + 19 + 56);
    const PlacedText *percentBox = placed(page, u"lblSalesCommissionPercent");
    // The commission slot shows exactly what PercentToText gives, for example "6%" for 6 in the US
    // locale.
    QCOMPARE(shownText(*percentBox), PercentToText(commission));

    // When the tool is missing the test is skipped here, after the layout checks above have
    // already run.
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        QSKIP("pdftotext is not installed; the PDF file is not read back");
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("widest.pdf"));
    // Written into the temporary folder, which is removed together with dir.
    report::writePdf(pdf, pages);
    const QList<PdfWord> words = pdfWords(pdf);
    QVERIFY(!words.isEmpty());
    // Each box's words, found on paper by their middle: together they spell
    // its text, and none of them reaches out of the box.
    for (const PlacedText &t : page.texts) {
        if (t.lines.isEmpty())
            continue;
        QString spelt;
        QRectF ink;
        for (const PdfWord &w : words) {
            // A word belongs to a box when its centre lies inside the box; the ink rectangle grows
            // as the union of those words' boxes.
            if (t.rect.contains(w.box.center())) {
                spelt += w.text;
                // A default rectangle is null, so the first word found starts the union.
                ink = ink.isNull() ? w.box : ink.united(w.box);
            }
        }
        // Spelling is checked first; the horizontal edges are compared only when the words match,
        // with half a unit of slack on each side.
        if (withoutBlanks(spelt) != withoutBlanks(shownText(t)))
            faults << QStringLiteral("%1 reads \"%2\" on paper, \"%3\" in the layout")
                          .arg(t.name, spelt, shownText(t));
        else if (ink.left() < t.rect.left() - 0.5 || ink.right() > t.rect.right() + 0.5)
            faults << QStringLiteral("%1 \"%2\" at %3 on paper, outside %4")
                          .arg(t.name, spelt, where(ink), where(t.rect));
    }
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
}

// Suffixes name the footer slots per page: the first page has none. The to-do list's later pages
// use 3 and 4, so its suffixes skip 2.
void TestReports::checklistPagesCarryTheirFooters_data()
{
    QTest::addColumn<Which>("which");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QStringList>("suffixes");
    QTest::newRow("home inspection form")
        << Which::Inspection << "Home Inspection Form" << QStringList{"", "2", "3", "4"};
    QTest::newRow("to-do list") << Which::ToDo << "To Do List for Movers"
                                << QStringList{"", "3", "4"};
}

// Needs no worked example, since these two reports take nothing from the worksheet.
void TestReports::checklistPagesCarryTheirFooters()
{
    QFETCH(Which, which);
    QFETCH(QString, title);
    QFETCH(QStringList, suffixes);
    const QList<PreparedPage> pages = print(which);
    QCOMPARE(pages.size(), suffixes.size());
    const QString notice = web::ownershipNotice();

    for (qsizetype p = 0; p < pages.size(); ++p) {
        const PreparedPage &page = pages[p];
        const PlacedText *appTitle =
            placed(page, QStringLiteral("lblApplicationTitle") + suffixes[p]);
        const PlacedText *url = placed(page, QStringLiteral("lblURL") + suffixes[p]);
        QVERIFY(appTitle && url);
        QCOMPARE(shownText(*appTitle), QStringLiteral("Vendalo, " VDL_VERSION));
        QCOMPARE(shownText(*url), notice);
        // Left and right in the footer strip at the bottom of the sheet.
        QVERIFY(appTitle->rect.top() > 982 && appTitle->rect.bottom() < 1056);
        // The application title starts near the left margin, and the notice ends 2 units inside
        // the right edge of its box.
        QVERIFY(appTitle->lines[0].rect.left() < 40);
        QVERIFY(qAbs(url->lines[0].rect.right() - (url->rect.right() - 2)) < 1e-9);
        const bool footerRule =
            std::any_of(page.rules.begin(), page.rules.end(), [](const auto &r) {
                // Exact comparisons: the rule must sit at y 982 and be 712 long and 1.5 thick.
                return r.start.y() == 982 && r.length == 712 && r.thickness == 1.5;
            });
        QVERIFY(footerRule);
        // The title block is on the first page only.
        const PlacedText *reportTitle = placed(page, u"lblReportTitle");
        // The title block is placed on the first page only; its two header slots are present there
        // but place no lines.
        QCOMPARE(reportTitle != nullptr, p == 0);
        if (reportTitle) {
            QCOMPARE(shownText(*reportTitle), title);
            QVERIFY(placed(page, u"lblHeader1")->lines.isEmpty());
            QVERIFY(placed(page, u"lblHeader2")->lines.isEmpty());
        }
    }
    // Only the inspection form's template has a lblURL2 box.
    QCOMPARE(reportFor(which).FindObject(u"lblURL2") != nullptr, which == Which::Inspection);
    QVERIFY(m_errors.isEmpty());
}

void TestReports::checklistFootersNumberThePages_data()
{
    QTest::addColumn<Which>("which");
    // Zero marks a report whose pages must carry no page number at all.
    QTest::addColumn<int>("pageCount"); // 0: the pages carry no number
    QTest::newRow("home inspection form") << Which::Inspection << 4;
    QTest::newRow("to-do list") << Which::ToDo << 3;
    QTest::newRow("net gain") << Which::NetGain << 0;
}

void TestReports::checklistFootersNumberThePages()
{
    QFETCH(Which, which);
    QFETCH(int, pageCount);
    enterWorkedExample(*m_sheet);
    const QList<PreparedPage> pages = print(which);
    QVERIFY(!pages.isEmpty());
    static const QRegularExpression pageNumber(QStringLiteral("^Page (\\d+) of (\\d+)$"));

    for (qsizetype p = 0; p < pages.size(); ++p) {
        const PreparedPage &page = pages[p];
        QList<const PlacedText *> numbers;
        for (const PlacedText &t : page.texts) {
            // A text counts as a page number only when its whole shown text matches, and each
            // numbered page must hold exactly one.
            if (pageNumber.match(shownText(t)).hasMatch())
                numbers.append(&t);
        }
        if (pageCount == 0) {
            QVERIFY(numbers.isEmpty());
            continue;
        }
        QCOMPARE(numbers.size(), 1);
        const PlacedText &number = *numbers.first();
        QCOMPARE(shownText(number), QStringLiteral("Page %1 of %2").arg(p + 1).arg(pageCount));
        // The number uses an 11-unit font on a single line that lies inside its box.
        QCOMPARE(number.font.height, 11.0);
        QCOMPARE(number.lines.size(), 1);
        const QRectF ink = number.lines.first().rect;
        QVERIFY(number.rect.contains(ink));

        // In the footer, on the line of the application title and the
        // notice, between them, and clear of every other text on the page.
        const PlacedText *title = nullptr;
        const PlacedText *notice = nullptr;
        for (const PlacedText &t : page.texts) {
            // Matched by prefix, so the suffixed footer slots of later pages are found; the last
            // matching text wins.
            if (t.name.startsWith(QLatin1StringView("lblApplicationTitle")))
                title = &t;
            else if (t.name.startsWith(QLatin1StringView("lblURL")))
                notice = &t;
        }
        QVERIFY(title && notice && !title->lines.isEmpty() && !notice->lines.isEmpty());
        QVERIFY(ink.top() > 982 && ink.bottom() < 1056);
        // The number's top equals the title's top, so they share a footer line, with more than 20
        // units of gap to the title and to the notice.
        QCOMPARE(ink.top(), title->lines.first().rect.top());
        QVERIFY(title->lines.first().rect.right() < ink.left() - 20);
        QVERIFY(ink.right() < notice->lines.first().rect.left() - 20);
        // No line of any other text may overlap the number's ink.
        for (const PlacedText &t : page.texts) {
            if (&t == &number)
                continue;
            for (const report::PlacedLine &line : t.lines)
                QVERIFY2(!line.rect.intersects(ink), qPrintable(t.name));
        }
    }
    // The net gain report has no page numbers, so there is nothing to read back.
    if (pageCount == 0)
        return;

    // On paper: the four words on the footer line of each sheet.
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        QSKIP("pdftotext is not installed; the PDF file is not read back");
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("numbered.pdf"));
    report::writePdf(pdf, pages);
    const QList<PdfWord> words = pdfWords(pdf);
    for (int p = 0; p < pageCount; ++p) {
        QList<PdfWord> line;
        for (const PdfWord &w : words) {
            // Words of sheet p between the footer rule at 982 and 1010, above the footer notes,
            // sorted from left to right.
            if (w.page == p && w.box.top() > 982 && w.box.bottom() < 1010)
                line.append(w);
        }
        std::sort(line.begin(), line.end(),
                  [](const PdfWord &a, const PdfWord &b) { return a.box.left() < b.box.left(); });
        QStringList texts;
        for (const PdfWord &w : std::as_const(line))
            texts << w.text;
        const QString read = texts.join(QLatin1Char(' '));
        // The line reads the application title, then "Page n of m", then the ownership notice,
        // each word as the PDF text tool splits it.
        const QString expected =
            QStringLiteral("Vendalo, 2.2.10 Page %1 of %2 ").arg(p + 1).arg(pageCount) +
            web::ownershipNotice();
        QCOMPARE(read, expected);
        // Each word must end before the next begins, so the footer words do not overlap on paper.
        for (qsizetype i = 1; i < line.size(); ++i)
            QVERIFY(line[i - 1].box.right() < line[i].box.left());
    }
}

void TestReports::toDoListTasksSayWhatToDo_data()
{
    // Sections are numbered 1 to 7 and the range is inclusive; all phrases must appear in one
    // task, and present says whether such a task must exist.
    QTest::addColumn<int>("firstSection"); // where the task may stand, 1 to 7
    QTest::addColumn<int>("lastSection");
    QTest::addColumn<QStringList>("phrases"); // all in one task
    QTest::addColumn<bool>("present");

    QTest::newRow("the post office learns the new address early")
        << 1 << 3 << QStringList{"new address", "post office"} << true;
    QTest::newRow("a technician disconnects gas appliances")
        << 5 << 5 << QStringList{"qualified technician", "gas dryer", "gas stove"} << true;
    QTest::newRow("all damage or loss is noted")
        << 7 << 7 << QStringList{"note all damage or loss"} << true;
    // A negative row: the phrase must appear in no task anywhere in the list.
    QTest::newRow("no \"every damage\"") << 1 << 7 << QStringList{"every damage"} << false;
    QTest::newRow("held mail is collected on arrival")
        << 7 << 7 << QStringList{"mail held", "new post office"} << true;
}

// Reads the filled template without any preview, gathering the task texts of the chosen sections.
void TestReports::toDoListTasksSayWhatToDo()
{
    QFETCH(int, firstSection);
    QFETCH(int, lastSection);
    QFETCH(QStringList, phrases);
    QFETCH(bool, present);
    m_reports->fillToDoList();
    QStringList tasks;
    for (int section = firstSection; section <= lastSection; ++section) {
        // Tasks are numbered from 1, and the first missing number ends the section.
        for (int task = 1;; ++task) {
            const report::TextBox *box = m_reports->frxToDoList().FindObject(
                QStringLiteral("memSection%1Task%2").arg(section).arg(task));
            if (!box)
                break;
            tasks << box->text;
        }
    }
    // At least four tasks must be found, so an emptied or renamed template cannot pass a negative
    // row by finding nothing.
    QVERIFY(tasks.size() >= 4);
    const bool found = std::any_of(tasks.cbegin(), tasks.cend(), [&](const QString &task) {
        return std::all_of(phrases.cbegin(), phrases.cend(), [&](const QString &phrase) {
            // Matching ignores case, so a phrase at the start of a sentence still matches.
            return task.contains(phrase, Qt::CaseInsensitive);
        });
    });
    QVERIFY2(found == present, qPrintable(tasks.join(QLatin1Char('\n'))));
}

void TestReports::templatesFollowTheirTables_data()
{
    QTest::addColumn<Which>("which");
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRectF>("rect"); // on the sheet
    QTest::addColumn<double>("fontHeight");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<int>("hAlign");
    QTest::addColumn<int>("vAlign");
    QTest::addColumn<bool>("framed");
    // A "*" marks a slot that is filled at run time, whose text is not compared.
    QTest::addColumn<QString>("text"); // "*": a slot, not compared

    using report::HAlign;
    using report::VAlign;
    // Alignments are stored as ints so the rows stay plain; the test casts the placed values the
    // same way before comparing.
    const int L = int(HAlign::Left), C = int(HAlign::Center), R = int(HAlign::Right);
    const int T = int(VAlign::Top), M = int(VAlign::Center), B = int(VAlign::Bottom);
    // One-letter names keep each row on a single line.
    const Which n = Which::NetGain, i = Which::Inspection, t = Which::ToDo;
    // clang-format off
    QTest::newRow("net title") << n << 0 << "lblReportTitle" << QRectF(40, 21, 696, 30) << 21.0 << true << L << T << false << "*";
    QTest::newRow("net header 2") << n << 0 << "lblHeader2" << QRectF(40, 64, 696, 18) << 13.0 << true << R << T << false << "*";
    QTest::newRow("net heading") << n << 0 << "memHeading" << QRectF(241, 97, 310, 19) << 15.0 << true << C << B << false << "Home Selling Carrying Costs";
    QTest::newRow("net price caption") << n << 0 << "memLeftCaption1" << QRectF(47, 141, 150, 15) << 11.0 << false << R << B << false << "Your Desired Sale Price";
    QTest::newRow("net price") << n << 0 << "lblSalesPrice" << QRectF(202, 141, 135, 15) << 11.0 << false << R << T << false << "*";
    QTest::newRow("net HOA dues") << n << 0 << "lblAnnualHOADues" << QRectF(201, 309, 135, 15) << 11.0 << false << R << T << false << "*";
    QTest::newRow("net other fees caption") << n << 0 << "memRightCaption8" << QRectF(435, 338, 150, 15) << 11.0 << false << R << B << false << "Other Fees";
    QTest::newRow("net other fees") << n << 0 << "lblOtherFees" << QRectF(593, 338, 135, 15) << 11.0 << false << R << T << false << "*";
    QTest::newRow("net commission percent") << n << 0 << "lblSalesCommissionPercent" << QRectF(534, 281, 47, 15) << 11.0 << false << R << T << false << "*";
    QTest::newRow("net penalty caption") << n << 0 << "memRightCaption5" << QRectF(383, 253, 198, 15) << 11.0 << false << R << B << false << "Mortgage Prepayment Penalty";
    QTest::newRow("net sales costs") << n << 0 << "lblSalesCosts" << QRectF(593, 374, 135, 15) << 11.0 << false << R << T << false << "*";
    // The table's first slot is at top 433 and its last at 706, 13 lines of 21 units further down.
    QTest::newRow("net first table slot") << n << 0 << "lbl0_1" << QRectF(230, 433, 101, 15) << 11.0 << false << R << B << false << "*";
    QTest::newRow("net last table slot") << n << 0 << "lbl13_4" << QRectF(582, 706, 101, 15) << 11.0 << false << R << B << false << "*";
    QTest::newRow("net caption line 13") << n << 0 << "memLine13" << QRectF(82, 707, 101, 15) << 11.0 << false << R << B << false << "12 Months:";
    QTest::newRow("net application title") << n << 0 << "lblApplicationTitle" << QRectF(32, 986, 352, 18) << 11.0 << false << L << T << false << "*";
    QTest::newRow("net url") << n << 0 << "lblURL" << QRectF(432, 986, 312, 18) << 11.0 << false << R << T << false << "*";
    QTest::newRow("net note") << n << 0 << "memFooterNote" << QRectF(32, 1010, 712, 46) << 11.0 << false << L << T << false
        << "NOTE:  Though effort was made to ensure the accuracy of these calculations, there is  NO WARRANTY,  express or implied, for the accuracy or applicability of this information to your particular financial question.  Please consult your own financial advisor before making any financial decision based upon these results.";

    QTest::newRow("form header 1") << i << 0 << "lblHeader1" << QRectF(30, 31, 696, 18) << 15.0 << true << L << T << false << "*";
    QTest::newRow("form introduction") << i << 0 << "memIntroduction" << QRectF(56, 91, 681, 69) << 11.0 << false << L << T << false << "*";
    QTest::newRow("form interior title") << i << 0 << "memGeneralInteriorTitle" << QRectF(56, 164, 150, 30) << 12.0 << true << C << M << true << "GENERAL INTERIOR";
    QTest::newRow("form condition") << i << 0 << "memGeneralInteriorCondition" << QRectF(206, 164, 170, 15) << 11.0 << false << C << M << true << "Condition";
    QTest::newRow("form great") << i << 0 << "memGeneralInteriorRating5" << QRectF(342, 179, 34, 15) << 11.0 << false << C << M << true << "Great";
    QTest::newRow("form notes heading") << i << 0 << "memKitchenNotes" << QRectF(376, 409, 361, 30) << 12.0 << true << C << M << true << "NOTES";
    QTest::newRow("form first interior row") << i << 0 << "memGeneralInteriorRow1Item" << QRectF(56, 194, 150, 21) << 11.0 << false << C << M << true << "Interior Walls";
    QTest::newRow("form last kitchen notes") << i << 0 << "memKitchenRow19Notes" << QRectF(376, 817, 361, 21) << 11.0 << false << C << M << true << "";
    QTest::newRow("form rooms first row") << i << 1 << "memRoomsRow1Item" << QRectF(56, 81, 150, 34) << 11.0 << false << C << M << true << "Foyer/Entrance";
    // The write-in row is aligned left and top, unlike the centred item rows above it.
    QTest::newRow("form rooms write-in") << i << 1 << "memRoomsRow22Item" << QRectF(56, 795, 150, 34) << 11.0 << false << L << T << true << "Other";
    QTest::newRow("form exterior rating") << i << 2 << "memExteriorRow6Rating3" << QRectF(274, 251, 34, 34) << 11.0 << false << C << M << true << "";
    QTest::newRow("form systems last row") << i << 3 << "memSystemsRow12Item" << QRectF(50, 455, 150, 34) << 11.0 << false << C << M << true << "Light Switches";
    QTest::newRow("form additional notes") << i << 3 << "memAdditionalNotes" << QRectF(50, 497, 681, 30) << 12.0 << true << C << M << true << "ADDITIONAL NOTES";
    QTest::newRow("form last note box") << i << 3 << "memAdditionalNotes9" << QRectF(50, 800, 681, 34) << 11.0 << false << L << T << true << "";
    QTest::newRow("form url 3") << i << 2 << "lblURL3" << QRectF(433, 987, 312, 18) << 11.0 << false << R << T << false << "*";
    QTest::newRow("form note 3") << i << 2 << "memFooterNote3" << QRectF(33, 1006, 712, 43) << 11.0 << false << L << T << false
        << "NOTE:  This form is designed only to help you conduct a quick review of a particular property.  This form is NOT a substitute for a professional home inspection.  While a professional home inspection may not be required as part of your real estate purchase, you should consult your own professional home inspector to obtain a good analysis of the property you wish to acquire.";

    QTest::newRow("list title") << t << 0 << "lblReportTitle" << QRectF(41, 7, 696, 30) << 21.0 << true << L << T << false << "*";
    QTest::newRow("list introduction") << t << 0 << "memIntroduction" << QRectF(66, 92, 693, 86) << 13.0 << false << L << T << false << "*";
    // Heading texts are compared exactly, including their two leading spaces.
    QTest::newRow("list first heading") << t << 0 << "memSection1Heading" << QRectF(66, 198, 612, 30) << 15.0 << true << L << M << true << "  Four Weeks Before You Move ...";
    QTest::newRow("list completed") << t << 0 << "memSection1Completed" << QRectF(678, 198, 68, 30) << 12.0 << true << C << M << true << "Completed";
    QTest::newRow("list third task") << t << 0 << "memSection1Task3" << QRectF(66, 270, 612, 63) << 12.0 << false << L << M << true << "*";
    QTest::newRow("list two weeks heading") << t << 0 << "memSection3Heading" << QRectF(66, 631, 612, 30) << 15.0 << true << L << M << true << "  Two Weeks Before You Move ...";
    QTest::newRow("list two weeks last tick") << t << 0 << "memSection3Tick4" << QRectF(678, 724, 68, 42) << 12.0 << false << C << M << true << "";
    QTest::newRow("list moving day") << t << 1 << "memSection6Heading" << QRectF(50, 683, 612, 30) << 15.0 << true << L << M << true << "  Moving Day ...";
    QTest::newRow("list moving day last") << t << 1 << "memSection6Task4" << QRectF(50, 839, 612, 21) << 12.0 << false << L << M << true << "*";
    QTest::newRow("list arrival last") << t << 2 << "memSection7Task11" << QRectF(48, 375, 612, 42) << 12.0 << false << L << M << true << "*";
    QTest::newRow("list application title 3") << t << 1 << "lblApplicationTitle3" << QRectF(32, 986, 352, 18) << 11.0 << false << L << T << false << "*";
    // clang-format on
}

// Each row picks a page of the prepared report and compares the placed box with the expected
// geometry and font.
void TestReports::templatesFollowTheirTables()
{
    QFETCH(Which, which);
    QFETCH(int, page);
    QFETCH(QString, name);
    const QList<PreparedPage> pages = print(which);
    QVERIFY(page < pages.size());
    const PlacedText *box = placed(pages[page], name);
    QVERIFY2(box, qPrintable(name));
    // QTEST fetches the expected value from the named column and compares; rectangles must match
    // exactly.
    QTEST(box->rect, "rect");
    QTEST(box->font.height, "fontHeight");
    QTEST(box->font.bold, "bold");
    QTEST(int(box->hAlign), "hAlign");
    QTEST(int(box->vAlign), "vAlign");
    QTEST(box->framed, "framed");
    QFETCH(QString, text);
    // The template text is compared only for fixed texts, not for run-time slots.
    if (text != QLatin1StringView("*"))
        QCOMPARE(reportFor(which).FindObject(name)->text, text);
}

// Checks that box names are unique within each template and that the horizontal rules sit where
// expected.
void TestReports::slotNamesAreUniqueAndRulesInPlace()
{
    for (Which which : {Which::NetGain, Which::Inspection, Which::ToDo}) {
        QSet<QString> names;
        int boxes = 0;
        for (const report::TemplatePage &page : reportFor(which).pages()) {
            for (const report::Band &band : page.bands) {
                for (const report::TextBox &box : band.boxes) {
                    // Lowercased, so two names differing only in case count as one and make the
                    // set smaller than the box count.
                    names.insert(box.name.toLower());
                    ++boxes;
                }
            }
        }
        QCOMPARE(names.size(), boxes);
    }
    // The lookup ignores case: "LBLURL" finds the box named lblURL.
    QCOMPARE(m_reports->frxNetGainAfterSale().FindObject(u"LBLURL")->name,
             QStringLiteral("lblURL"));
    QCOMPARE(m_reports->frxToDoList().FindObject(u"LBLURL4")->name, QStringLiteral("lblURL4"));
    const QList<PreparedPage> net = print(Which::NetGain);
    // The net gain page has exactly three rules: the header rule at y 85, the 2-unit rule at y 411
    // above the table, and the footer rule at y 982.
    QCOMPARE(net[0].rules.size(), 3);
    QVERIFY(net[0].rules.contains(report::PlacedRule{QPointF(32, 85), 712, 1}));
    QVERIFY(net[0].rules.contains(report::PlacedRule{QPointF(249, 411), 295, 2}));
    QVERIFY(net[0].rules.contains(report::PlacedRule{QPointF(32, 982), 712, 1.5}));
    const QList<PreparedPage> form = print(Which::Inspection);
    QVERIFY(form[0].rules.contains(report::PlacedRule{QPointF(40, 88), 712, 1}));
    QVERIFY(form[3].rules.contains(report::PlacedRule{QPointF(33, 982), 712, 1.5}));
    const QList<PreparedPage> list = print(Which::ToDo);
    QVERIFY(list[0].rules.contains(report::PlacedRule{QPointF(56, 89), 712, 1}));
    QVERIFY(list[1].rules.contains(report::PlacedRule{QPointF(33, 982), 712, 1.5}));
}

// Boxes removed from the template are skipped without error while the other slots are still
// filled.
void TestReports::missingSlotIsSkipped()
{
    enterWorkedExample(*m_sheet);
    // A template without lblURL and without the last table slot.
    for (report::Band &band : m_reports->frxNetGainAfterSale().pages()[0].bands) {
        band.boxes.removeIf([](const report::TextBox &b) {
            return b.name == QLatin1StringView("lblURL") || b.name == QLatin1StringView("lbl13_4");
        });
    }
    const QList<PreparedPage> pages = print(Which::NetGain);
    QCOMPARE(pages.size(), 1);
    QVERIFY(m_errors.isEmpty());
    QVERIFY(!placed(pages[0], u"lblURL"));
    QCOMPARE(shownText(*placed(pages[0], u"lblApplicationTitle")),
             QStringLiteral("Vendalo, " VDL_VERSION));
    // The slot beside the removed lbl13_4 is still filled.
    QCOMPARE(shownText(*placed(pages[0], u"lbl13_3")), QStringLiteral("($19,777)"));
    // setSlot reports a missing box by returning false.
    QVERIFY(!Reports::setSlot(m_reports->frxNetGainAfterSale(), u"lblURL", QStringLiteral("x")));
}

void TestReports::previewOffersTheCommandsOfItsReport_data()
{
    QTest::addColumn<Which>("which");
    QTest::addColumn<QStringList>("offered");
    QTest::addColumn<QStringList>("missing");
    const QStringList common = {"actPrint",     "actZoomIn",    "actZoomOut",    "actActualSize",
                                "actPageWidth", "actWholePage", "actFullScreen", "actClose"};
    const QStringList navigation = {"actFirstPage", "actPriorPage", "actNextPage", "actLastPage"};
    const QStringList files = {"actOpen", "actSave"};
    // The one-page net gain report offers file commands but no page navigation; the checklists
    // offer navigation but no file commands.
    QTest::newRow("net gain") << Which::NetGain << common + files << navigation;
    QTest::newRow("home inspection form") << Which::Inspection << common + navigation << files;
    QTest::newRow("to-do list") << Which::ToDo << common + navigation << files;
}

// Checks the preview's state, commands, shortcuts and icons while it is shown.
void TestReports::previewOffersTheCommandsOfItsReport()
{
    QFETCH(Which, which);
    QFETCH(QStringList, offered);
    QFETCH(QStringList, missing);
    bool checked = false;
    m_onPreview = [&](ReportPreview &preview) {
        checked = true;
        QCOMPARE(preview.windowTitle(), QStringLiteral("Preview"));
        QVERIFY(preview.isModal());
        QVERIFY(preview.windowState() & Qt::WindowMaximized);
        QCOMPARE(preview.previewWidget()->zoomFactor(), 1.0);
        QCOMPARE(preview.previewWidget()->pageCount(), int(preview.pages().size()));
        QCOMPARE(preview.previewWidget()->currentPage(), 1);
        QCOMPARE(preview.parentWidget(), &m_window);
        QSet<QKeySequence> keys;
        for (const QString &name : offered) {
            QAction *action = preview.command(name);
            QVERIFY2(action, qPrintable(name));
            QVERIFY2(!action->shortcut().isEmpty(), qPrintable(name));
            // Shortcuts must be present and distinct across all offered commands.
            QVERIFY2(!keys.contains(action->shortcut()), qPrintable(name));
            keys.insert(action->shortcut());
            // Every command on the toolbar shows a picture, none a text.
            QVERIFY2(!action->icon().isNull(), qPrintable(name));
            // The icon is drawn at 24 by 24, and pixels with any opacity are counted; at least 72
            // of the 576, one eighth, must be drawn, so a blank icon fails.
            const QImage picture = action->icon().pixmap(QSize(24, 24)).toImage();
            int drawn = 0;
            for (int y = 0; y < picture.height(); ++y) {
                for (int x = 0; x < picture.width(); ++x)
                    drawn += picture.pixelColor(x, y).alpha() > 0 ? 1 : 0;
            }
            QVERIFY2(drawn >= 24 * 24 / 8, qPrintable(name));
        }
        for (const QString &name : missing)
            QVERIFY2(!preview.command(name), qPrintable(name));
        QCOMPARE(preview.command(u"actClose")->shortcut(), QKeySequence(Qt::Key_Escape));
        // A page number spin box exists only for the reports that have page navigation.
        QCOMPARE(preview.findChild<QSpinBox *>() != nullptr, which != Which::NetGain);
    };
    print(which);
    QVERIFY(checked);
}

// The preview must be shown and active, since key clicks go to the focused widget.
void TestReports::pageNavigationByKeyboard()
{
    bool checked = false;
    m_onPreview = [&](ReportPreview &preview) {
        preview.show();
        QVERIFY(waitForActiveWindow(&preview));
        QPrintPreviewWidget *view = preview.previewWidget();
        auto *pageNumber = preview.findChild<QSpinBox *>(QStringLiteral("spnPageNumber"));
        QCOMPARE(view->pageCount(), 4);
        QCOMPARE(pageNumber->maximum(), 4);
        QVERIFY(!preview.command(u"actPriorPage")->isEnabled());
        // Each page is shown from its top edge, where the title block is.
        const auto showsTopOf = [&](int page) {
            const QRectF sheet = preview.pageArea(page);
            const QRectF visible = preview.visiblePageArea();
            return !sheet.isEmpty() && visible.top() <= sheet.top() &&
                   sheet.top() < visible.bottom() && sheet.bottom() > visible.bottom();
        };
        // Retried, since the first scroll position may be set only after layout.
        QTRY_VERIFY(showsTopOf(1));

        // PageDown moves one page on, Ctrl+End jumps to the last page, and at the last page Next
        // is disabled.
        QTest::keyClick(&preview, Qt::Key_PageDown);
        QCOMPARE(view->currentPage(), 2);
        QCOMPARE(pageNumber->value(), 2);
        QVERIFY(showsTopOf(2));
        QTest::keyClick(&preview, Qt::Key_End, Qt::ControlModifier);
        QCOMPARE(view->currentPage(), 4);
        QVERIFY(showsTopOf(4));
        QVERIFY(!preview.command(u"actNextPage")->isEnabled());
        QTest::keyClick(&preview, Qt::Key_PageUp);
        QCOMPARE(view->currentPage(), 3);
        QVERIFY(showsTopOf(3));
        QTest::keyClick(&preview, Qt::Key_Home, Qt::ControlModifier);
        QCOMPARE(view->currentPage(), 1);
        QVERIFY(showsTopOf(1));
        // The page number by its mnemonic, then typed.
        QTest::keyClick(&preview, Qt::Key_E, Qt::AltModifier);
        QCOMPARE(QApplication::focusWidget(), pageNumber);
        pageNumber->selectAll();
        QTest::keyClicks(pageNumber, QStringLiteral("3"));
        QTest::keyClick(pageNumber, Qt::Key_Return);
        QCOMPARE(view->currentPage(), 3);
        // Zoom by keyboard changes the view only.
        auto *zoomShown = preview.findChild<QLabel *>(QStringLiteral("lblZoom"));
        // The label shows the zoom as a percentage; Ctrl+Plus raises it to 125 %, two Ctrl+Minus
        // bring it to 80 %, and Ctrl+0 returns it to 100 %.
        QCOMPARE(zoomShown->text(), QStringLiteral("100 %"));
        QTest::keyClick(&preview, Qt::Key_Plus, Qt::ControlModifier);
        QCOMPARE(view->zoomFactor(), 1.25);
        QCOMPARE(zoomShown->text(), QStringLiteral("125 %"));
        QTest::keyClick(&preview, Qt::Key_Minus, Qt::ControlModifier);
        QTest::keyClick(&preview, Qt::Key_Minus, Qt::ControlModifier);
        QCOMPARE(zoomShown->text(), QStringLiteral("80 %"));
        QTest::keyClick(&preview, Qt::Key_0, Qt::ControlModifier);
        QCOMPARE(view->zoomFactor(), 1.0);
        QCOMPARE(zoomShown->text(), QStringLiteral("100 %"));
        // F11 toggles full screen on and off.
        QTest::keyClick(&preview, Qt::Key_F11);
        QVERIFY(preview.windowState() & Qt::WindowFullScreen);
        QTest::keyClick(&preview, Qt::Key_F11);
        QVERIFY(!(preview.windowState() & Qt::WindowFullScreen));
        checked = true;
    };
    print(Which::Inspection);
    QVERIFY(checked);
    // The pages of the four-page form are still recorded after the hook returns.
    QCOMPARE(m_shown.size(), 4);
    QVERIFY(m_errors.isEmpty());
}

// Escape closes the preview and leaves Rejected as its result.
void TestReports::escapeClosesThePreview()
{
    bool checked = false;
    m_onPreview = [&](ReportPreview &preview) {
        preview.show();
        QVERIFY(waitForActiveWindow(&preview));
        QTest::keyClick(&preview, Qt::Key_Escape);
        QVERIFY(!preview.isVisible());
        QCOMPARE(preview.result(), int(QDialog::Rejected));
        checked = true;
    };
    print(Which::ToDo);
    QVERIFY(checked);
}

// In full screen, Escape only leaves full screen, back to maximized, and unchecks the toggle while
// Close keeps Escape as its shortcut. Two rounds show this repeats.
void TestReports::escapeLeavesFullScreenBeforeItCloses()
{
    bool checked = false;
    m_onPreview = [&](ReportPreview &preview) {
        preview.show();
        QVERIFY(waitForActiveWindow(&preview));
        QAction *fullScreen = preview.command(u"actFullScreen");
        QAction *close = preview.command(u"actClose");
        for (int round = 0; round < 2; ++round) {
            QTest::keyClick(&preview, Qt::Key_F11);
            QVERIFY(preview.windowState() & Qt::WindowFullScreen);
            QVERIFY(fullScreen->isChecked());
            QTest::keyClick(&preview, Qt::Key_Escape);
            QVERIFY(preview.isVisible());
            QVERIFY(!(preview.windowState() & Qt::WindowFullScreen));
            QVERIFY(preview.windowState() & Qt::WindowMaximized);
            QVERIFY(!fullScreen->isChecked());
            QCOMPARE(close->shortcut(), QKeySequence(Qt::Key_Escape));
        }
        // The toolbar's Close still closes in full screen.
        fullScreen->trigger();
        QVERIFY(preview.windowState() & Qt::WindowFullScreen);
        QVERIFY(close->isEnabled());
        // F11 leaves full screen, so the Escape that follows closes the dialog with Rejected.
        QTest::keyClick(&preview, Qt::Key_F11);
        QTest::keyClick(&preview, Qt::Key_Escape);
        QVERIFY(!preview.isVisible());
        QCOMPARE(preview.result(), int(QDialog::Rejected));
        checked = true;
    };
    print(Which::NetGain);
    QVERIFY(checked);
}

void TestReports::previewComesBackToASizeThatFits_data()
{
    QTest::addColumn<QRect>("area"); // where windows may lie on the screen
    // An invalid size means the framed window must fit the area, at most 2 units smaller in each
    // direction.
    QTest::addColumn<QSize>("size"); // empty: no larger than the area leaves
    // On the large area the preview's size is exactly 1000 by 750.
    QTest::newRow("1280x1024") << QRect(0, 0, 1280, 1024) << QSize(1000, 750);
    QTest::newRow("800x600") << QRect(0, 0, 800, 600) << QSize();
    QTest::newRow("640x480 under a panel") << QRect(0, 30, 640, 450) << QSize();
}

// Maximized, the preview fills the screen; taken out of it, it must not
// come back larger than the screen.
void TestReports::previewComesBackToASizeThatFits()
{
    QFETCH(QRect, area);
    QFETCH(QSize, size);
    // Every screen area query returns the row's rectangle; cleanup removes this provider.
    platform::setScreenAreaProvider([&](const QWidget *) { return area; });
    bool checked = false;
    m_onPreview = [&](ReportPreview &preview) {
        QVERIFY(preview.windowState() & Qt::WindowMaximized);
        // The window's size grown by its frame margins, the outer size compared with the area.
        const QSize normal = preview.size().grownBy(platform::windowFrameMargins(&preview));
        if (size.isValid()) {
            QCOMPARE(preview.size(), size);
        } else {
            // For the 800 by 600 area, the framed size must be from 798 by 598 up to 800 by 600.
            QVERIFY(normal.width() <= area.width() && normal.height() <= area.height());
            QVERIFY(normal.width() >= area.width() - 2 && normal.height() >= area.height() - 2);
        }
        checked = true;
    };
    print(Which::ToDo);
    QVERIFY(checked);
}

void TestReports::saveUnderAFileSizeLimitFailsWithoutKilling()
{
    // With SIGXFSZ at its default, the kernel would end a program that writes
    // past its file-size limit, and the run's figures with it.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("report.vdr"));
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The variable tells the child where to save, and it is what makes that test run instead of
    // skipping.
    env.insert(QStringLiteral("VDL_SAVE_REPORT_TO"), path);
    child.setProcessEnvironment(env);
    // The shell sets the file-size limit, then exec replaces it with this test program. $0 is the
    // program path passed after the script, and the argument runs only saveTheNetGainReportTo.
    child.start(QStringLiteral("/bin/sh"),
                {QStringLiteral("-c"), QStringLiteral("ulimit -f 1 && exec \"$0\" saveTheNetGainReportTo"),
                 QCoreApplication::applicationFilePath()});
    QVERIFY(child.waitForFinished(60000));
    const QByteArray out = child.readAllStandardOutput();
    // A normal exit with code 0 shows the child was not ended by a signal and its test passed; its
    // output is shown when the code differs.
    QCOMPARE(child.exitStatus(), QProcess::NormalExit);
    QVERIFY2(child.exitCode() == 0, out.constData());
    QVERIFY2(out.contains("refused with: The report could not be saved as"), out.constData());
    // The listing includes hidden files, so the refused save must leave no file, partial or
    // temporary, in the folder.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
}

// Skips unless run as the child of saveUnderAFileSizeLimitFailsWithoutKilling, and prints the
// refusal to standard output for the parent to read.
void TestReports::saveTheNetGainReportTo()
{
    const QString path = qEnvironmentVariable("VDL_SAVE_REPORT_TO");
    if (path.isEmpty())
        QSKIP("run by saveUnderAFileSizeLimitFailsWithoutKilling");
    enterWorkedExample(*m_sheet);
    // Prepares the pages directly, without any preview.
    const QList<PreparedPage> pages = report::prepareReport(m_reports->fillNetGainAfterSale(*m_sheet));
    try {
        // Must throw ReportFileError; if saving returns, the test fails.
        report::saveReportFile(path, pages);
        QFAIL("a report of more than 1 KiB was saved under a 1 KiB limit");
    } catch (const report::ReportFileError &e) {
        std::printf("refused with: %s\n", qPrintable(e.userText()));
    }
}

// A saved report, opened later into a preview of other figures, must replace that preview's pages
// with the saved ones.
void TestReports::saveThenOpenGivesTheSavedPage()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    enterWorkedExample(*m_sheet);

    // Save the report of the worked example; ".vdr" is added to a bare name.
    reportdialogs::setSaveFileNameHandler(
        [&](QWidget *) { return dir.filePath(QStringLiteral("july")); });
    m_onPreview = [](ReportPreview &preview) {
        preview.command(u"actSave")->trigger();
    };
    // The preview triggers Save, and the bare name "july" is saved as july.vdr.
    const QList<PreparedPage> saved = print(Which::NetGain);
    QVERIFY(QFile::exists(dir.filePath(QStringLiteral("july.vdr"))));

    // A later report, of other figures, opens the saved one instead.
    m_sheet->field(u"edtVDPDesiredSalesPrice")->setValue(300000);
    m_sheet->CalcVDP(nullptr);
    reportdialogs::setOpenFileNameHandler(
        [&](QWidget *) { return dir.filePath(QStringLiteral("july.vdr")); });
    QList<PreparedPage> opened;
    int pagesBefore = 0;
    m_onPreview = [&](ReportPreview &preview) {
        QVERIFY(preview.pages() != saved);
        preview.command(u"actOpen")->trigger();
        opened = preview.pages();
        // Read after Open: the preview shows one page.
        pagesBefore = preview.previewWidget()->pageCount();
    };
    print(Which::NetGain);
    QCOMPARE(opened, saved);
    QCOMPARE(pagesBefore, 1);
    // The price comes from the saved file, not from the 300000 now in the field.
    QCOMPARE(shownText(*placed(opened[0], u"lblSalesPrice")), QStringLiteral("$258,000.00"));
    QVERIFY(m_errors.isEmpty());
}

// An unreadable file must raise a runtime error to the error handler, leaving the preview's pages
// unchanged and the preview usable.
void TestReports::damagedFileGoesToTheSinkAndThePreviewGoesOn()
{
    QTemporaryDir dir;
    const QString damaged = dir.filePath(QStringLiteral("damaged.vdr"));
    QFile file(damaged);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // JSON cut off in the middle of the first page, so the file cannot be read.
    file.write(R"({"format":"Vendalo report","version":1,"pages":[{"width":816,"height":)");
    file.close();
    reportdialogs::setOpenFileNameHandler([&](QWidget *) { return damaged; });
    reportdialogs::setSaveFileNameHandler(
        [&](QWidget *) { return dir.filePath(QStringLiteral("after.vdr")); });

    enterWorkedExample(*m_sheet);
    bool checked = false;
    m_onPreview = [&](ReportPreview &preview) {
        preview.show();
        const QList<PreparedPage> before = preview.pages();
        preview.command(u"actOpen")->trigger();
        QCOMPARE(m_errors.size(), 1);
        QVERIFY(isRuntimeError(m_errors[0]));
        // The error must carry text for the user.
        QVERIFY(!whatOf(m_errors[0]).isEmpty());
        m_errors.clear();
        // Nothing changed and the preview is still there to use.
        QVERIFY(preview.isVisible());
        QCOMPARE(preview.pages(), before);
        QCOMPARE(preview.previewWidget()->pageCount(), 1);
        // Saving after the failed open writes the unchanged pages, and loading that file back
        // gives them again.
        preview.command(u"actSave")->trigger();
        QCOMPARE(report::loadReportFile(dir.filePath(QStringLiteral("after.vdr"))), before);
        checked = true;
    };
    print(Which::NetGain);
    QVERIFY(checked);
}

void TestReports::unusableFileTellsTheUserWhatIsWrong_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("reason"); // a part of what the user is told
    QTest::newRow("newer version") << "version 2" << "has version 2, which this version of Vendalo cannot read";
    QTest::newRow("cut short") << "cut short" << "This is not a Vendalo report file";
    QTest::newRow("binary") << "binary" << "This is not a Vendalo report file";
    // One byte over maxReportFileSize gives the size message.
    QTest::newRow("too large") << "too large" << "larger than 4 MiB";
    QTest::newRow("folder") << "folder" << "not a file of its own";
    // A named pipe would keep the program waiting for good if it were opened.
    QTest::newRow("pipe") << "pipe" << "not a file of its own";
    QTest::newRow("missing") << "missing" << "There is no such file";
}

// Each row makes one kind of unusable file and checks that the user is told the path, the reason
// and that the report on show is unchanged.
void TestReports::unusableFileTellsTheUserWhatIsWrong()
{
    // A file the user chose is no fault of the program: the user is told
    // which file, what is wrong with it and that the report on show stays.
    QFETCH(QString, kind);
    QFETCH(QString, reason);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("chosen.vdr"));
    QFile file(path);
    if (kind == u"folder") {
        QVERIFY(QDir().mkdir(path));
    } else if (kind == u"pipe") {
        // A named pipe with owner read and write permissions.
        QVERIFY(::mkfifo(QFile::encodeName(path).constData(), 0600) == 0);
    } else if (kind != u"missing") {
        QVERIFY(file.open(QIODevice::WriteOnly));
        if (kind == u"version 2")
            file.write(R"({"format":"Vendalo report","version":2,"pages":[]})");
        else if (kind == u"cut short")
            file.write(R"({"format":"Vendalo report","version":1,"pages":[{"width":816,)");
        else if (kind == u"binary")
            file.write(QByteArray("\x7F" "ELF\x02\x01\x01\0\0\0", 10));
        else if (kind == u"too large")
            file.write(QByteArray(report::maxReportFileSize + 1, ' '));
        file.close();
    }
    reportdialogs::setOpenFileNameHandler([&](QWidget *) { return path; });

    enterWorkedExample(*m_sheet);
    bool checked = false;
    m_onPreview = [&](ReportPreview &preview) {
        const QList<PreparedPage> before = preview.pages();
        preview.command(u"actOpen")->trigger();
        QCOMPARE(m_errors.size(), 1);
        QString told;
        try {
            std::rethrow_exception(m_errors.takeFirst());
        } catch (const UserError &e) {
            told = e.userText();
        } catch (...) {
        }
        // The path appears with the platform's native separators.
        QVERIFY2(told.contains(QDir::toNativeSeparators(path)), qPrintable(told));
        QVERIFY2(told.contains(reason), qPrintable(told));
        QVERIFY2(told.contains(QStringLiteral("The report on show is unchanged.")), qPrintable(told));
        QCOMPARE(preview.pages(), before);
        checked = true;
    };
    print(Which::NetGain);
    QVERIFY(checked);
}

// Three print dialogs: a page range with two copies, then the defaults, then a cancel. Each PDF's
// page count shows what was printed.
void TestReports::printingFromThePreview()
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("printed.pdf"));
    int dialogs = 0;
    reportdialogs::setPrintDialogHandler([&](QPrinter &printer, int pageCount, QWidget *parent) {
        ++dialogs;
        // Every print starts from one collated copy of all pages.
        [&] {
            QCOMPARE(pageCount, 4);
            QVERIFY(parent);
            // Each dialog must open with one collated copy of all pages, even after the first
            // dialog changed these settings.
            QCOMPARE(printer.copyCount(), 1);
            QVERIFY(printer.collateCopies());
            QCOMPARE(printer.printRange(), QPrinter::AllPages);
        }();
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        if (dialogs == 1) {
            printer.setPrintRange(QPrinter::PageRange);
            printer.setFromTo(2, 3);
            printer.setCopyCount(2);
        }
        // True for the first two dialogs and false for the third, which prints nothing.
        return dialogs < 3; // the third time the user cancels
    });
    m_onPreview = [&](ReportPreview &preview) {
        preview.command(u"actPrint")->trigger();
        // Pages 2 and 3 in two copies give 4 PDF pages.
        QCOMPARE(pdfPageCount(pdf), 4); // pages 2 and 3, twice
        QVERIFY(QFile::remove(pdf));
        preview.command(u"actPrint")->trigger();
        QCOMPARE(pdfPageCount(pdf), 4); // all four, once
        QVERIFY(QFile::remove(pdf));
        preview.command(u"actPrint")->trigger();
        QVERIFY(!QFile::exists(pdf));
    };
    print(Which::Inspection);
    QCOMPARE(dialogs, 3);
    QVERIFY(m_errors.isEmpty());
}

// Printing to an unwritable path must send a runtime error to the error handler, with the preview
// as sender, and leave the preview open.
void TestReports::printerFailureGoesToTheSink()
{
    reportdialogs::setPrintDialogHandler([&](QPrinter &printer, int, QWidget *) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(QStringLiteral("/nonexistent-folder/vendalo/printed.pdf"));
        return true;
    });
    bool checked = false;
    m_onPreview = [&](ReportPreview &preview) {
        preview.show();
        // The painter warning is expected, so the test does not fail on it.
        QTest::ignoreMessage(QtWarningMsg, "QPainter::begin(): Returned false");
        preview.command(u"actPrint")->trigger();
        QCOMPARE(m_errors.size(), 1);
        QVERIFY(isRuntimeError(m_errors[0]));
        QCOMPARE(m_errorSenders[0], &preview);
        m_errors.clear();
        QVERIFY(preview.isVisible());
        checked = true;
    };
    print(Which::ToDo);
    QVERIFY(checked);
}

// Print setup and the print dialog must work on the same shared QPrinter from PrintingService.
void TestReports::printSetupWorksOnThePrinterThePreviewsUse()
{
    QPrinter *setUp = nullptr;
    QWidget *setUpParent = nullptr;
    reportdialogs::setPrintSetupHandler([&](QPrinter &printer, QWidget *parent) {
        setUp = &printer;
        setUpParent = parent;
        // The user picks A4; the reports still go out on US Letter.
        printer.setPageSize(QPageSize(QPageSize::A4));
    });
    // Setup gets the printer and the main window as parent, and it makes no templates.
    m_reports->MnuFilePrintSetupClick(&m_window);
    QCOMPARE(setUp, &PrintingService::instance().printer());
    QCOMPARE(setUpParent, &m_window);
    // Setting up prepares nothing.
    QVERIFY(!m_reports->templatesMade());

    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("setup.pdf"));
    QPrinter *printedWith = nullptr;
    reportdialogs::setPrintDialogHandler([&](QPrinter &printer, int, QWidget *) {
        printedWith = &printer;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        return true;
    });
    m_onPreview = [](ReportPreview &preview) {
        preview.command(u"actPrint")->trigger();
    };
    print(Which::Inspection);
    // The print dialog received the same printer object that setup changed.
    QCOMPARE(printedWith, setUp);
    // After printing, that printer's page size is Letter, although setup chose A4.
    QCOMPARE(setUp->pageLayout().pageSize().id(), QPageSize::Letter);
    QCOMPARE(pdfPageCount(pdf), 4);
    QVERIFY(m_errors.isEmpty());
}

// Writes each report's PDF into the build's output folder, then checks where chosen words landed
// on paper against the layout.
void TestReports::documentsAsPdf()
{
    enterWorkedExample(*m_sheet);
    const QString folder = QStringLiteral(VDL_REPORT_OUTPUT_DIR);
    const std::pair<Which, const char *> documents[] = {
        {Which::NetGain, "frxNetGainAfterSale"},
        {Which::Inspection, "frxHomeInspectionForm"},
        {Which::ToDo, "frxToDoList"},
    };
    QHash<Which, QList<PreparedPage>> prepared;
    for (auto [which, name] : documents) {
        const QString path =
            QDir(folder).filePath(QString::fromLatin1(name) + QStringLiteral(".pdf"));
        // An old file is removed first, so the page count check reads only the file written now.
        QFile::remove(path);
        prepared[which] = print(which);
        report::writePdf(path, prepared[which]);
        QCOMPARE(pdfPageCount(path), int(prepared[which].size()));
    }

    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        QSKIP("pdftotext is not installed; the PDF files are written but not read back");

    // Where the words landed on paper, against the layout, to within a unit.
    struct Expected
    {
        Which which;
        int page;
        const char *word;
        const char *slot;
        // Right-aligned slots are compared by their right edge and the others by their left edge.
        bool rightEdge; // compare the word's right edge, else its left edge
    };
    const Expected expected[] = {
        {Which::NetGain, 0, "$258,000.00", "lblSalesPrice", true},
        {Which::NetGain, 0, "6%", "lblSalesCommissionPercent", true},
        {Which::NetGain, 0, "($23,777)", "lbl13_4", true},
        {Which::NetGain, 0, "www.vendalo.example", "lblURL", true},
        {Which::NetGain, 0, "Vendalo,", "lblApplicationTitle", false},
        {Which::Inspection, 3, "Vendalo,", "lblApplicationTitle4", false},
        {Which::Inspection, 0, "Home", "lblReportTitle", false},
        {Which::ToDo, 2, "Vendalo,", "lblApplicationTitle4", false},
        {Which::ToDo, 0, "Completed", "memSection1Completed", true},
    };
    for (const Expected &e : expected) {
        // Indexes documents by the enum's integer value, so the two orders must match.
        const QString name = QString::fromLatin1(documents[int(e.which)].second);
        const QList<PdfWord> words = pdfWords(QDir(folder).filePath(name + QStringLiteral(".pdf")));
        QVERIFY2(!words.isEmpty(), qPrintable(name));
        const PlacedText *slot = placed(prepared[e.which][e.page], QString::fromLatin1(e.slot));
        QVERIFY(slot && !slot->lines.isEmpty());
        const report::PlacedLine &line = slot->lines.first();
        // A word matches on page, exact text and a bottom within 4 units of the layout line; the
        // edge and bottom are then held to 1 unit.
        const auto found = std::find_if(words.begin(), words.end(), [&](const PdfWord &w) {
            return w.page == e.page && w.text == QString::fromUtf8(e.word) &&
                   qAbs(w.box.bottom() - line.rect.bottom()) < 4;
        });
        QVERIFY2(found != words.end(), e.word);
        const double edge = e.rightEdge ? found->box.right() : found->box.left();
        const double want = e.rightEdge ? line.rect.right() : line.rect.left();
        QVERIFY2(qAbs(edge - want) <= 1.0,
                 qPrintable(QStringLiteral("%1: %2 on paper, %3 in the layout")
                                .arg(QLatin1StringView(e.word))
                                .arg(edge)
                                .arg(want)));
        QVERIFY2(qAbs(found->box.bottom() - line.rect.bottom()) <= 1.0,
                 qPrintable(QStringLiteral("%1: bottom %2 on paper, %3 in the layout")
                                .arg(QLatin1StringView(e.word))
                                .arg(found->box.bottom())
                                .arg(line.rect.bottom())));
    }
}

// QTEST_MAIN creates the QApplication the widgets need and runs the test slots; the moc include
// supplies the meta-object code for the Q_OBJECT class defined in this source file.
QTEST_MAIN(TestReports)
#include "tst_reports.moc"
