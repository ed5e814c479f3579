/*
 * Drives the whole worksheet window through Qt's test tools: typing into fields, Tab and mouse
 * focus changes, and picks in the closing-month box. Recalculation runs when a field loses the
 * focus or a month is picked; the tests read back the computed fields, the two cost labels and the
 * results grid. Each test gets a freshly shown sheet from init, and the default locale is en_US
 * unless a test swaps it and restores it. Faults are checked both by calling CalcVDP directly,
 * where FloatingPointError escapes, and through the errors handler when a focus change triggers
 * them.
 */
#include "Errors.h"
#include "FloatingPoint.h"
#include "Hints.h"
#include "MoneyText.h"
#include "MonthBox.h"
#include "NumericField.h"
#include "ResultsGrid.h"
#include "Worksheet.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QStyle>
#include <QTest>

#include "CLibraryLocale.h"

#include <cmath>

// Values set into fields by object name.
using Figures = QList<std::pair<QString, double>>;

class TestWorksheet : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void workedExampleTyped_data();
    void workedExampleTyped();
    void tabCycle();
    void controlsAreLaidOut();
    void typedComputedFieldIsOverwritten();
    void typingInMonthBoxFallsBackToJanuary();
    void pickingMonthRecalculatesAtOnce();
    void nonMonthTextStaysWhenAnotherFieldRecalculates();
    void settingFieldsFromCodeDoesNotRecalculate();
    void intervalZeroAndNegative();
    void termAndRateEdgeCases_data();
    void termAndRateEdgeCases();
    void floatingPointFaultStopsRecalculation();
    void faultInLaterStageKeepsEarlierResults_data();
    void faultInLaterStageKeepsEarlierResults();
    void leavingMonthBoxWithNonMonthGivesJanuary();
    void failedRecalculationIsHandedOn();
    void gridKeepsHeaderAndCentring();
    void gridTipsEveryAmountTooWideForItsColumn();
    void closingWithFocusInTheMonthBoxDoesNotRecalculate();

private:
    NumericField *field(const char *name) const
    {
        return m_sheet->field(QLatin1StringView(name));
    }
    void type(const char *name, const QString &keys);
    void leaveBy(const char *name); // mouse-focus another field
    // The worked example's 17 entries and the month box (an empty entry), in Tab order;
    // none given: typed as plain digits.
    void enterWorkedExample(const QStringList &keys = {});

    std::unique_ptr<Worksheet> m_sheet;
};

void TestWorksheet::initTestCase()
{
    // The check runs first, before the default Qt locale is set, so the money forms the tests
    // compare are fixed.
    VDL_CHECK_C_LIBRARY_LOCALE();
    QLocale::setDefault(QLocale(QStringLiteral("en_US")));
}

void TestWorksheet::init()
{
    // A new sheet for every test, so focus, typed values and the grid never carry over from an
    // earlier test.
    m_sheet = std::make_unique<Worksheet>();
    m_sheet->show();
    m_sheet->activateWindow();
    // Key clicks and focus changes only reach the fields once the window is active.
    QVERIFY(QTest::qWaitForWindowActive(m_sheet.get()));
}

void TestWorksheet::cleanup()
{
    m_sheet.reset();
}

void TestWorksheet::type(const char *name, const QString &keys)
{
    NumericField *f = field(name);
    // Mouse focus reason, like a click, so the Tab chain is not involved; selecting all makes the
    // keys replace the old text.
    f->setFocus(Qt::MouseFocusReason);
    f->selectAll();
    QTest::keyClicks(f, keys);
}

void TestWorksheet::leaveBy(const char *name)
{
    // Moving the focus away is what makes the field being left recalculate.
    field(name)->setFocus(Qt::MouseFocusReason);
}

