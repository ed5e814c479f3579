/*
 * Checks the offer comparison: that each offer's figures, worked out from its own sale inputs,
 * come out as the expected locale-formatted column texts; that those figures are the same numbers
 * the worksheet grid and the sale work-out give; how the best net proceeds at once are picked
 * among offers; and that overflowing arithmetic ends in a FloatingPointError. The expected amounts
 * are worked by hand in the data functions, so a change in rounding or formatting shows up as a
 * mismatch in a single cell.
 */
#include "FloatingPoint.h"
#include "OfferComparison.h"

#include <QTest>

#include "CLibraryLocale.h"
#include "PlanExample.h"

using namespace Qt::StringLiterals;

// Registers SaleInputs with the meta-type system, which QTest::addColumn<SaleInputs> and QFETCH of
// the inputs column need.
Q_DECLARE_METATYPE(SaleInputs)

class TestOfferComparison : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void eachOfferIsWorkedOutAtItsOwnPrice_data();
    void eachOfferIsWorkedOutAtItsOwnPrice();
    void theFiguresAreTheWorksheetsOwn();
    void theBestNetProceedsAtOnce_data();
    void theBestNetProceedsAtOnce();
    void arithmeticThatFailsIsReported();
};

void TestOfferComparison::initTestCase()
{
    VDL_CHECK_C_LIBRARY_LOCALE();
}

void TestOfferComparison::eachOfferIsWorkedOutAtItsOwnPrice_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<SaleInputs>("inputs");
    QTest::addColumn<QString>("month");
    QTest::addColumn<QStringList>("texts");

    // Worked by hand. The worked example: commission 6 % of 258,000; sales
    // costs 15,480 + 700 prorated taxes (7 months of 100) + 50 fees; carrying
    // costs 150 + 100 + 100 + 370 a month and the payment of 1,408.9437 on
    // 235,000 at 6 % over 360 months: 2,128.9437. At once 258,000 - 16,230 -
    // 228,000 = 13,770; after 3 months 13,770 - 3 x 2,128.9437 = 7,383.17.
    QTest::newRow("worked example, en_US")
        << "en_US" << workedExampleInputs() << "July"
        << QStringList{"$258,000.00", "July",       "$15,480.00", "$0.00",
                       "$16,230.00",  "$228,000.00", "$2,128.94",  "$13,770.00",
                       "$7,383.17",   "$996.34",     "($11,777.32)"};
    // With transfer tax and a second mortgage: commission 5 % of 230,000 is
    // 11,500, transfer tax 1.5 % is 3,450, 3 months of 300 taxes due 900;
    // sales costs 3,450 + 2,000 penalty + 11,500 + 1,000 + 900 + 750 =
    // 19,600; loans 120,000 + 25,000 + 5,000; at once 230,000 - 19,600 -
    // 150,000 = 60,400; carrying 100 + 300 + 250 + 760.0280 (150,000 at 4.5 %)
    // = 1,410.0280 a month.
    QTest::newRow("second mortgage, en_US")
        << "en_US" << secondMortgageInputs() << "March"
        << QStringList{"$230,000.00", "March",       "$11,500.00", "$3,450.00",
                       "$19,600.00",  "$150,000.00", "$1,410.03",  "$60,400.00",
                       "$56,169.92",  "$51,939.83",  "$43,479.66"};
    // The same figures in de_DE: dots group thousands, a comma marks the cents, a non-breaking
    // space precedes the euro sign, and a loss carries a minus sign where en_US puts it in
    // parentheses.
    QTest::newRow("worked example, de_DE")
        << "de_DE" << workedExampleInputs() << "July"
        << QStringList{u"258.000,00\u00a0€"_s, "July",
                       u"15.480,00\u00a0€"_s,  u"0,00\u00a0€"_s,
                       u"16.230,00\u00a0€"_s,  u"228.000,00\u00a0€"_s,
                       u"2.128,94\u00a0€"_s,   u"13.770,00\u00a0€"_s,
                       u"7.383,17\u00a0€"_s,   u"996,34\u00a0€"_s,
                       u"-11.777,32\u00a0€"_s};
}

void TestOfferComparison::eachOfferIsWorkedOutAtItsOwnPrice()
{
    QFETCH(QString, locale);
    QFETCH(SaleInputs, inputs);
    QFETCH(QString, month);
    QFETCH(QStringList, texts);
    // offerColumnTexts formats one offer's figures in the given locale, one text per caption
    // below; the closing month appears as given, untranslated even in de_DE.
    QCOMPARE(offerColumnTexts(CompareOffer(inputs), month, QLocale(locale)), texts);
    QCOMPARE(offerRowCaptions(),
             (QStringList{"Sales price", "Closing month", "Commission", "Transfer taxes due",
                          "Sales transaction costs", "Loan payoffs", "Monthly carrying costs",
                          "Net proceeds at once", "After 3 months", "After 6 months",
                          "After 12 months"}));
}

