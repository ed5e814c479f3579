/*
 * Drives the chart window TfrmChart through its public calls and its named child widgets. Each
 * test opens a fresh window, gives it a proceeds grid and a locale with setGrid, and then inspects
 * the QChart series, axes and legend markers, the lstChartLines list, the lblNoFigures label and
 * the buttons. Errors reach the test through errors::setHandler, which init installs, and each one
 * is stored as user text in m_reported. The save file name comes from
 * chartdialogs::setPictureFileNameHandler, so no dialog ever opens. cleanup destroys the window
 * and clears both handlers. The last test calls proceedsTicks directly, with no window at all.
 */
#include "ChartDialogs.h"
#include "ChartDrawing.h"
#include "Errors.h"
#include "Hints.h"
#include "TfrmChart.h"

#include <QAccessible>
#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLegendMarker>
#include <QLineSeries>
#include <QListWidget>
#include <QPainter>
#include <QProcess>
#include <QPushButton>
#include <QScatterSeries>
#include <QScrollBar>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QTest>

#include "CLibraryLocale.h"
#include "ErrorText.h"
#include "PlanExample.h"
#include "WindowSystem.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

// Lets ProceedsGrid be used as a QTest data column and read back with QFETCH;
// addColumn<ProceedsGrid> depends on it.
Q_DECLARE_METATYPE(ProceedsGrid)

namespace {

// The grid after "Reset to Zero": every input 0.
ProceedsGrid zeroGrid()
{
    // A default SaleInputs has every input at zero, so every cell is expected to be 0, as the
    // "after Reset to Zero" rows check.
    return worksheetGrid(SaleInputs{});
}

// The series that draw the grid's rows, in row order.
QList<QLineSeries *> priceLines(QChart *chart)
{
    // Keeps only line series that are neither scatter marks nor the reference line named "Zero".
    // The tests depend on the result having one entry per price row, in the chart's own series
    // order, which must match the grid rows.
    QList<QLineSeries *> lines;
    for (QAbstractSeries *s : chart->series()) {
        auto *line = qobject_cast<QLineSeries *>(s);
        if (line && !qobject_cast<QScatterSeries *>(s) && line->name() != QLatin1StringView("Zero"))
            lines << line;
    }
    return lines;
}

QCategoryAxis *axis(QChart *chart, Qt::Orientation orientation)
{
    const auto axes = chart->axes(orientation);
    // Returns null when the chart has no axis in that orientation, several axes, or one axis that
    // is not a QCategoryAxis. Callers therefore QVERIFY the pointer before they use it.
    return axes.size() == 1 ? qobject_cast<QCategoryAxis *>(axes.first()) : nullptr;
}

} // namespace

// Each private slot is one QtTest function. A slot with a _data partner runs once per row of the
// table that the partner fills and that QFETCH reads.
class TestChartWindow : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void seriesAreTheGridCellByCell_data();
    void seriesAreTheGridCellByCell();
    void followsEveryGridAndSaysSoWithoutOne();
    void zeroLineIsStrongerAndBelowZeroMonthsAreMarked();
    void axisLabels_data();
    void axisLabels();
    void screenReadersGetEveryLine_data();
    void screenReadersGetEveryLine();
    void savedPicturesOpen_data();
    void savedPicturesOpen();
    void savingNeedsAKnownEnding();
    void aFailedSaveSaysSoAndAReplacedFileIsWhole();
    void printingPaintsBlackOnWhite();
    void keyboardAndClosing();
    void everyControlHasAHintAndTheHelpTopic();
    void f1OpensTheTopicOfTheChart();
    void aFailedRecalculationIsSaidNotDrawn();
    void aGridThatIsNoNumberIsNotDrawn();
    void extremeAmountsStillDraw();
    void proceedsAxisTakesInEveryPoint_data();
    void proceedsAxisTakesInEveryPoint();

private:
    TfrmChart *open();
    template <typename T> T *child(const char *name) const
    {
        // Dereferences m_window, so call it only after open() has succeeded. It returns null when
        // no child with that type and object name exists.
        return m_window->findChild<T *>(QLatin1StringView(name));
    }

    // Owns the window under test; cleanup resets it, so no window outlives a test.
    std::unique_ptr<TfrmChart> m_window;
    QList<QString> m_reported; // texts of the errors handed to the error road
};

void TestChartWindow::initTestCase()
{
    // Runs once, before the first test function, from the CLibraryLocale.h macro.
    VDL_CHECK_C_LIBRARY_LOCALE();
}

void TestChartWindow::init()
{
    m_reported.clear();
    // The handler ignores the sending object and records userTextOf each error instead of showing
    // it, so tests can compare the exact message texts.
    errors::setHandler(
        [this](QObject *, std::exception_ptr error) { m_reported << userTextOf(error); });
}