void TestWorksheet::enterWorkedExample(const QStringList &keys)
{
    // Typed into the fields one after the other in Tab order, the way a user does.
    static const char *const names[] = {
        "edtVDPOriginalLoanAmount", "edtVDPOriginalTerm",     "edtVDPOriginalInterestRate",
        "edtVDPDesiredSalesPrice",  "edtVDPFirstLoanBalance", "edtVDPSecondLoanBalance",
        "edtVDPOtherLoans",         "edtVDPPropertyTaxes",    "edtVDPInsurance",
        "edtVDPAnnualHOADues",      "edtVDPMonthlyUtilities", nullptr, // the month box
        "edtVDPTransferTaxPercent", "edtVDPPrepaymentPenalty", "edtVDPSalesCommissionPercent",
        "edtVDPOtherSalesCommission", "edtVDPOtherFees",      "edtSpread",
    };
    static const QStringList plain = {"235000", "360", "6",    "258000", "228000", "0",
                                      "0",      "1200", "1800", "1200",  "370",    QString(),
                                      "0",      "0",   "6",    "0",      "50",     "4000"};
    // The German row passes its own keys; every other caller types the plain digits.
    const QStringList &typed = keys.isEmpty() ? plain : keys;
    // One entry per name, the month box's empty one included, so the two tables stay aligned.
    QCOMPARE(typed.size(), qsizetype(std::size(names)));
    // The loan amount field has the focus since the window opened.
    QCOMPARE(QApplication::focusWidget(), field("edtVDPOriginalLoanAmount"));
    // Selecting all makes the typed digits replace whatever the field held.
    field("edtVDPOriginalLoanAmount")->selectAll();
    for (size_t i = 0; i < std::size(names); ++i) {
        if (names[i]) {
            QCOMPARE(QApplication::focusWidget(), field(names[i]));
            // Typing goes to whatever has the focus, and the comparison before it proves Tab has
            // landed on the expected field.
            QTest::keyClicks(QApplication::focusWidget(), typed[i]);
        } else {
            // The closing-month box already reads "July".
            QCOMPARE(QApplication::focusWidget(), m_sheet->closingMonthBox());
            QCOMPARE(m_sheet->closingMonthBox()->currentText(), QStringLiteral("July"));
        }
        // Tab both moves on and makes the field just typed into recalculate.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
}

void TestWorksheet::workedExampleTyped_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<QStringList>("fields"); // payment, commission, prorated taxes, transfer taxes
    QTest::addColumn<QStringList>("labels");

    QTest::newRow("en_US") << "en_US" << QStringList()
                           << QStringList{"1,408.94", "15,480.00", "700.00", "0.00"}
                           << QStringList{"$2,128.94", "$16,230.00"};
    // Decimal commas and grouping dots, as a German user types them.
    QTest::newRow("de_DE") << "de_DE"
                           << QStringList{"235000,00", "360", "6,0000", "258.000", "228000",
                                          "0",         "0",   "1200",   "1800",    "1200,00",
                                          "370",       {},    "0,0",    "0",       "6",
                                          "0",         "50",  "4.000"}
                           << QStringList{"1.408,94", "15.480,00", "700,00", "0,00"}
                           << QStringList{"2.128,94\u00a0€", "16.230,00\u00a0€"};
}

