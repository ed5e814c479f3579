/*
 * Checks the sale arithmetic without any window: the monthly payment formula, the charges, the
 * totals and the proceeds grid, each called in turn with the previous stage's results. Faults are
 * checked as FloatingPointError exceptions from each stage. The closing month is looked up by its
 * name. Expected amounts are worked out by hand from the inputs.
 */
#include "FloatingPoint.h"
#include "SaleCalculation.h"

#include "WorkedExampleInputs.h"

#include <QTest>

#include <cmath>

class TestSaleCalculation : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void monthlyPayment_data();
    void monthlyPayment();
    void monthlyPaymentFaults_data();
    void monthlyPaymentFaults();
    void workedExample();
    void intervalAndCommissionShiftTheGrid();
    void overflowInEachStage();
    void closingMonthNumbers();
};

void TestSaleCalculation::monthlyPayment_data()
{
    QTest::addColumn<int>("months");
    QTest::addColumn<double>("annualRate");
    QTest::addColumn<double>("principal");
    QTest::addColumn<double>("payment");

    // 6 % a year becomes 0.005 a month after the division by 1200 in the test; 235,000 over 360
    // months gives 1,408.9437.
    QTest::newRow("sample loan") << 360 << 6.0 << 235000.0 << 1408.9437;
    QTest::newRow("term 0 pays nothing") << 0 << 6.0 << 235000.0 << 0.0;
    QTest::newRow("term 0 at rate 0") << 0 << 0.0 << 235000.0 << 0.0;
    QTest::newRow("rate 0") << 360 << 0.0 << 120000.0 << 333.3333;
    QTest::newRow("negative principal") << 360 << 6.0 << -235000.0 << -1408.9437;
    // At 12 % the monthly rate is 0.01, so a single payment is the principal plus one month of
    // interest: 1000 × 1.01 = 1010.
    QTest::newRow("one month") << 1 << 12.0 << 1000.0 << 1010.0;
    // With -12 months, 1000 × 0.01 / (1 − 1.01^12) = 10 / −0.1268 = −78.8488, so a negative term
    // yields a negative payment rather than an error.
    QTest::newRow("negative term") << -12 << 12.0 << 1000.0 << -78.8488;
}

void TestSaleCalculation::monthlyPayment()
{
    QFETCH(int, months);
    QFETCH(double, annualRate);
    QFETCH(double, principal);
    QFETCH(double, payment);
    // Expected payments carry four decimals, so a tolerance of 5e-5 accepts anything that rounds
    // to them; the message prints the value actually returned.
    QVERIFY2(std::fabs(MonthlyPayment(months, annualRate / 1200, principal) - payment) < 5e-5,
             qPrintable(QString::number(MonthlyPayment(months, annualRate / 1200, principal), 'f', 6)));
}

void TestSaleCalculation::monthlyPaymentFaults_data()
{
    QTest::addColumn<int>("months");
    QTest::addColumn<double>("monthlyRate");

    // The power overflows: e^(32768 * ln 1.025).
    QTest::newRow("overflow") << -32768 << 30.0 / 1200;
    // ln of a negative number.
    QTest::newRow("invalid") << 12 << -1.5;
    // (1 + r)^-k rounds to exactly 1.
    QTest::newRow("division by zero") << 1 << 1e-17;
}

void TestSaleCalculation::monthlyPaymentFaults()
{
    QFETCH(int, months);
    QFETCH(double, monthlyRate);
    // The principal plays no part in these faults, since each comes from the rate and term alone.
    QVERIFY_THROWS_EXCEPTION(FloatingPointError, MonthlyPayment(months, monthlyRate, 1000.0));
    // The flags are cleared again: a sound calculation afterwards passes.
    QCOMPARE(MonthlyPayment(1, 0.0, 1000.0), 1000.0);
}