void TestChartWindow::cleanup()
{
    m_window.reset();
    // Clearing the handlers matters because the save tests install lambdas that capture their
    // local path and counter by reference. A handler left in place would call into a finished
    // test's stack.
    errors::setHandler({});
    chartdialogs::setPictureFileNameHandler({});
}

TfrmChart *TestChartWindow::open()
{
    // Replaces any earlier window. It waits for the window to become active because the keyboard
    // tests send keys to the focus widget, and it returns null on timeout so callers can write
    // QVERIFY(open()).
    m_window = std::make_unique<TfrmChart>();
    m_window->show();
    if (!waitForActiveWindow(m_window.get()))
        return nullptr;
    return m_window.get();
}

void TestChartWindow::seriesAreTheGridCellByCell_data()
{
    QTest::addColumn<ProceedsGrid>("grid");
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QStringList>("names");

    // Each row holds a grid, the locale it is formatted in, and the expected series names, one per
    // price row, top row first.
    QTest::newRow("worked example") << worksheetGrid(workedExampleInputs()) << "en_US"
                                    << QStringList{"$258,000", "$254,000", "$250,000", "$246,000"};
    // German formatting puts a no-break space before the euro sign and uses a dot to group
    // thousands.
    QTest::newRow("second mortgage, de_DE")
        << worksheetGrid(secondMortgageInputs()) << "de_DE"
        << QStringList{"230.000\u00a0€", "225.000\u00a0€", "220.000\u00a0€", "215.000\u00a0€"};
    QTest::newRow("after Reset to Zero")
        << zeroGrid() << "en_US" << QStringList{"$0", "$0", "$0", "$0"};
    SaleInputs rising = workedExampleInputs();
    // A negative spread makes the rows rise instead of fall: 258,000, 262,000, 266,000, 270,000,
    // each 4,000 apart.
    rising.spread = -4000;
    QTest::newRow("negative interval")
        << worksheetGrid(rising) << "en_US"
        << QStringList{"$258,000", "$262,000", "$266,000", "$270,000"};
}

void TestChartWindow::seriesAreTheGridCellByCell()
{
    QFETCH(ProceedsGrid, grid);
    QFETCH(QString, locale);
    QVERIFY(open());
    m_window->setGrid(grid, QLocale(locale));
    QChart *chart = m_window->chart();
    QVERIFY(chart);

    const QList<QLineSeries *> lines = priceLines(chart);
    QCOMPARE(lines.size(), gridPriceRows);
    QStringList names;
    for (int j = 0; j < gridPriceRows; ++j) {
        names << lines[j]->name();
        const QList<QPointF> points = lines[j]->points();
        // Thirteen points per line, months 0 through 12, taken from grid columns 1 to 13.
        QCOMPARE(points.size(), 13);
        // Column 1 is month 0, column i month i - 1; exactly, not re-derived.
        for (int month = 0; month < 13; ++month) {
            // Uses == inside QVERIFY rather than QCOMPARE, whose comparison of doubles is fuzzy. A
            // value recomputed with any rounding would fail here.
            QVERIFY(points[month].x() == month);
            QVERIFY2(points[month].y() == grid[j][month + 1],
                     qPrintable(QStringLiteral("row %1 month %2").arg(j).arg(month)));
        }
    }
    // QTEST compares the collected names with the "names" column of the current row.
    QTEST(names, "names");
}

void TestChartWindow::followsEveryGridAndSaysSoWithoutOne()
{
    QVERIFY(open());
    // Before any setGrid the window has no chart at all. The message is visible, and saving and
    // printing are both disabled.
    QVERIFY(!m_window->chart());
    auto *message = child<QLabel>("lblNoFigures");
    QVERIFY(message->isVisible());
    QCOMPARE(message->text(), TfrmChart::noFiguresText());
    QVERIFY(!child<QWidget>("chtProceeds")->isVisible()); // no chart of zeros
    QVERIFY(!child<QPushButton>("btnSavePicture")->isEnabled());
    QVERIFY(!child<QPushButton>("btnPrint")->isEnabled());

    const QLocale en(QStringLiteral("en_US"));
    m_window->setGrid(worksheetGrid(workedExampleInputs()), en);
    QVERIFY(!message->isVisible());
    QVERIFY(child<QWidget>("chtProceeds")->isVisible());
    QVERIFY(child<QPushButton>("btnSavePicture")->isEnabled());
    // Counts every series, including the zero line and the marks, so the check after the next grid
    // catches any series left over from this one.
    const int seriesOfOneChart = int(m_window->chart()->series().size());

    // A reset: the next grid replaces the lines, it does not add to them.
    const ProceedsGrid zero = zeroGrid();
    m_window->setGrid(zero, en);
    QCOMPARE(int(m_window->chart()->series().size()), seriesOfOneChart);
    for (QLineSeries *line : priceLines(m_window->chart())) {
        for (const QPointF &p : line->points())
            QCOMPARE(p.y(), 0.0);
    }
    // After the reset the list still holds one entry per price row.
    QCOMPARE(child<QListWidget>("lstChartLines")->count(), gridPriceRows);

    // std::nullopt takes the window back to its opening state: no chart, the message shown, the
    // list emptied and saving disabled.
    m_window->setGrid(std::nullopt, en);
    QVERIFY(!m_window->chart());
    QVERIFY(message->isVisible());
    QCOMPARE(child<QListWidget>("lstChartLines")->count(), 0);
    QVERIFY(!child<QPushButton>("btnSavePicture")->isEnabled());
}

