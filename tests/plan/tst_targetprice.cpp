#include "FloatingPoint.h"
#include "MoneyText.h"
#include "SaleCalculation.h"
#include "TargetPrice.h"

#include <QTest>

#include "CLibraryLocale.h"
#include "PlanExample.h"

#include <cmath>

Q_DECLARE_METATYPE(SaleInputs)

class TestTargetPrice : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void handWorkedPrices_data();
    void handWorkedPrices();
    void noPriceWhenCommissionAndTaxTakeEverything_data();
    void noPriceWhenCommissionAndTaxTakeEverything();
    void faultsRaiseInsteadOfNanOrInf_data();
    void faultsRaiseInsteadOfNanOrInf();
    void roundToCents_data();
    void roundToCents();
    void roundedPriceReadsAsItsMoneyText();
};

void TestTargetPrice::initTestCase()
{
    VDL_CHECK_C_LIBRARY_LOCALE();
}

void TestTargetPrice::handWorkedPrices_data()
{
    QTest::addColumn<SaleInputs>("inputs");
    QTest::addColumn<double>("target");
    QTest::addColumn<int>("months");
    QTest::addColumn<double>("fixedCosts");
    QTest::addColumn<double>("carryingCosts"); // to the cent
    QTest::addColumn<double>("priceNeeded");   // to the cent
    QTest::addColumn<double>("breakEven");     // to the cent
    QTest::addColumn<QString>("priceText");    // en_US

    // Worked example: a = 0.94, F = 50 + 700 + 228,000, K = 2,128.94.
    const SaleInputs example = workedExampleInputs();
    // (20,000 + 228,750 + 3 x 2,128.943734) / 0.94
    QTest::newRow("example, 20,000 after 3 months")
        << example << 20000.0 << 3 << 228750.0 << 2128.94 << 271422.16 << 250145.57
        << "$271,422.16";
    QTest::newRow("example, nothing at once")
        << example << 0.0 << 0 << 228750.0 << 2128.94 << 243351.06 << 243351.06 << "$243,351.06";
    QTest::newRow("example, 20,000 after 12 months")
        << example << 20000.0 << 12 << 228750.0 << 2128.94 << 291805.66 << 270529.07
        << "$291,805.66";
    // The worksheet's own proceeds at its own price give that price back.
    QTest::newRow("example, the grid's 13,770 at once")
        << example << 13770.0 << 0 << 228750.0 << 2128.94 << 258000.0 << 243351.06 << "$258,000.00";

    // a = 1 - 0.015 - 0.05 = 0.935; F = 2,000 + 1,000 + 750 + 3 x 300 +
    // 120,000 + 25,000 + 5,000 = 154,650; K = 100 + 760.03 + 300 + 250.
    const SaleInputs second = secondMortgageInputs();
    QTest::newRow("second mortgage, 50,000 after 6 months")
        << second << 50000.0 << 6 << 154650.0 << 1410.03 << 227925.31 << 174449.38 << "$227,925.31";
    QTest::newRow("second mortgage, 50,000 at once")
        << second << 50000.0 << 0 << 154650.0 << 1410.03 << 218877.01 << 165401.07 << "$218,877.01";
    QTest::newRow("second mortgage, 50,000 after 12 months")
        << second << 50000.0 << 12 << 154650.0 << 1410.03 << 236973.62 << 183497.69
        << "$236,973.62";
}

void TestTargetPrice::handWorkedPrices()
{
    QFETCH(SaleInputs, inputs);
    QFETCH(double, target);
    QFETCH(int, months);

    const TargetPrice result = CalculateTargetPrice(inputs, target, months);
    QVERIFY(result.solvable);
    QTEST(result.fixedCosts, "fixedCosts");
    QTEST(RoundToCents(result.carryingCosts), "carryingCosts");
    QTEST(RoundToCents(result.priceNeeded), "priceNeeded");
    QTEST(RoundToCents(result.breakEven), "breakEven");
    QTEST(MoneyToText(RoundToCents(result.priceNeeded), QLocale(QStringLiteral("en_US"))),
          "priceText");

    // Checked by the worksheet's own arithmetic, with commission and transfer
    // tax worked out at the price found: selling at the price needed, to the
    // cent, leaves the target after those months, to the cent; selling at
    // the break-even price leaves nothing.
    auto proceedsAt = [&](double price) {
        SaleInputs at = inputs;
        at.salesPrice = price;
        const SaleCharges charges = CalculateCharges(at);
        const double carrying =
            CarryingCosts(at, MonthlyPayment(at.term, at.interestRate / 1200, at.loanAmount));
        return CalculateGridRow(at, charges.netProceeds, carrying, 0)[months + 1];
    };
    const double atPriceNeeded = proceedsAt(RoundToCents(result.priceNeeded));
    QVERIFY2(std::fabs(atPriceNeeded - target) <= 0.005,
             qPrintable(QString::number(atPriceNeeded, 'f', 6)));
    QVERIFY2(std::fabs(proceedsAt(result.breakEven)) < 1e-6,
             qPrintable(QString::number(proceedsAt(result.breakEven), 'f', 9)));
}