// The net proceeds are the worksheet grid's first row, cell for cell: at
// once, and after 3, 6 and 12 months on the market.
void TestOfferComparison::theFiguresAreTheWorksheetsOwn()
{
    for (const SaleInputs &in : {workedExampleInputs(), secondMortgageInputs()}) {
        const ProceedsGrid grid = worksheetGrid(in);
        const OfferFigures f = CompareOffer(in);
        // Grid columns count months on the market plus one: column 1 is at once, so after 3, 6 and
        // 12 months are columns 4, 7 and 13, and column 0 holds the sales price.
        QCOMPARE(f.salesPrice, grid[0][0]);
        QCOMPARE(f.atOnce, grid[0][1]);
        QCOMPARE(f.after3Months, grid[0][4]);
        QCOMPARE(f.after6Months, grid[0][7]);
        QCOMPARE(f.after12Months, grid[0][13]);
        // The sale work-out gives the same costs, commission and transfer tax, whether read from
        // its fields or looked up by Result.
        const SaleResults sale = WorkOutSale(in);
        QCOMPARE(f.carryingCosts, sale.totals.carryingCosts);
        QCOMPARE(f.transactionCosts, sale.totals.transactionCosts);
        QCOMPARE(sale.value(Result::MonthlyPayment), sale.monthlyPayment);
        QCOMPARE(sale.value(Result::Commission), f.commission);
        QCOMPARE(sale.value(Result::TransferTaxesDue), f.transferTaxesDue);
    }
}

void TestOfferComparison::theBestNetProceedsAtOnce_data()
{
    QTest::addColumn<QList<double>>("atOnce"); // NaN: could not be worked out
    QTest::addColumn<QList<int>>("best");
    // A quiet NaN in a row stands for an offer whose figures failed; the test function turns it
    // into an empty optional.
    const double failed = std::numeric_limits<double>::quiet_NaN();
    QTest::newRow("highest") << QList<double>{13770, 60400, -500} << QList<int>{1};
    QTest::newRow("less negative") << QList<double>{-900, -300.5} << QList<int>{1};
    // Offers tied for the highest amount are all best, listed in their order.
    QTest::newRow("equal offers") << QList<double>{100, 200, 200} << QList<int>{1, 2};
    // 200.004 and 199.996 both come to 200.00 in cents and count as equal, while 200.01 against
    // 200.00 is a whole cent apart and has a single best.
    QTest::newRow("equal to the cent") << QList<double>{200.004, 199.996, 150} << QList<int>{0, 1};
    QTest::newRow("a cent apart") << QList<double>{200.01, 200.00} << QList<int>{0};
    // Fewer than two offers give no best at all, so a lone offer is never marked.
    QTest::newRow("one offer is no comparison") << QList<double>{13770} << QList<int>{};
    QTest::newRow("none") << QList<double>{} << QList<int>{};
    QTest::newRow("failed ones are left out") << QList<double>{failed, 10, 20} << QList<int>{2};
    // Failed offers are counted out before that rule: one readable offer beside a failed one gives
    // no best either.
    QTest::newRow("one left is no comparison") << QList<double>{failed, 10} << QList<int>{};
}

void TestOfferComparison::theBestNetProceedsAtOnce()
{
    QFETCH(QList<double>, atOnce);
    QFETCH(QList<int>, best);
    // Only atOnce is filled in; the other figures keep their defaults, so each row tests the
    // choice by net proceeds at once alone.
    QList<std::optional<OfferFigures>> offers;
    for (double amount : atOnce) {
        if (std::isnan(amount)) {
            offers.append(std::nullopt);
            continue;
        }
        OfferFigures f;
        f.atOnce = amount;
        offers.append(f);
    }
    QCOMPARE(bestOffers(offers), best);
}

void TestOfferComparison::arithmeticThatFailsIsReported()
{
    SaleInputs in = workedExampleInputs();
    // Two loan balances of the largest double add up past the double range, which CompareOffer is
    // expected to report as a FloatingPointError instead of returning figures.
    in.firstLoanBalance = std::numeric_limits<double>::max();
    in.secondLoanBalance = std::numeric_limits<double>::max();
    QVERIFY_THROWS_EXCEPTION(FloatingPointError, CompareOffer(in));
}

QTEST_GUILESS_MAIN(TestOfferComparison)
#include "tst_offercomparison.moc"