void TestChartWindow::zeroLineIsStrongerAndBelowZeroMonthsAreMarked()
{
    QVERIFY(open());
    const ProceedsGrid grid = worksheetGrid(workedExampleInputs());
    m_window->setGrid(grid, QLocale(QStringLiteral("en_US")));
    QChart *chart = m_window->chart();

    QLineSeries *zero = nullptr;
    QScatterSeries *marks = nullptr;
    // Finds the scatter series by type and the reference line by its name "Zero".
    for (QAbstractSeries *s : chart->series()) {
        if (auto *scatter = qobject_cast<QScatterSeries *>(s))
            marks = scatter;
        else if (s->name() == QLatin1StringView("Zero"))
            zero = qobject_cast<QLineSeries *>(s);
    }
    QVERIFY(zero && marks);
    // The zero line spans the whole month range, from month 0 to month 12, at value 0.
    QCOMPARE(zero->points(), (QList<QPointF>{{0, 0}, {12, 0}}));
    for (QLineSeries *line : priceLines(chart))
        QVERIFY(zero->pen().widthF() >= line->pen().widthF());
    QVERIFY(zero->pen().widthF() > axis(chart, Qt::Horizontal)->gridLinePen().widthF());
    // The zero line is hidden from the legend; only the price lines and the marks are explained
    // there.
    QVERIFY(!chart->legend()->markers(zero).first()->isVisible());

    // $258,000 falls below zero in month 7, $254,000 in 5, $250,000 in 3,
    // $246,000 in 1: each line is marked there, at its own value.
    QCOMPARE(marks->points(),
             (QList<QPointF>{{7, grid[0][8]}, {5, grid[1][6]}, {3, grid[2][4]}, {1, grid[3][2]}}));
    QCOMPARE(marks->name(), QStringLiteral("First month below zero"));
    QVERIFY(chart->legend()->markers(marks).first()->isVisible());

    // Lines that never fall below zero have no marks, and the legend does not
    // explain a mark that is not there.
    m_window->setGrid(worksheetGrid(secondMortgageInputs()), QLocale(QStringLiteral("en_US")));
    for (QAbstractSeries *s : m_window->chart()->series()) {
        if (auto *scatter = qobject_cast<QScatterSeries *>(s)) {
            // The scatter series stays in the chart but holds no points. The .first() call assumes
            // the legend still has a marker for it.
            QCOMPARE(scatter->count(), 0);
            QVERIFY(!m_window->chart()->legend()->markers(scatter).first()->isVisible());
        }
    }
}

void TestChartWindow::axisLabels_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QStringList>("amounts");
    QTest::addColumn<QStringList>("months");

    // Month labels are the plain numbers 0 to 12, one per month point.
    const QStringList months = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12"};
    // The worked example runs from ($23,777) to $13,770: steps of 10,000.
    QTest::newRow("en_US") << "en_US" << QStringList{"($30,000)", "($20,000)", "($10,000)",
                                                     "$0",        "$10,000",   "$20,000"}
                           << months;
    QTest::newRow("de_DE") << "de_DE"
                           << QStringList{"-30.000\u00a0€", "-20.000\u00a0€", "-10.000\u00a0€",
                                          "0\u00a0€",       "10.000\u00a0€",  "20.000\u00a0€"}
                           << months;
    // For ar_EG only the first amount is checked. It is built with the locale's own currency
    // symbol and 0 decimals, so the expected text follows the installed Qt locale data, and the
    // months are expected in the locale's digits.
    QTest::newRow("ar_EG, the locale's own digits")
        << "ar_EG"
        << QStringList{QLocale(QStringLiteral("ar_EG")).toCurrencyString(-30000.0, QString(), 0)}
        << QStringList{"٠", "١", "٢", "٣", "٤", "٥", "٦", "٧", "٨", "٩", "١٠", "١١", "١٢"};
}