void TestWorksheet::workedExampleTyped()
{
    QFETCH(QString, locale);
    QFETCH(QStringList, keys);
    QFETCH(QStringList, fields);
    QFETCH(QStringList, labels);
    const QLocale l(locale);
    // The old sheet is destroyed before the default locale changes, and init builds a new one
    // under it.
    m_sheet.reset();
    QLocale::setDefault(l);
    // The guard restores en_US even when a comparison below fails and returns early.
    const auto restore = qScopeGuard([] { QLocale::setDefault(QLocale(QStringLiteral("en_US"))); });
    init();

    enterWorkedExample(keys);

    QCOMPARE(field("edtVDPOriginalPI")->text(), fields[0]);
    QCOMPARE(field("edtVDPSalesCommission")->text(), fields[1]);
    QCOMPARE(field("edtVDPPropertyTaxesPaid")->text(), fields[2]);
    QCOMPARE(field("edtVDPTransferTaxesPaid")->text(), fields[3]);
    QCOMPARE(m_sheet->carryingCostsLabel()->text(), labels[0]);
    QCOMPARE(m_sheet->closingCostsLabel()->text(), labels[1]);

    // Every cell of the worked example's grid, worked out by hand: the
    // carrying costs are 2,128.9437 a month.
    const int table[4][14] = {
        {258000, 13770, 11641, 9512, 7383, 5254, 3125, 996, -1133, -3262, -5390, -7519, -9648, -11777},
        {254000, 9770, 7641, 5512, 3383, 1254, -875, -3004, -5133, -7262, -9390, -11519, -13648, -15777},
        {250000, 5770, 3641, 1512, -617, -2746, -4875, -7004, -9133, -11262, -13390, -15519, -17648, -19777},
        {246000, 1770, -359, -2488, -4617, -6746, -8875, -11004, -13133, -15262, -17390, -19519, -21648, -23777},
    };
    // Written by hand for the two locales, not through the money forms.
    const auto written = [&](int amount) {
        const QString digits = QString::number(std::abs(amount));
        QString grouped;
        const QString group = locale == u"de_DE" ? QStringLiteral(".") : QStringLiteral(",");
        for (qsizetype i = 0; i < digits.size(); ++i) {
            // A group sign goes before each digit that starts a group of three from the right:
            // "258000" becomes "258,000".
            if (i > 0 && (digits.size() - i) % 3 == 0)
                grouped += group;
            grouped += digits[i];
        }
        if (locale == u"de_DE")
            return (amount < 0 ? QStringLiteral("-") : QString()) + grouped + QStringLiteral("\u00a0€");
        // Negative amounts are in parentheses under en_US, for example ($1,133); under de_DE a
        // minus leads and the euro sign follows a no-break space.
        return amount < 0 ? QStringLiteral("($%1)").arg(grouped) : QStringLiteral("$%1").arg(grouped);
    };
    ResultsGrid *grid = m_sheet->grid();
    // Row 0 holds the column headers, so data rows are 1 to 4.
    for (int row = 1; row <= 4; ++row) {
        for (int col = 0; col < 14; ++col) {
            const QString expected = written(table[row - 1][col]);
            QVERIFY2(grid->cellText(row, col) == expected,
                     qPrintable(QStringLiteral("row %1 column %2: %3, expected %4")
                                    .arg(row).arg(col).arg(grid->cellText(row, col), expected)));
        }
    }
}

void TestWorksheet::tabCycle()
{
    const QStringList expected = {
        QStringLiteral("edtVDPOriginalTerm"),           QStringLiteral("edtVDPOriginalInterestRate"),
        QStringLiteral("edtVDPDesiredSalesPrice"),      QStringLiteral("edtVDPFirstLoanBalance"),
        QStringLiteral("edtVDPSecondLoanBalance"),      QStringLiteral("edtVDPOtherLoans"),
        QStringLiteral("edtVDPPropertyTaxes"),          QStringLiteral("edtVDPInsurance"),
        QStringLiteral("edtVDPAnnualHOADues"),          QStringLiteral("edtVDPMonthlyUtilities"),
        QStringLiteral("cbVDPClosingMonth"),            QStringLiteral("edtVDPTransferTaxPercent"),
        QStringLiteral("edtVDPPrepaymentPenalty"),      QStringLiteral("edtVDPSalesCommissionPercent"),
        QStringLiteral("edtVDPOtherSalesCommission"),   QStringLiteral("edtVDPOtherFees"),
        QStringLiteral("edtSpread"),                    QStringLiteral("edtVDPOriginalLoanAmount"),
    };
    // Seventeen Tabs run through the other fields and the eighteenth comes back to the loan
    // amount, so the order is a closed cycle.
    field("edtVDPOriginalLoanAmount")->setFocus(Qt::TabFocusReason);
    QStringList visited;
    for (int i = 0; i < expected.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget *w = QApplication::focusWidget();
        // The editable month box hands the focus to its line edit child, so the box's own name is
        // recorded instead.
        if (qobject_cast<QComboBox *>(w->parentWidget()))
            w = w->parentWidget();
        visited << w->objectName();
    }
    QCOMPARE(visited, expected);
}