void TestTargetPrice::noPriceWhenCommissionAndTaxTakeEverything_data()
{
    QTest::addColumn<double>("transferTax");
    QTest::addColumn<double>("commission");

    QTest::newRow("a = 0") << 4.0 << 96.0;
    QTest::newRow("a < 0") << 10.0 << 95.0;
    QTest::newRow("commission alone is everything") << 0.0 << 100.0;
    // 1 - 0.067 - 0.933 is 1.1e-16 in binary arithmetic, not 0: without care
    // this would ask a price of about 2 x 10^21.
    QTest::newRow("percentages adding up to 100 with a residue") << 6.7 << 93.3;
}

void TestTargetPrice::noPriceWhenCommissionAndTaxTakeEverything()
{
    QFETCH(double, transferTax);
    QFETCH(double, commission);
    SaleInputs in = workedExampleInputs();
    in.transferTaxPercent = transferTax;
    in.commissionPercent = commission;
    for (int months : {0, 3, 12}) {
        const TargetPrice result = CalculateTargetPrice(in, 20000, months);
        QVERIFY(!result.solvable);
        QCOMPARE(result.priceNeeded, 0.0);
        QCOMPARE(result.breakEven, 0.0);
        QVERIFY(result.keptShare <= 0);
    }
    // The smallest share four-decimal percentages can leave still has a price.
    in.transferTaxPercent = 0;
    in.commissionPercent = 99.9999;
    const TargetPrice tiny = CalculateTargetPrice(in, 0, 0);
    QVERIFY(tiny.solvable);
    QVERIFY(std::fabs(tiny.breakEven / (228750 / 0.000001) - 1) < 1e-9);
}

void TestTargetPrice::faultsRaiseInsteadOfNanOrInf_data()
{
    QTest::addColumn<SaleInputs>("inputs");
    QTest::addColumn<int>("months");

    SaleInputs payment = workedExampleInputs();
    payment.term = -32768; // the loan's power overflows
    payment.interestRate = 30;
    QTest::newRow("monthly payment overflows") << payment << 0;

    SaleInputs owed = workedExampleInputs();
    owed.firstLoanBalance = 1.7e308;
    owed.secondLoanBalance = 1.7e308; // the loan payoffs overflow
    QTest::newRow("costs overflow") << owed << 0;

    SaleInputs share = workedExampleInputs();
    share.firstLoanBalance = 1.7e308;
    share.commissionPercent = 50; // dividing by a share of one half overflows
    QTest::newRow("price overflows") << share << 0;

    SaleInputs carrying = workedExampleInputs();
    carrying.monthlyUtilities = 1.6e307; // twelve months of it overflow
    QTest::newRow("twelve months of carrying costs overflow") << carrying << 12;
}

void TestTargetPrice::faultsRaiseInsteadOfNanOrInf()
{
    QFETCH(SaleInputs, inputs);
    QFETCH(int, months);
    QVERIFY_THROWS_EXCEPTION(FloatingPointError, CalculateTargetPrice(inputs, 20000, months));
    // The flags are cleared: a sound calculation afterwards passes.
    QVERIFY(CalculateTargetPrice(workedExampleInputs(), 20000, 3).solvable);
}

void TestTargetPrice::roundToCents_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<double>("rounded");

    QTest::newRow("price needed") << 271422.1608535393 << 271422.16;
    QTest::newRow("exact half cent rounds up") << 0.125 << 0.13;
    QTest::newRow("exact half cent, negative, away from zero") << -0.125 << -0.13;
    // 2.675 is stored as 2.67499999999999982236431605997495353221893310546875.
    QTest::newRow("just below a half cent") << 2.675 << 2.67;
    // 99999999.995 is stored a little above the half cent.
    QTest::newRow("carry through the nines") << 99999999.995 << 100000000.0;
    QTest::newRow("nines, just below the half cent") << 9.995 << 9.99;
    QTest::newRow("negative to zero is zero") << -0.004 << 0.0;
    QTest::newRow("largest field amount") << 99999999.99 << 99999999.99;
    QTest::newRow("whole") << 258000.0 << 258000.0;
    QTest::newRow("beyond cents") << 1e300 << 1e300;
}

void TestTargetPrice::roundToCents()
{
    QFETCH(double, value);
    QFETCH(double, rounded);
    const double result = RoundToCents(value);
    QCOMPARE(result, rounded);
    QVERIFY(!std::signbit(result) || result != 0); // no negative zero
}

// The dialog shows the price with MoneyToText and hands on RoundToCents: the
// two must agree to the cent, or the worksheet would get another price than
// the one the user saw.
void TestTargetPrice::roundedPriceReadsAsItsMoneyText()
{
    const QLocale en(QStringLiteral("en_US"));
    double value = 0.001;
    for (int i = 0; i < 4000; ++i) {
        value = value * 1.0047 + 0.0013;
        for (double v : {value, -value}) {
            QCOMPARE(MoneyToText(RoundToCents(v), en), MoneyToText(v, en));
            QVERIFY(std::fabs(RoundToCents(v) - v) <= 0.005 + 1e-9 * std::fabs(v));
        }
        if (value > 99999999.99)
            break;
    }
}

QTEST_GUILESS_MAIN(TestTargetPrice)
#include "tst_targetprice.moc"