void TestChartWindow::axisLabels()
{
    QFETCH(QString, locale);
    QFETCH(QStringList, amounts);
    QVERIFY(open());
    m_window->setGrid(worksheetGrid(workedExampleInputs()), QLocale(locale));
    QChart *chart = m_window->chart();
    QCategoryAxis *y = axis(chart, Qt::Vertical);
    QCategoryAxis *x = axis(chart, Qt::Horizontal);
    QVERIFY(x && y);
    QCOMPARE(y->titleText(), QStringLiteral("Net proceeds"));
    QCOMPARE(x->titleText(), QStringLiteral("Months on the market"));
    const QStringList labels = y->categoriesLabels();
    // Compares only the leading labels, as many as the row lists, so the ar_EG row checks just the
    // lowest one.
    QCOMPARE(labels.mid(0, amounts.size()), amounts);
    // The axis ends are the outer ticks, -30,000 and 20,000, which enclose both the data and zero.
    QCOMPARE(y->min(), -30000.0);
    QCOMPARE(y->max(), 20000.0);
    QTEST(x->categoriesLabels(), "months");
    QCOMPARE(x->min(), 0.0);
    QCOMPARE(x->max(), 12.0);
}

void TestChartWindow::screenReadersGetEveryLine_data()
{
    QTest::addColumn<ProceedsGrid>("grid");
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QStringList>("texts");

    // Each text gives the price, the amount at month 0, the monthly change, and when the line
    // first falls below zero, with 1 month in the singular.
    QTest::newRow("worked example")
        << worksheetGrid(workedExampleInputs()) << "en_US"
        << QStringList{
               "At $258,000: $13,770 at once, $2,129 less each month, below zero after 7 months",
               "At $254,000: $9,770 at once, $2,129 less each month, below zero after 5 months",
               "At $250,000: $5,770 at once, $2,129 less each month, below zero after 3 months",
               "At $246,000: $1,770 at once, $2,129 less each month, below zero after 1 month"};
    QTest::newRow("worked example, de_DE")
        << worksheetGrid(workedExampleInputs()) << "de_DE"
        << QStringList{"At 258.000\u00a0€: 13.770\u00a0€ at once, 2.129\u00a0€ less each month, "
                       "below zero after 7 months",
                       "At 254.000\u00a0€: 9.770\u00a0€ at once, 2.129\u00a0€ less each month, "
                       "below zero after 5 months",
                       "At 250.000\u00a0€: 5.770\u00a0€ at once, 2.129\u00a0€ less each month, "
                       "below zero after 3 months",
                       "At 246.000\u00a0€: 1.770\u00a0€ at once, 2.129\u00a0€ less each month, "
                       "below zero after 1 month"};
    // 230,000 - 169,600 = 60,400 at once; 1,410.03 a month.
    QTest::newRow("never below zero")
        << worksheetGrid(secondMortgageInputs()) << "en_US"
        << QStringList{"At $230,000: $60,400 at once, $1,410 less each month, never below zero",
                       "At $225,000: $55,400 at once, $1,410 less each month, never below zero",
                       "At $220,000: $50,400 at once, $1,410 less each month, never below zero",
                       "At $215,000: $45,400 at once, $1,410 less each month, never below zero"};
    SaleInputs owing = workedExampleInputs();
    owing.firstLoanBalance = 250000;
    // A spread of 0 makes all four rows the same $258,000 row. The larger loan puts month 0 at
    // ($8,230), so the text says "below zero at once", repeated four times by QStringList(4, ...).
    owing.spread = 0;
    QTest::newRow("below zero at once")
        << worksheetGrid(owing) << "en_US"
        << QStringList(4, "At $258,000: ($8,230) at once, $2,129 less each month, "
                          "below zero at once");
    QTest::newRow("after Reset to Zero")
        << zeroGrid() << "en_US"
        << QStringList(4, "At $0: $0 at once, about the same each month, never below zero");
    SaleInputs income = SaleInputs{};
    income.salesPrice = 1000;
    income.monthlyUtilities = -250; // a month on the market brings money in
    // Negative utilities add $250 a month, so the line rises from $1,000 and never falls below
    // zero.
    QTest::newRow("rising")
        << worksheetGrid(income) << "en_US"
        << QStringList(4, "At $1,000: $1,000 at once, $250 more each month, never below zero");
}