void TestWorksheet::controlsAreLaidOut()
{
    struct Expected { const char *name; int width; };
    const Expected widths[] = {
        {"edtVDPOriginalLoanAmount", 111}, {"edtVDPOriginalTerm", 56},
        {"edtVDPOriginalInterestRate", 64}, {"edtVDPOriginalPI", 80},
        {"edtVDPSalesCommissionPercent", 64}, {"edtVDPDesiredSalesPrice", 121},
        {"edtVDPOtherFees", 121}, {"edtSpread", 91},
    };
    for (const Expected &e : widths)
        QCOMPARE(field(e.name)->width(), e.width);

    // The two heading lines: Arial at 19 pixels, neither of them bold.
    int headings = 0;
    for (QLabel *label : m_sheet->findChildren<QLabel *>(Qt::FindDirectChildrenOnly)) {
        if (label->text() != u"Home Sales Transaction Details" &&
            label->text() != u"Enter the numbers related to selling your home:")
            continue;
        ++headings;
        QCOMPARE(label->font().pixelSize(), 19);
        QVERIFY2(!label->font().bold(), qPrintable(label->text()));
    }
    QCOMPARE(headings, 2);

    auto *panel = m_sheet->findChild<QWidget *>(QStringLiteral("pnlMain"));
    QVERIFY(panel);
    // The panel holds the twenty visible fields; the prepayment penalty entry below sits in it
    // hidden.
    QCOMPARE(panel->geometry(), QRect(15, 50, 761, 321));
    int inPanel = 0;
    for (auto *f : panel->findChildren<NumericField *>())
        inPanel += f->isVisibleTo(m_sheet.get()) ? 1 : 0;
    QCOMPARE(inPanel, 20);
    QVERIFY(!field("edtEnteredPrepaymentPenalty")->isVisibleTo(m_sheet.get()));

    // Every label fits its text and stays inside the panel.
    for (auto *label : m_sheet->findChildren<QLabel *>()) {
        QVERIFY2(label->fontMetrics().horizontalAdvance(label->text()) <= label->width(),
                 qPrintable(label->text()));
        QVERIFY(label->parentWidget()->rect().contains(label->geometry()));
    }
    // The text the label shows before any recalculation; the settings test below relies on the
    // same text.
    QCOMPARE(m_sheet->carryingCostsLabel()->text(), QStringLiteral("$99,9999.99"));
    QCOMPARE(m_sheet->carryingCostsLabel()->geometry().right(),
             field("edtVDPDesiredSalesPrice")->geometry().right());
    QCOMPARE(m_sheet->closingCostsLabel()->geometry().right(),
             field("edtVDPOtherFees")->geometry().right());
    QCOMPARE(hints::hint(field("edtVDPDesiredSalesPrice")),
             QStringLiteral("Enter the desired sales price of your home."));
    // The computed payment field carries no hint and no tooltip.
    QVERIFY(hints::hint(field("edtVDPOriginalPI")).isEmpty());
    QCOMPARE(hints::nearestHelpContext(m_sheet->closingMonthBox()), 130);
    QVERIFY(field("edtVDPOriginalPI")->toolTip().isEmpty());
}

void TestWorksheet::typedComputedFieldIsOverwritten()
{
    enterWorkedExample();
    type("edtVDPOriginalPI", QStringLiteral("999"));
    // Typing into the commission field moves the focus off the payment field, which recalculates
    // and overwrites the 999.
    type("edtVDPSalesCommission", QStringLiteral("1"));
    QCOMPARE(field("edtVDPOriginalPI")->text(), QStringLiteral("1,408.94"));
    leaveBy("edtVDPOtherFees");
    // Leaving the commission field recalculates again, replacing the typed 1.
    QCOMPARE(field("edtVDPSalesCommission")->text(), QStringLiteral("15,480.00"));
}

void TestWorksheet::typingInMonthBoxFallsBackToJanuary()
{
    enterWorkedExample();
    MonthBox *box = m_sheet->closingMonthBox();
    box->setFocus(Qt::MouseFocusReason);
    box->lineEdit()->selectAll();
    QTest::keyClick(box->lineEdit(), Qt::Key_J);
    // At once, without leaving the box.
    QCOMPARE(box->currentText(), QStringLiteral("January"));
    // January gives one month of the 1,200 yearly taxes; the closing costs become 15,480 + 100 +
    // 50.
    QCOMPARE(field("edtVDPPropertyTaxesPaid")->value(), 100.0);
    QCOMPARE(m_sheet->closingCostsLabel()->text(), QStringLiteral("$15,630.00"));

    box->lineEdit()->selectAll();
    QTest::keyClicks(box->lineEdit(), QStringLiteral("march"));
    // Lowercase text typed afterwards does not select another month; the box still reads January.
    QCOMPARE(box->currentText(), QStringLiteral("January"));
}