void TestSaleCalculation::workedExample()
{
    const SaleInputs in = workedExampleInputs();
    const double pi = MonthlyPayment(in.term, in.interestRate / 1200, in.loanAmount);
    const SaleCharges charges = CalculateCharges(in);
    const SaleTotals totals = CalculateTotals(in, pi, charges);
    const ProceedsGrid grid = CalculateGrid(in, charges.netProceeds, totals.carryingCosts);

    // Six percent of the 258,000 price, as typed in the worksheet test's worked example.
    QCOMPARE(charges.commission, 15480.0);
    // 1,200 of yearly taxes is 100 a month, times 7 for a July closing.
    QCOMPARE(charges.propertyTaxesDue, 700.0);
    QCOMPARE(charges.transferTaxesDue, 0.0);
    // 258,000 less 228,000 owed, 15,480 commission, 700 taxes and 50 other fees.
    QCOMPARE(charges.netProceeds, 13770.0);
    // Commission, prorated taxes and fees: 15,480 + 700 + 50.
    QCOMPARE(totals.transactionCosts, 16230.0);
    // 2,128.94 a month, to the cent, as the worked example has it.
    QCOMPARE(qRound64(totals.carryingCosts * 100), 212894);
    QCOMPARE(qRound64(pi * 100), 140894);
    QCOMPARE(grid[0][0], 258000.0);
    // Row 3 lies three 4,000 intervals below the price, so its proceeds are 13,770 − 12,000 =
    // 1,770.
    QCOMPARE(grid[3][0], 246000.0);
    QCOMPARE(grid[3][1], 1770.0);
    // Column i holds the proceeds after i - 1 months.
    QCOMPARE(grid[0][2], 13770.0 - totals.carryingCosts);
    QCOMPARE(grid[0][13], 13770.0 - 12 * totals.carryingCosts);
}

void TestSaleCalculation::intervalAndCommissionShiftTheGrid()
{
    SaleInputs in;
    in.salesPrice = 100000;
    in.commissionPercent = 5;
    in.spread = -1000;
    auto gridOf = [&in] {
        const SaleCharges charges = CalculateCharges(in);
        // A fixed payment of 500 stands in for the loan payment, since this test is about price
        // rows and commission only.
        return CalculateGrid(in, charges.netProceeds, CalculateTotals(in, 500, charges).carryingCosts);
    };
    const ProceedsGrid base = gridOf();
    // A negative interval raises the price from row to row.
    QCOMPARE(base[1][0], 101000.0);
    // Each row is 1,000 higher, and its proceeds rise by the same amount.
    QCOMPARE(base[3][1] - base[0][1], 3000.0);

    in.spread = 0;
    const ProceedsGrid flat = gridOf();
    for (int j = 1; j < gridPriceRows; ++j)
        QCOMPARE(flat[j], flat[0]);

    // One more percent of commission takes the same amount from every proceeds
    // cell, the lower prices included: commission is worked out at the desired price.
    in.commissionPercent = 6;
    const ProceedsGrid more = gridOf();
    for (int j = 0; j < gridPriceRows; ++j) {
        QCOMPARE(more[j][0], flat[j][0]);
        for (int i = 1; i < gridColumns; ++i)
            QCOMPARE(flat[j][i] - more[j][i], 1000.0);
    }
}

void TestSaleCalculation::overflowInEachStage()
{
    SaleInputs in;
    in.salesPrice = 1.7e308;
    in.firstLoanBalance = -1.7e308; // P - (... + Lp) overflows
    // The first loan balance is negative, so the subtraction adds two near-maximum doubles.
    QVERIFY_THROWS_EXCEPTION(FloatingPointError, CalculateCharges(in));

    SaleInputs costs;
    costs.monthlyUtilities = 1.7e308;
    costs.propertyTaxes = 1.7e308; // U + T / 12 overflows
    const SaleCharges charges = CalculateCharges(costs);
    QVERIFY_THROWS_EXCEPTION(FloatingPointError, CalculateTotals(costs, 0, charges));

    SaleInputs wide;
    wide.spread = 1e308; // 3 intervals below the price overflow
    // The proceeds and carrying costs are zero; only the price rows can overflow here.
    QVERIFY_THROWS_EXCEPTION(FloatingPointError, CalculateGrid(wide, 0, 0));
}

void TestSaleCalculation::closingMonthNumbers()
{
    QCOMPARE(ClosingMonthNumber(QStringLiteral("January")), 1);
    QCOMPARE(ClosingMonthNumber(QStringLiteral("July")), 7);
    QCOMPARE(ClosingMonthNumber(QStringLiteral("December")), 12);
    // The lookup is exact: a lowercase name, trailing space or empty string all give 0, not a
    // month.
    QCOMPARE(ClosingMonthNumber(QStringLiteral("july")), 0);
    QCOMPARE(ClosingMonthNumber(QStringLiteral("July ")), 0);
    QCOMPARE(ClosingMonthNumber(QString()), 0);
}

QTEST_APPLESS_MAIN(TestSaleCalculation)
#include "tst_salecalculation.moc"