void TestChartWindow::screenReadersGetEveryLine()
{
    QFETCH(ProceedsGrid, grid);
    QFETCH(QString, locale);
    QFETCH(QStringList, texts);
    QVERIFY(open());
    m_window->setGrid(grid, QLocale(locale));

    // A list a screen reader reaches by Tab, one entry a line.
    auto *list = child<QListWidget>("lstChartLines");
    // A bitwise test: TabFocus must be among the policy flags, so StrongFocus also passes.
    QVERIFY(list->focusPolicy() & Qt::TabFocus);
    QCOMPARE(list->accessibleName(), QStringLiteral("Net proceeds by sales price"));
    QAccessibleInterface *reader = QAccessible::queryAccessibleInterface(list);
    QVERIFY(reader);
    QStringList read;
    // Reads the entries through the accessibility interface, the way a screen reader would, rather
    // than from the item texts.
    for (int i = 0; i < reader->childCount(); ++i)
        read << reader->child(i)->text(QAccessible::Name);
    QCOMPARE(read, texts);
    // Every entry fits the list without scrolling.
    QCOMPARE(list->verticalScrollBar()->maximum(), 0);

    // The chart itself describes the same.
    QCOMPARE(child<QChartView>("chtProceeds")->accessibleDescription(),
             texts.join(QStringLiteral(". ")));
}

void TestChartWindow::savedPicturesOpen_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::newRow("PNG") << "chart.png";
    QTest::newRow("SVG") << "chart.svg";
    QTest::newRow("PDF") << "chart.pdf";
    // The ending is matched without regard to case; the checks below also lower-case the suffix
    // before choosing the format.
    QTest::newRow("upper-case ending") << "Chart.PNG";
}

void TestChartWindow::savedPicturesOpen()
{
    QFETCH(QString, fileName);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString path = folder.filePath(fileName);
    int asked = 0;
    // Counts calls and returns the temporary path. QCOMPARE sits in its own void lambda because on
    // failure it executes a plain return, which this QString-returning lambda could not compile.
    chartdialogs::setPictureFileNameHandler([&](QWidget *parent) {
        ++asked;
        [&] {
            QCOMPARE(parent, m_window.get());
        }();
        return path;
    });
    QVERIFY(open());
    m_window->setGrid(worksheetGrid(workedExampleInputs()), QLocale(QStringLiteral("en_US")));
    QTest::mouseClick(child<QPushButton>("btnSavePicture"), Qt::LeftButton);
    QCOMPARE(asked, 1);
    QCOMPARE(m_reported, QList<QString>());
    QVERIFY(QFile::exists(path));
    // Nothing left behind but the picture.
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{fileName});

    const QString format = QFileInfo(path).suffix().toLower();
    if (format == QLatin1StringView("png")) {
        QImage image(path);
        QVERIFY(!image.isNull());
        // The PNG must be exactly 1800 by 1200 pixels.
        QCOMPARE(image.size(), QSize(1800, 1200));
        // The lines are drawn: more than a few pixels of the first line's blue.
        int blue = 0;
        // Samples every second pixel in both directions, a quarter of the image. More than 500
        // sampled hits therefore stands for roughly 2000 pixels of that blue.
        for (int y = 0; y < image.height(); y += 2) {
            for (int x = 0; x < image.width(); x += 2)
                blue += image.pixelColor(x, y) == QColor(0x1f, 0x5f, 0xa8) ? 1 : 0;
        }
        QVERIFY2(blue > 500, qPrintable(QString::number(blue)));
    } else if (format == QLatin1StringView("svg")) {
        QSvgRenderer svg(path);
        QVERIFY(svg.isValid());
        QCOMPARE(svg.viewBoxF(), QRectF(0, 0, 900, 600));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(file.readAll());
        // The SVG carries the window title as its title and the screen-reader texts, with the
        // en_US amounts.
        QVERIFY(text.contains(QStringLiteral("<title>Net Proceeds by Month</title>")));
        QVERIFY(text.contains(QStringLiteral("below zero after 7 months")));
        QVERIFY(text.contains(QStringLiteral("$258,000")));
    } else {
        QProcess info;
        // Needs the pdfinfo tool on the PATH and waits up to 20 seconds for it.
        info.start(QStringLiteral("pdfinfo"), {path});
        QVERIFY(info.waitForFinished(20000));
        QCOMPARE(info.exitCode(), 0);
        const QString text = QString::fromUtf8(info.readAllStandardOutput());
        QVERIFY2(text.contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n"))),
                 qPrintable(text));
        QVERIFY2(
            text.contains(QRegularExpression(QStringLiteral("Title:\\s+Net Proceeds by Month\\n"))),
            qPrintable(text));
        // Letter paper in landscape: 792 points wide by 612 high, on a single page.
        QVERIFY2(text.contains(QStringLiteral("792 x 612 pts (letter)")), qPrintable(text));
    }
}