void TestWorksheet::pickingMonthRecalculatesAtOnce()
{
    enterWorkedExample();
    MonthBox *box = m_sheet->closingMonthBox();
    box->setFocus(Qt::MouseFocusReason);
    QTest::keyClick(box, Qt::Key_Down); // July -> August
    QCOMPARE(box->currentText(), QStringLiteral("August"));
    QVERIFY(box->hasFocus());
    // August is the eighth month: 8 × 100; the proceeds on row 1 fall by the extra 100 to 13,670.
    QCOMPARE(field("edtVDPPropertyTaxesPaid")->value(), 800.0);
    QCOMPARE(m_sheet->closingCostsLabel()->text(), QStringLiteral("$16,330.00"));
    QCOMPARE(m_sheet->grid()->cellText(1, 1), QStringLiteral("$13,670"));
}

void TestWorksheet::nonMonthTextStaysWhenAnotherFieldRecalculates()
{
    enterWorkedExample();
    MonthBox *box = m_sheet->closingMonthBox();
    box->setEditText(QStringLiteral("Dezember")); // as a reset would put it under de_DE
    // Setting the edit text from code does not recalculate, so the July taxes remain.
    QCOMPARE(field("edtVDPPropertyTaxesPaid")->value(), 700.0); // nothing recalculated yet
    type("edtVDPOtherFees", QStringLiteral("50"));
    leaveBy("edtSpread");
    QCOMPARE(box->currentText(), QStringLiteral("Dezember"));
    // The other fee is typed again only to make a recalculation run; the foreign name counts as no
    // month, so no taxes are prorated and the closing costs are 15,480 + 50.
    QCOMPARE(field("edtVDPPropertyTaxesPaid")->value(), 0.0);
    QCOMPARE(m_sheet->closingCostsLabel()->text(), QStringLiteral("$15,530.00"));
}

void TestWorksheet::settingFieldsFromCodeDoesNotRecalculate()
{
    // Each recalculation emits this signal first, so its count tells how many recalculations
    // started.
    QSignalSpy started(m_sheet.get(), &Worksheet::allowPrintingRequested);
    field("edtVDPDesiredSalesPrice")->setValue(300000);
    m_sheet->closingMonthBox()->setEditText(QStringLiteral("March"));
    // Values set from code leave the grid empty and the label at its starting text.
    QCOMPARE(started.size(), 0);
    QCOMPARE(m_sheet->grid()->cellText(1, 0), QString());
    QCOMPARE(m_sheet->closingCostsLabel()->text(), QStringLiteral("$99,9999.99"));

    type("edtVDPDesiredSalesPrice", QStringLiteral("1"));
    const qsizetype before = started.size();
    leaveBy("edtVDPOtherFees");
    QCOMPARE(started.size(), before + 1);
    // The price typed as 1 replaces 300,000, and leaving the field recalculates once.
    QCOMPARE(m_sheet->grid()->cellText(1, 0), QStringLiteral("$1"));
}

void TestWorksheet::intervalZeroAndNegative()
{
    enterWorkedExample();
    type("edtSpread", QStringLiteral("0"));
    leaveBy("edtVDPOtherFees");
    for (int row = 2; row <= 4; ++row) {
        for (int col = 0; col < 14; ++col)
            QCOMPARE(m_sheet->grid()->cellText(row, col), m_sheet->grid()->cellText(1, col));
    }
    type("edtSpread", QStringLiteral("-1000"));
    leaveBy("edtVDPOtherFees");
    // A negative interval of 1,000 puts row 2 above the price and adds 3,000 to row 4's proceeds:
    // 13,770 + 3,000.
    QCOMPARE(m_sheet->grid()->cellText(2, 0), QStringLiteral("$259,000"));
    QCOMPARE(m_sheet->grid()->cellText(4, 1), QStringLiteral("$16,770"));
}

void TestWorksheet::termAndRateEdgeCases_data()
{
    QTest::addColumn<QString>("loan");
    QTest::addColumn<QString>("term");
    QTest::addColumn<QString>("rate");
    QTest::addColumn<QString>("payment");

    QTest::newRow("term 0") << "235000" << "0" << "6" << "0.00";
    QTest::newRow("rate 0") << "120000" << "360" << "0" << "333.33";
    QTest::newRow("negative term") << "1000" << "-12" << "12" << "-78.85";
}

void TestWorksheet::termAndRateEdgeCases()
{
    QFETCH(QString, loan);
    QFETCH(QString, term);
    QFETCH(QString, rate);
    type("edtVDPOriginalLoanAmount", loan);
    type("edtVDPOriginalTerm", term);
    type("edtVDPOriginalInterestRate", rate);
    // The other fields keep the values the new sheet starts with; only the payment is compared.
    leaveBy("edtVDPDesiredSalesPrice");
    QTEST(field("edtVDPOriginalPI")->text(), "payment");
}

void TestWorksheet::floatingPointFaultStopsRecalculation()
{
    enterWorkedExample();
    const QString before = m_sheet->grid()->cellText(1, 13);
    // Values set from code, so no recalculation runs until CalcVDP is called by hand.
    field("edtVDPOriginalTerm")->setValue(-32768);
    field("edtVDPOriginalInterestRate")->setValue(30);
    QSignalSpy started(m_sheet.get(), &Worksheet::allowPrintingRequested);
    QVERIFY_THROWS_EXCEPTION(FloatingPointError, m_sheet->CalcVDP(field("edtVDPOriginalTerm")));
    // The signal comes before the payment is calculated, so it has fired once even though the
    // calculation then threw.
    QCOMPARE(started.size(), 1); // print preview was allowed before the fault
    QCOMPARE(field("edtVDPOriginalPI")->text(), QStringLiteral("1,408.94"));
    // The payment stage fails first, so neither the payment field nor the grid changes.
    QCOMPARE(m_sheet->grid()->cellText(1, 13), before);

    // A sound term afterwards calculates again.
    field("edtVDPOriginalTerm")->setValue(360);
    m_sheet->CalcVDP(field("edtVDPOriginalTerm"));
    // 360 months at 30 % a year comes to several thousand a month for the 235,000 loan.
    QVERIFY(field("edtVDPOriginalPI")->value() > 2000);
}

void TestWorksheet::faultInLaterStageKeepsEarlierResults_data()
{
    QTest::addColumn<Figures>("figures");
    QTest::addColumn<bool>("carryingShown");    // the new carrying costs reach their label
    QTest::addColumn<int>("gridRowsWritten");   // data rows rewritten before the fault

    // Figures no mask lets anybody type, but a hand-edited value file can hold.
    using F = Figures;
    // 1.7e308 / 12 + 1.7e308 overflows while the carrying costs are summed, before any label or
    // grid row is written.
    QTest::newRow("carrying costs overflow")
        << F{{"edtVDPPropertyTaxes", 1.7e308}, {"edtVDPMonthlyUtilities", 1.7e308}} << false << 0;
    // The transfer taxes and the penalty each fit, and so do the net proceeds, whose sum
    // pairs the transfer taxes with the (negative) prorated taxes; the transaction costs,
    // summed from the left, do not.
    QTest::newRow("transaction costs overflow")
        << F{{"edtVDPDesiredSalesPrice", 1e308}, {"edtVDPTransferTaxPercent", 100},
             {"edtVDPSalesCommissionPercent", 0}, {"edtVDPPrepaymentPenalty", 1e308},
             {"edtVDPPropertyTaxes", -1.7e308}}
        << true << 0;
    // Row 2's price, 1.7e308 below 258,000, still fits; row 3 sits two intervals below and
    // overflows, so only rows 1 and 2 are rewritten.
    QTest::newRow("third grid row overflows")
        << F{{"edtSpread", 1.7e308}, {"edtVDPMonthlyUtilities", 470}} << true << 2;
}