void TestChartWindow::savingNeedsAKnownEnding()
{
    QTemporaryDir folder;
    // .jpg is not among the accepted endings, so nothing may be written to this path.
    const QString path = folder.filePath(QStringLiteral("chart.jpg"));
    chartdialogs::setPictureFileNameHandler([&](QWidget *) { return path; });
    QVERIFY(open());
    m_window->setGrid(worksheetGrid(workedExampleInputs()), QLocale(QStringLiteral("en_US")));
    QTest::mouseClick(child<QPushButton>("btnSavePicture"), Qt::LeftButton);
    QCOMPARE(m_reported,
             QList<QString>{"A picture of the chart is saved as PNG, SVG or PDF: end the file "
                            "name with .png, .svg or .pdf."});
    QVERIFY(!QFile::exists(path));

    // Cancelled: nothing is written and nothing is said.
    m_reported.clear();
    // An empty name means the dialog was cancelled.
    chartdialogs::setPictureFileNameHandler([](QWidget *) { return QString(); });
    QTest::mouseClick(child<QPushButton>("btnSavePicture"), Qt::LeftButton);
    QCOMPARE(m_reported, QList<QString>());
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
}

void TestChartWindow::aFailedSaveSaysSoAndAReplacedFileIsWhole()
{
    QTemporaryDir folder;
    // The path points into a subfolder that does not exist, so writing must fail.
    QString path = folder.filePath(QStringLiteral("missing/chart.png"));
    chartdialogs::setPictureFileNameHandler([&](QWidget *) { return path; });
    QVERIFY(open());
    m_window->setGrid(worksheetGrid(workedExampleInputs()), QLocale(QStringLiteral("en_US")));
    QTest::mouseClick(child<QPushButton>("btnSavePicture"), Qt::LeftButton);
    // The message is the fixed text, a line break, then the full path.
    QCOMPARE(m_reported,
             QList<QString>{QStringLiteral("The picture could not be saved as\n") + path});
    QVERIFY(!QFile::exists(path));

    // An older, longer file of that name is replaced, not written over.
    m_reported.clear();
    path = folder.filePath(QStringLiteral("chart.svg"));
    {
        QFile old(path);
        QVERIFY(old.open(QIODevice::WriteOnly));
        // 4 << 20 is 4,194,304 bytes of 'x', longer than any chart picture.
        old.write(QByteArray(4 << 20, 'x'));
    }
    QTest::mouseClick(child<QPushButton>("btnSavePicture"), Qt::LeftButton);
    QCOMPARE(m_reported, QList<QString>());
    QFile saved(path);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    const QByteArray bytes = saved.readAll();
    // A shorter file with no run of 'x' left means the old content is gone entirely, and the bytes
    // must still parse as a whole SVG.
    QVERIFY(bytes.size() < (4 << 20));
    QVERIFY(!bytes.contains("xxxx"));
    QVERIFY(QSvgRenderer(bytes).isValid());
}

void TestChartWindow::printingPaintsBlackOnWhite()
{
    QVERIFY(open());
    m_window->setGrid(worksheetGrid(workedExampleInputs()), QLocale(QStringLiteral("en_US")));
    auto *print = child<QPushButton>("btnPrint");
    QVERIFY(!print->isEnabled()); // the program has not said how to print

    // The test paints into a white 1100 by 850 image as the page, and the paint function is given
    // the 1000 by 750 rectangle at 50,50.
    QImage page(1100, 850, QImage::Format_RGB32);
    page.fill(Qt::white);
    int calls = 0;
    // Setting a print callback enables Print. On a click the callback gets the window as parent
    // and a paint function, which it calls once.
    m_window->setPrintCallback([&](QWidget *parent, const ChartWindowInterface::PaintFn &paint) {
        ++calls;
        [&] {
            QCOMPARE(parent, m_window.get());
        }();
        QPainter painter(&page);
        paint(painter, QRectF(50, 50, 1000, 750));
    });
    QVERIFY(print->isEnabled());
    QTest::mouseClick(print, Qt::LeftButton);
    QCOMPARE(calls, 1);

    int dark = 0;
    int outside = 0;
    for (int y = 0; y < page.height(); ++y) {
        for (int x = 0; x < page.width(); ++x) {
            const QColor c = page.pixelColor(x, y);
            // No colour anywhere: greys from black to white only.
            if (c.red() != c.green() || c.green() != c.blue())
                QFAIL(
                    qPrintable(QStringLiteral("colour at %1,%2: %3").arg(x).arg(y).arg(c.name())));
            // Dark means a grey value below 64. More than 2000 of them shows the chart was drawn,
            // and none outside the rectangle shows it stayed in its area.
            if (c.red() < 64) {
                ++dark;
                if (!QRect(50, 50, 1000, 750).contains(x, y))
                    ++outside;
            }
        }
    }
    QVERIFY2(dark > 2000, qPrintable(QString::number(dark)));
    QCOMPARE(outside, 0); // inside the rectangle it was given
}