void TestWorksheet::faultInLaterStageKeepsEarlierResults()
{
    QFETCH(Figures, figures);
    QFETCH(bool, carryingShown);
    QFETCH(int, gridRowsWritten);

    enterWorkedExample();
    const QString carrying = m_sheet->carryingCostsLabel()->text();
    const QString closing = m_sheet->closingCostsLabel()->text();
    ResultsGrid *grid = m_sheet->grid();
    QStringList cells;
    for (int row = 1; row <= 4; ++row)
        cells << grid->cellText(row, 0);

    for (const auto &[name, value] : figures)
        m_sheet->field(name)->setValue(value);
    QVERIFY_THROWS_EXCEPTION(FloatingPointError, m_sheet->CalcVDP(nullptr));

    // The carrying costs label is written before the later stages run, so it changes exactly when
    // the carrying stage itself succeeded.
    QCOMPARE(m_sheet->carryingCostsLabel()->text() != carrying, carryingShown);
    QCOMPARE(m_sheet->closingCostsLabel()->text(), closing);
    for (int row = 2; row <= 4; ++row) {
        // Row 1 is skipped because its price is the desired price, which only the second case
        // changes.
        QVERIFY2((grid->cellText(row, 0) != cells[row - 1]) == (row <= gridRowsWritten),
                 qPrintable(QStringLiteral("row %1: %2").arg(row).arg(grid->cellText(row, 0))));
    }
}

void TestWorksheet::leavingMonthBoxWithNonMonthGivesJanuary()
{
    enterWorkedExample();
    MonthBox *box = m_sheet->closingMonthBox();
    box->setEditText(QStringLiteral("Dezember"));
    box->setFocus(Qt::MouseFocusReason);
    // Setting the focus does not touch the text; only leaving the box checks it.
    QCOMPARE(box->currentText(), QStringLiteral("Dezember")); // entering changes nothing
    leaveBy("edtVDPOtherFees");
    QCOMPARE(box->currentText(), QStringLiteral("January"));
    // Leaving with a name that is no month selects January and recalculates with one month of
    // taxes.
    QCOMPARE(field("edtVDPPropertyTaxesPaid")->value(), 100.0);
}

void TestWorksheet::failedRecalculationIsHandedOn()
{
    enterWorkedExample();
    // The error road, as the application installs it: here a recorder.
    QList<QObject *> failed;
    bool arithmetic = false;
    // The handler is given the sender and the thrown exception; rethrowing it is how the recorder
    // tells a FloatingPointError from anything else.
    errors::setHandler([&](QObject *sender, std::exception_ptr error) {
        failed.append(sender);
        try {
            std::rethrow_exception(error);
        } catch (const FloatingPointError &) {
            arithmetic = true;
        } catch (...) {
        }
    });
    // The handler is reset when the test ends so later tests see failures thrown again.
    const auto restore = qScopeGuard([] { errors::setHandler({}); });
    type("edtVDPOriginalTerm", QStringLiteral("-32768"));
    // The term is left with the rate still at 6 %, where −32768 months does not overflow, so no
    // failure is recorded yet.
    type("edtVDPOriginalInterestRate", QStringLiteral("30")); // leaving the term: still 6 %
    QCOMPARE(failed.size(), 0);
    leaveBy("edtVDPOtherFees"); // the focus change itself goes through
    // Only the rate field's recalculation fails, once, and the failure is reported with that field
    // as sender.
    QCOMPARE(failed, QList<QObject *>{field("edtVDPOriginalInterestRate")});
    QVERIFY(arithmetic);
    QVERIFY(field("edtVDPOtherFees")->hasFocus());
}

void TestWorksheet::gridTipsEveryAmountTooWideForItsColumn()
{
    // Whether an amount fits its column is decided as the view lays it out,
    // for every width an amount can have, in two languages' money forms.
    ResultsGrid *grid = m_sheet->grid();
    // The cell's text is inset by the focus frame margin plus one pixel on each side, so both are
    // counted against the column width.
    const int margin = grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grid) + 1;
    int tipped = 0;
    for (const char *locale : {"en_US", "de_DE", "ar_EG"}) {
        const QLocale l{QLatin1StringView(locale)};
        // Amounts grow 1, 10, 73, 514 and so on, giving every digit count up to thirteen; Arabic
        // (Egypt) adds a third money form.
        for (double amount = 1; amount < 1e13; amount = amount * 7 + 3) {
            for (double value : {amount, -amount}) {
                const QString text = WholeMoneyToText(value, l);
                for (int column : {0, 1, 2, 5}) {
                    // Row 2 is rewritten for each amount; columns 0, 1, 2 and 5 cover the
                    // different widths compared.
                    grid->setCellText(2, column, text);
                    const bool fits = grid->fontMetrics().horizontalAdvance(text) + 2 * margin <=
                                      grid->columnWidth(column);
                    QVERIFY2(grid->item(2, column)->toolTip().isEmpty() == fits,
                             qPrintable(QStringLiteral("%1 in column %2").arg(text).arg(column)));
                    tipped += !fits;
                }
            }
        }
    }
    // Proves the loop did reach amounts too wide for their column, so the tooltip side was tested
    // and not just the fitting side.
    QVERIFY(tipped > 10);
}

void TestWorksheet::gridKeepsHeaderAndCentring()
{
    ResultsGrid *grid = m_sheet->grid();
    QCOMPARE(grid->rowCount(), 5);
    QCOMPARE(grid->columnCount(), 14);
    for (int i = 0; i < 3; ++i) {
        // Whatever happened to the grid since, a recalculation shapes it again.
        grid->setColumnWidth(3, 200);
        grid->setCurrentCell(2, 5);
        grid->item(2, 4)->setTextAlignment(Qt::AlignLeft);
        grid->item(0, 6)->setTextAlignment(Qt::AlignRight);
        grid->setRowCount(3);
        // The recalculation has no sender here and must undo the wider column, the current cell,
        // the alignments and the lost rows.
        m_sheet->CalcVDP(nullptr);
    }
    const QStringList headers = {"Sales Price", "Desired Proceeds", "After 1 Month", "2 Months",
                                 "3 Months",    "4 Months",         "5 Months",      "6 Months",
                                 "7 Months",    "8 Months",         "9 Months",      "10 Months",
                                 "11 Months",   "12 Months"};
    int total = 0;
    for (int col = 0; col < 14; ++col) {
        QCOMPARE(grid->cellText(0, col), headers[col]);
        QVERIFY(grid->item(0, col)->font().bold());
        const QFontMetrics metrics(grid->item(0, col)->font());
        QVERIFY2(metrics.horizontalAdvance(headers[col]) + 4 <= grid->columnWidth(col),
                 qPrintable(headers[col]));
        for (int row = 0; row < 5; ++row)
            QCOMPARE(grid->item(row, col)->textAlignment(), int(Qt::AlignCenter));
        total += grid->columnWidth(col);
    }
    // The fourteen column widths added together.
    QCOMPARE(total, 1065);
    QCOMPARE(grid->currentRow(), 0);
    QCOMPARE(grid->currentColumn(), 0);
    QVERIFY(grid->selectedItems().isEmpty());
    // With no focus and no edit triggers the grid is display only, which is why no cell stays
    // current or selected.
    QCOMPARE(grid->focusPolicy(), Qt::NoFocus);
    QCOMPARE(grid->editTriggers(), QAbstractItemView::NoEditTriggers);
    QCOMPARE(grid->rowHeight(0), 22);
}

void TestWorksheet::closingWithFocusInTheMonthBoxDoesNotRecalculate()
{
    // The box reports a pick when it loses the focus with an edited month
    // name in it, and going away takes its focus too.
    MonthBox *box = m_sheet->closingMonthBox();
    box->setFocus(Qt::MouseFocusReason);
    box->setEditText(QStringLiteral("March"));
    int started = 0;
    // A counter rather than a QSignalSpy, which would need the sheet to outlive it.
    connect(m_sheet.get(), &Worksheet::allowPrintingRequested, this, [&started] { ++started; });
    // Destroying the sheet takes the focus from the box with an edited month name in it; no
    // recalculation may start.
    m_sheet.reset();
    QCOMPARE(started, 0);
}

QTEST_MAIN(TestWorksheet)
#include "tst_worksheet.moc"