void TestChartWindow::keyboardAndClosing()
{
    QVERIFY(open());
    m_window->setGrid(worksheetGrid(workedExampleInputs()), QLocale(QStringLiteral("en_US")));
    // A do-nothing callback, so btnPrint is enabled and takes part in the tab order checked below.
    m_window->setPrintCallback([](QWidget *, const ChartWindowInterface::PaintFn &) {});
    QCOMPARE(m_window->objectName(), QStringLiteral("frmChart"));
    QCOMPARE(m_window->windowTitle(), QStringLiteral("Net Proceeds by Month"));
    QVERIFY(!m_window->isModal());
    // It fits a screen of 800 by 600 with its frame.
    QVERIFY(m_window->width() <= 760 && m_window->height() <= 560);

    auto *list = child<QListWidget>("lstChartLines");
    list->setFocus(Qt::TabFocusReason);
    QStringList visited;
    // Starting on the list, four Tabs pass save, print and close, then wrap back to the list.
    for (int i = 0; i < 4; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visited << QApplication::focusWidget()->objectName();
    }
    QCOMPARE(visited, (QStringList{"btnSavePicture", "btnPrint", "btnClose", "lstChartLines"}));

    // Escape hides the window without destroying it, as does the Close button below.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QVERIFY(!m_window->isVisible());
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    QTest::mouseClick(child<QPushButton>("btnClose"), Qt::LeftButton);
    QVERIFY(!m_window->isVisible());
    QVERIFY(m_window->chart()); // hidden, not forgotten: it opens again as it was
}

void TestChartWindow::everyControlHasAHintAndTheHelpTopic()
{
    QVERIFY(open());
    for (const char *name :
         {"chtProceeds", "lstChartLines", "btnSavePicture", "btnPrint", "btnClose"}) {
        auto *control = child<QWidget>(name);
        QVERIFY2(control, name);
        QVERIFY2(!hints::hint(control).isEmpty(), name);
        // Every control leads to help context 210.
        QCOMPARE(hints::nearestHelpContext(control), 210);
    }
    // The label is checked only for the topic, not for a hint.
    QCOMPARE(hints::nearestHelpContext(child<QWidget>("lblNoFigures")), 210);
}

void TestChartWindow::f1OpensTheTopicOfTheChart()
{
    QVERIFY(open());
    m_window->setGrid(worksheetGrid(workedExampleInputs()), QLocale(QStringLiteral("en_US")));
    QTest::keyClick(child<QWidget>("lstChartLines"), Qt::Key_F1); // without a callback: nothing
    QList<int> asked;
    m_window->setHelpCallback([&](int context) { asked << context; });
    // Each control gets focus before F1, and every press reports context 210 to the callback.
    for (const char *name : {"lstChartLines", "btnSavePicture", "btnClose"}) {
        child<QWidget>(name)->setFocus();
        QTest::keyClick(child<QWidget>(name), Qt::Key_F1);
    }
    QCOMPARE(asked, (QList<int>{210, 210, 210}));
}

void TestChartWindow::aFailedRecalculationIsSaidNotDrawn()
{
    QVERIFY(open());
    m_window->setPrintCallback([](QWidget *, const ChartWindowInterface::PaintFn &) {});
    m_window->setGrid(worksheetGrid(workedExampleInputs()), QLocale(QStringLiteral("en_US")));
    // Called after a good grid, it still removes the chart, replaces the label text, empties the
    // list, and disables Print even though a callback is set.
    m_window->showCalculationFailed();
    QVERIFY(!m_window->chart());
    QCOMPARE(child<QLabel>("lblNoFigures")->text(),
             QStringLiteral("An answer cannot be calculated using\nthe values you have "
                            "entered.\n\nPlease try again with different values."));
    QCOMPARE(child<QListWidget>("lstChartLines")->count(), 0);
    QVERIFY(!child<QPushButton>("btnSavePicture")->isEnabled());
    QVERIFY(!child<QPushButton>("btnPrint")->isEnabled());
    // The next recalculation draws again.
    m_window->setGrid(worksheetGrid(workedExampleInputs()), QLocale(QStringLiteral("en_US")));
    QVERIFY(m_window->chart());
    QVERIFY(child<QPushButton>("btnPrint")->isEnabled());
}

void TestChartWindow::aGridThatIsNoNumberIsNotDrawn()
{
    QVERIFY(open());
    ProceedsGrid grid = worksheetGrid(workedExampleInputs());
    // One infinite cell is enough to refuse the whole grid.
    grid[2][9] = std::numeric_limits<double>::infinity();
    m_window->setGrid(grid, QLocale(QStringLiteral("en_US")));
    QVERIFY(!m_window->chart());
    QVERIFY(child<QLabel>("lblNoFigures")
                ->text()
                .startsWith(QStringLiteral("An answer cannot be calculated")));
    QVERIFY(!child<QPushButton>("btnSavePicture")->isEnabled());
    // A NaN cell is refused the same way.
    grid[2][9] = std::numeric_limits<double>::quiet_NaN();
    m_window->setGrid(grid, QLocale(QStringLiteral("en_US")));
    QVERIFY(!m_window->chart());
}

void TestChartWindow::extremeAmountsStillDraw()
{
    QVERIFY(open());
    ProceedsGrid grid;
    // 1.7e308 is close to the largest double, about 1.798e308. The range from -1.7e308 to 1.7e308
    // is 3.4e308, which overflows if it is simply subtracted, yet the axis ends must stay finite.
    for (ProceedsRow &row : grid)
        row.fill(1.7e308);
    grid[3][13] = -1.7e308;
    m_window->setGrid(grid, QLocale(QStringLiteral("en_US")));
    QChart *chart = m_window->chart();
    QVERIFY(chart);
    QCategoryAxis *y = axis(chart, Qt::Vertical);
    QVERIFY(y->min() <= -1.7e308 && y->max() >= 1.7e308);
    QVERIFY(std::isfinite(y->min()) && std::isfinite(y->max()));
    // The last price row's last point is grid[3][13], month 12.
    QCOMPARE(priceLines(chart).last()->points().last().y(), -1.7e308);
    for (const QString &label : y->categoriesLabels())
        QVERIFY2(!label.contains(QStringLiteral("inf")) && !label.contains(QStringLiteral("nan")),
                 qPrintable(label));
    QVERIFY(!m_window->grab().isNull()); // and it paints
}

void TestChartWindow::proceedsAxisTakesInEveryPoint_data()
{
    QTest::addColumn<double>("low");
    QTest::addColumn<double>("high");
    QTest::addColumn<QList<double>>("ticks"); // empty: only checked to cover and be few

    // The worked example's data from -23,777.32 to 13,770 gives ticks 10,000 apart.
    QTest::newRow("worked example")
        << -23777.32 << 13770.0 << QList<double>{-30000, -20000, -10000, 0, 10000, 20000};
    // All-zero data still gets two ticks, 0 and 1, so the axis keeps a nonzero span.
    QTest::newRow("all zero") << 0.0 << 0.0 << QList<double>{0, 1};
    QTest::newRow("above zero, 0 included")
        << 1200.0 << 3000.0 << QList<double>{0, 500, 1000, 1500, 2000, 2500, 3000};
    // The ticks come out 5 apart, with the top tick at 15, above the high of 14.
    QTest::newRow("steps of 2.5") << -10.0 << 14.0 << QList<double>{-10, -5, 0, 5, 10, 15};
    QTest::newRow("the ends of the doubles") << -1.7e308 << 1.7e308 << QList<double>{};
    QTest::newRow("the largest double")
        << 0.0 << std::numeric_limits<double>::max() << QList<double>{};
    // -1e-320 is subnormal, far below the smallest normal double, about 2.2e-308.
    QTest::newRow("below the smallest normal") << -1e-320 << 0.0 << QList<double>{};
}

void TestChartWindow::proceedsAxisTakesInEveryPoint()
{
    QFETCH(double, low);
    QFETCH(double, high);
    QFETCH(QList<double>, ticks);
    ChartLines lines;
    for (ChartLine &line : lines)
        line.proceeds.fill(low);
    lines[2].proceeds[12] = high;

    const std::vector<double> found = proceedsTicks(lines);
    const QList<double> got(found.begin(), found.end());
    if (!ticks.isEmpty())
        QCOMPARE(got, ticks);
    // The bounds include zero, so an axis for data that stays above zero still starts at 0 or
    // lower.
    QVERIFY(got.size() >= 2 && got.size() <= 12);
    QVERIFY(std::is_sorted(got.begin(), got.end()));
    QVERIFY(got.first() <= std::min(low, 0.0));
    QVERIFY(got.last() >= std::max(high, 0.0));
    for (double tick : got)
        QVERIFY(std::isfinite(tick));
}

// QTEST_MAIN creates the application and runs every test slot. The moc include is needed because
// the Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(TestChartWindow)
#include "tst_chartwindow.moc"
