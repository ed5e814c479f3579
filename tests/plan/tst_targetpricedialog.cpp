/*
 * Tests the Target Price dialog, which takes the sale inputs, a target net proceeds and a number
 * of months, and shows the sales price needed, the break-even price and a sentence explaining
 * them. The figures are worked out when the dialog opens and again on each keystroke or month
 * change. Use This Price or Enter accepts the price rounded to the cent. Close or Escape rejects
 * it, yet outcome() still carries the target and months last entered. No price can be used when
 * commission and transfer tax take the whole price, when the price exceeds the sales price field,
 * or after a floating-point fault, which is shown in place as "-". open() replaces m_dialog on
 * each call, and cleanup clears the run handler, error handler and locale.
 */
#include "Errors.h"
#include "Hints.h"
#include "NumericField.h"
#include "TfrmTargetPrice.h"

#include <QAccessible>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

#include "CLibraryLocale.h"
#include "PlanExample.h"
#include "WindowSystem.h"

#include <memory>

// Lets SaleInputs be a QTest data column for the keystroke rows.
Q_DECLARE_METATYPE(SaleInputs)

class TestTargetPriceDialog : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void opensReadyForTyping();
    void captionShowsTheUsersCurrency_data();
    void captionShowsTheUsersCurrency();
    void resultsFollowEveryKeystroke_data();
    void resultsFollowEveryKeystroke();
    void monthsByKeyboardStayWithinAYear();
    void noPriceWhenCommissionAndTaxTakeEverything_data();
    void noPriceWhenCommissionAndTaxTakeEverything();
    void faultShowsTheCalculationMessageAndNoStaleFigure();
    void useThisPriceGivesThePriceToTheCent_data();
    void useThisPriceGivesThePriceToTheCent();
    void closeAndEscapeGiveNoPrice_data();
    void closeAndEscapeGiveNoPrice();
    void aPriceTheFieldCannotHoldCannotBeUsed();
    void tabWalksFieldsThenButtons();
    void everyControlHasAHintAndTheHelpTopic();
    void f1OpensTheTopicOfTheDialog();
    void textsFitTheirBoxes_data();
    void textsFitTheirBoxes();
    void openModalReportsTheOutcome();
    void startValuesAreKeptWithinTheirRange();

private:
    // A dialog for `inputs`, shown and active.
    TfrmTargetPrice *open(const SaleInputs &inputs, double target = 20000, int months = 3);
    template <typename T> T *child(const char *name) const
    {
        return m_dialog->findChild<T *>(QLatin1StringView(name));
    }
    // The three result labels, read by object name; they assume a dialog is open.
    QString needed() const { return child<QLabel>("lblPriceNeeded")->text(); }
    QString breakEven() const { return child<QLabel>("lblBreakEven")->text(); }
    QString explanation() const { return child<QLabel>("lblTargetExplanation")->text(); }
    void typeTarget(const QString &keys);

    // The dialog under test; opening a new one destroys the previous one.
    std::unique_ptr<TfrmTargetPrice> m_dialog;
};

void TestTargetPriceDialog::initTestCase()
{
    VDL_CHECK_C_LIBRARY_LOCALE();
}

void TestTargetPriceDialog::init()
{
    // The expected money texts, such as "$271,422.16", assume en_US unless a row sets another
    // locale.
    QLocale::setDefault(QLocale(QStringLiteral("en_US")));
}

void TestTargetPriceDialog::cleanup()
{
    // The dialog goes first, then the handlers that openModal and the fault test installed.
    m_dialog.reset();
    TfrmTargetPrice::setRunHandler({});
    errors::setHandler({});
    QLocale::setDefault(QLocale(QStringLiteral("en_US")));
}

TfrmTargetPrice *TestTargetPriceDialog::open(const SaleInputs &inputs, double target, int months)
{
    // Without a CenterForm or help callback, as f1OpensTheTopicOfTheDialog shows is allowed.
    m_dialog = std::make_unique<TfrmTargetPrice>(inputs, target, months);
    m_dialog->show();
    // A null return makes the caller's QVERIFY fail instead of sending keys to an inactive window.
    if (!waitForActiveWindow(m_dialog.get()))
        return nullptr;
    return m_dialog.get();
}

void TestTargetPriceDialog::captionShowsTheUsersCurrency_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("caption");
    // The caption ends with the default locale's currency symbol, while the accessible name,
    // checked below, leaves the symbol out.
    QTest::newRow("en_US") << "en_US" << "Net proceeds you want $";
    QTest::newRow("de_DE") << "de_DE" << "Net proceeds you want €";
    QTest::newRow("he_IL") << "he_IL" << "Net proceeds you want ₪";
}

void TestTargetPriceDialog::captionShowsTheUsersCurrency()
{
    QFETCH(QString, locale);
    QLocale::setDefault(QLocale(locale));
    QVERIFY(open(workedExampleInputs(), 20000, 3));
    auto *field = child<NumericField>("edtTargetProceeds");
    QLabel *caption = nullptr;
    // The caption is found as the label whose buddy is the target field.
    for (QLabel *label : m_dialog->findChildren<QLabel *>()) {
        if (label->buddy() == field)
            caption = label;
    }
    QVERIFY(caption);
    QTEST(caption->text(), "caption");
    QCOMPARE(field->accessibleName(), QStringLiteral("Net proceeds you want"));
}

void TestTargetPriceDialog::typeTarget(const QString &keys)
{
    auto *field = child<NumericField>("edtTargetProceeds");
    // Selecting all first makes the typed keys replace the whole amount rather than add to it.
    field->setFocus(Qt::TabFocusReason);
    field->selectAll();
    QTest::keyClicks(field, keys);
}

void TestTargetPriceDialog::opensReadyForTyping()
{
    QVERIFY(open(workedExampleInputs()));
    QCOMPARE(m_dialog->objectName(), QStringLiteral("frmTargetPrice"));
    QCOMPARE(m_dialog->windowTitle(), QStringLiteral("Target Price"));
    QVERIFY(m_dialog->isModal());

    auto *target = child<NumericField>("edtTargetProceeds");
    auto *months = child<QSpinBox>("edtTargetMonths");
    QVERIFY(target && months);
    QCOMPARE(QApplication::focusWidget(), target);
    // The start amount is selected, so the first key typed replaces it, which
    // resultsFollowEveryKeystroke relies on.
    QCOMPARE(target->selectedText(), target->text()); // typing replaces it
    QCOMPARE(target->kind(), NumericField::Kind::Money);
    QCOMPARE(target->accessibleName(), QStringLiteral("Net proceeds you want"));
    QCOMPARE(months->accessibleName(), QStringLiteral("Months on the market"));
    // Months run from 0 to 12, which monthsByKeyboardStayWithinAYear and
    // startValuesAreKeptWithinTheirRange test from both sides.
    QCOMPARE(months->minimum(), 0);
    QCOMPARE(months->maximum(), 12);
    QCOMPARE(child<QLabel>("lblPriceNeeded")->accessibleName(),
             QStringLiteral("Sales price needed"));
    QCOMPARE(child<QLabel>("lblBreakEven")->accessibleName(), QStringLiteral("Break-even price"));
    QVERIFY(!target->accessibleDescription().isEmpty());
    QVERIFY(!months->accessibleDescription().isEmpty());
    QCOMPARE(child<QPushButton>("btnUseThisPrice")->text(), QStringLiteral("&Use This Price"));
    QCOMPARE(child<QPushButton>("btnClose")->text(), QStringLiteral("&Close"));

    // The two captions, each naming its field for assistive tools.
    QStringList captions;
    // Captions are the labels that have a buddy; sorting makes the comparison independent of the
    // order findChildren returns.
    for (QLabel *label : m_dialog->findChildren<QLabel *>()) {
        if (label->buddy())
            captions << label->text();
    }
    captions.sort();
    QCOMPARE(captions, (QStringList{"Months on the market", "Net proceeds you want $"}));

    // The start values are worked out at once.
    QCOMPARE(needed(), QStringLiteral("$271,422.16"));
    QCOMPARE(breakEven(), QStringLiteral("$250,145.57"));
    // The 6% is 1 − 0.94, the share taken by commission and transfer tax; fixed costs, the monthly
    // carrying cost and the target appear with cents.
    QCOMPARE(explanation(),
             QStringLiteral("The price needed, less 6% of it for commission and transfer tax, "
                            "pays $228,750.00 for your loans, fees and taxes due and 3 months of "
                            "carrying costs at $2,128.94 a month, and leaves the $20,000.00 you "
                            "want; the break-even price leaves nothing."));
}

void TestTargetPriceDialog::resultsFollowEveryKeystroke_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<SaleInputs>("inputs");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<int>("months");
    QTest::addColumn<QString>("afterFirstKey"); // the price needed for the first digit alone
    QTest::addColumn<QString>("needed");
    QTest::addColumn<QString>("breakEven");

    const SaleInputs example = workedExampleInputs();
    const SaleInputs second = secondMortgageInputs();
    // (2 + 228,750 + 3 x 2,128.943734) / 0.94 = 250,147.69
    QTest::newRow("en example, 20,000 after 3 months")
        << "en_US" << example << "20000" << 3 << "$250,147.69"
        << "$271,422.16"
        << "$250,145.57";
    // The first key gives (2 + 228,750 + 12 × 2,128.943734) / 0.94 = 254,299.32 / 0.94 =
    // 270,531.20.
    QTest::newRow("en example, 20,000 after 12 months")
        << "en_US" << example << "20000" << 12 << "$270,531.20"
        << "$291,805.66"
        << "$270,529.07";
    // The worksheet's own 13,770 at once gives back its price of 258,000.00; the first key alone
    // gives (1 + 228,750) / 0.94 = 243,352.13.
    QTest::newRow("en example, the grid's 13,770 at once")
        << "en_US" << example << "13770" << 0 << "$243,352.13"
        << "$258,000.00"
        << "$243,351.06";
    // The same amounts as in en_US, in German form: periods for groups, a comma before the cents
    // and a no-break space before the euro sign.
    QTest::newRow("de example, 20.000 after 3 months")
        << "de_DE" << example << "20000" << 3 << "250.147,69\u00a0€"
        << "271.422,16\u00a0€"
        << "250.145,57\u00a0€";
    // The comma is the German decimal mark; the extra 0.50 raises the price needed by 0.50 / 0.94
    // = 0.53, from 271,422.16 to 271,422.69.
    QTest::newRow("de example with cents")
        << "de_DE" << example << "20000,50" << 3 << "250.147,69\u00a0€"
        << "271.422,69\u00a0€"
        << "250.145,57\u00a0€";
    // The second mortgage's share is 0.935 and its fixed costs are 154,650.
    QTest::newRow("en second mortgage, 50,000 after 6 months")
        << "en_US" << second << "50000" << 6 << "$174,454.72"
        << "$227,925.31"
        << "$174,449.38";
    QTest::newRow("de second mortgage, 50.000 after 12 months")
        << "de_DE" << second << "50000" << 12 << "183.503,03\u00a0€"
        << "236.973,62\u00a0€"
        << "183.497,69\u00a0€";
}

void TestTargetPriceDialog::resultsFollowEveryKeystroke()
{
    QFETCH(QString, locale);
    QFETCH(SaleInputs, inputs);
    QFETCH(QString, keys);
    QFETCH(int, months);
    QLocale::setDefault(QLocale(locale));
    // The target starts at 0 and is selected, so the first digit typed replaces it.
    QVERIFY(open(inputs, 0, months));

    auto *field = child<NumericField>("edtTargetProceeds");
    QCOMPARE(QApplication::focusWidget(), field);
    QTest::keyClicks(field, keys.left(1));
    // Results are updated while the cursor is still in the field; no Tab or Enter is needed.
    QTEST(needed(), "afterFirstKey"); // before the field is left
    QTest::keyClicks(field, keys.mid(1));
    QTEST(needed(), "needed");
    QTEST(breakEven(), "breakEven");
    // Recalculating leaves focus in the field, so typing can go on.
    QCOMPARE(QApplication::focusWidget(), field);

    // A screen reader hears each result's caption and its amount.
    for (const char *name : {"lblPriceNeeded", "lblBreakEven"}) {
        // The reader's name is the label's caption and its description is the amount shown.
        QAccessibleInterface *reader = QAccessible::queryAccessibleInterface(child<QLabel>(name));
        QVERIFY(reader);
        QCOMPARE(reader->text(QAccessible::Name), child<QLabel>(name)->accessibleName());
        QCOMPARE(reader->text(QAccessible::Description), child<QLabel>(name)->text());
    }
}

void TestTargetPriceDialog::monthsByKeyboardStayWithinAYear()
{
    // Starting at 11 months lets a single Up reach the maximum of 12.
    QVERIFY(open(workedExampleInputs(), 20000, 11));
    auto *months = child<QSpinBox>("edtTargetMonths");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), months);
    QTest::keyClick(months, Qt::Key_Up);
    QCOMPARE(m_dialog->months(), 12);
    QCOMPARE(needed(), QStringLiteral("$291,805.66"));
    // Up at 12 keeps 12.
    QTest::keyClick(months, Qt::Key_Up);
    QCOMPARE(m_dialog->months(), 12);

    // Typed: a 13th month is not taken.
    months->selectAll();
    QTest::keyClicks(months, QStringLiteral("13"));
    // Only the bound is checked, since the spin box may keep part of the rejected text.
    QVERIFY(m_dialog->months() <= 12);
    months->selectAll();
    QTest::keyClicks(months, QStringLiteral("0"));
    QCOMPARE(m_dialog->months(), 0);
    // (20,000 + 228,750) / 0.94
    QCOMPARE(needed(), QStringLiteral("$264,627.66"));
    // With 0 months the break-even is 228,750 / 0.94 = 243,351.06, and the explanation drops the
    // carrying costs.
    QCOMPARE(breakEven(), QStringLiteral("$243,351.06"));
    QVERIFY(!explanation().contains(QStringLiteral("carrying")));
}

void TestTargetPriceDialog::noPriceWhenCommissionAndTaxTakeEverything_data()
{
    QTest::addColumn<double>("transferTax");
    QTest::addColumn<double>("commission");
    QTest::addColumn<QString>("share");

    // The share is commission plus tax: 96 + 4 = 100%, 95 + 10 = 105%, and 93.3 + 6.7 is shown as
    // 100% even though the binary subtraction leaves a tiny remainder.
    QTest::newRow("a = 0") << 4.0 << 96.0 << "100%";
    QTest::newRow("a < 0") << 10.0 << 95.0 << "105%";
    QTest::newRow("a binary residue of 100 %") << 6.7 << 93.3 << "100%";
}

void TestTargetPriceDialog::noPriceWhenCommissionAndTaxTakeEverything()
{
    QFETCH(double, transferTax);
    QFETCH(double, commission);
    SaleInputs in = workedExampleInputs();
    in.transferTaxPercent = transferTax;
    in.commissionPercent = commission;
    QVERIFY(open(in));

    // The same text is put in both result labels.
    const QString none =
        QStringLiteral("None: the commission and transfer tax take the whole price");
    QCOMPARE(needed(), none);
    QCOMPARE(breakEven(), none);
    QFETCH(QString, share);
    QVERIFY2(explanation().contains(share), qPrintable(explanation()));
    // With Use disabled, Enter does not accept either, so no price is chosen and the dialog stays
    // open.
    QVERIFY(!child<QPushButton>("btnUseThisPrice")->isEnabled());
    // Enter, which would otherwise use the price, does nothing.
    QTest::keyClick(child<NumericField>("edtTargetProceeds"), Qt::Key_Return);
    QVERIFY(m_dialog->isVisible());
    QVERIFY(!m_dialog->chosenPrice());
}

void TestTargetPriceDialog::faultShowsTheCalculationMessageAndNoStaleFigure()
{
    SaleInputs in = workedExampleInputs();
    // Eleven months of these carrying costs can be worked out (as an amount
    // far beyond any field); twelve overflow.
    in.monthlyUtilities = 1.52e307;
    // At 11 months the figure can still be worked out, so a price is shown before the fault.
    QVERIFY(open(in, 20000, 11));
    QVERIFY(needed() != QStringLiteral("-"));

    bool reported = false;
    // Installed after the dialog opens, so any report of the coming fault through the error
    // handler would be seen.
    errors::setHandler([&](QObject *, std::exception_ptr) { reported = true; });
    auto *months = child<QSpinBox>("edtTargetMonths");
    months->setFocus();
    // One Up takes the months to 12, where the carrying costs overflow.
    QTest::keyClick(months, Qt::Key_Up);
    QCOMPARE(needed(), QStringLiteral("-"));
    QCOMPARE(breakEven(), QStringLiteral("-"));
    QCOMPARE(explanation(),
             QStringLiteral("An answer cannot be calculated using\nthe values you have "
                            "entered.\n\nPlease try again with different values."));
    QVERIFY(!child<QPushButton>("btnUseThisPrice")->isEnabled());
    // Shown in place, not as a second message on top of the dialog.
    QVERIFY(!reported);
    // No label may show a NaN or infinity text left over from the failed calculation.
    for (QLabel *label : m_dialog->findChildren<QLabel *>()) {
        QVERIFY2(!label->text().contains(QStringLiteral("nan"), Qt::CaseInsensitive) &&
                     !label->text().contains(QStringLiteral("inf"), Qt::CaseInsensitive),
                 qPrintable(label->text()));
    }

    // Back to a month that can be worked out: the figures return.
    QTest::keyClick(months, Qt::Key_Down);
    QVERIFY(needed() != QStringLiteral("-") && !needed().isEmpty());
    QVERIFY(breakEven() != QStringLiteral("-") && !breakEven().isEmpty());
    QVERIFY(explanation().startsWith(QStringLiteral("The price needed")));
}

void TestTargetPriceDialog::useThisPriceGivesThePriceToTheCent_data()
{
    QTest::addColumn<bool>("byEnter");
    QTest::newRow("button") << false;
    QTest::newRow("Enter in the field") << true;
}

void TestTargetPriceDialog::useThisPriceGivesThePriceToTheCent()
{
    QFETCH(bool, byEnter);
    QVERIFY(open(workedExampleInputs(), 0, 3));
    // Replaces the opening target of 0, giving a price needed of 271,422.1608 before rounding.
    typeTarget(QStringLiteral("20000"));
    if (byEnter)
        QTest::keyClick(child<NumericField>("edtTargetProceeds"), Qt::Key_Return);
    else
        QTest::mouseClick(child<QPushButton>("btnUseThisPrice"), Qt::LeftButton);

    // Either route accepts the dialog and hides it.
    QVERIFY(!m_dialog->isVisible());
    QCOMPARE(m_dialog->result(), int(QDialog::Accepted));
    QVERIFY(m_dialog->chosenPrice());
    // 271,422.1608535...: the price shown, to the cent, not the raw quotient.
    QCOMPARE(*m_dialog->chosenPrice(), 271422.16);
    // The outcome bundles the target, the months and the price, which is present only on
    // acceptance.
    const TfrmTargetPrice::Outcome outcome = m_dialog->outcome();
    QCOMPARE(outcome.target, 20000.0);
    QCOMPARE(outcome.months, 3);
    QCOMPARE(outcome.price, std::optional<double>(271422.16));
}

void TestTargetPriceDialog::closeAndEscapeGiveNoPrice_data()
{
    QTest::addColumn<bool>("byEscape");
    QTest::newRow("Close") << false;
    QTest::newRow("Escape") << true;
}

void TestTargetPriceDialog::closeAndEscapeGiveNoPrice()
{
    QFETCH(bool, byEscape);
    QVERIFY(open(workedExampleInputs(), 20000, 3));
    // Both values are changed before rejecting, so the outcome shows what was entered last rather
    // than the start values.
    typeTarget(QStringLiteral("15000"));
    child<QSpinBox>("edtTargetMonths")->setValue(5);
    if (byEscape)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    else
        QTest::mouseClick(child<QPushButton>("btnClose"), Qt::LeftButton);

    QVERIFY(!m_dialog->isVisible());
    QCOMPARE(m_dialog->result(), int(QDialog::Rejected));
    QVERIFY(!m_dialog->chosenPrice());
    // What was typed last is handed back to be kept, even without a price.
    QCOMPARE(m_dialog->outcome().target, 15000.0);
    QCOMPARE(m_dialog->outcome().months, 5);
    QVERIFY(!m_dialog->outcome().price);
}

void TestTargetPriceDialog::aPriceTheFieldCannotHoldCannotBeUsed()
{
    SaleInputs in = workedExampleInputs();
    in.commissionPercent = 50; // the price needed is about twice the target
    QVERIFY(open(in, 0, 0));
    // (49,000,000 + 228,750) / 0.5 = 98,457,500, which the field can hold, so Use is enabled.
    typeTarget(QStringLiteral("49000000"));
    QVERIFY(child<QPushButton>("btnUseThisPrice")->isEnabled());
    typeTarget(QStringLiteral("99999999"));
    // (99,999,999 + 228,750) / 0.5 = 200,457,498 is still shown, but it cannot be used.
    QCOMPARE(needed(), QStringLiteral("$200,457,498.00"));
    QVERIFY(!child<QPushButton>("btnUseThisPrice")->isEnabled());
    QVERIFY2(explanation().endsWith(
                 QStringLiteral("This price is more than Your Desired Sales Price can hold.")),
             qPrintable(explanation()));
    // Enter does not take a price the field cannot hold.
    QTest::keyClick(child<NumericField>("edtTargetProceeds"), Qt::Key_Return);
    QVERIFY(!m_dialog->chosenPrice());
}

void TestTargetPriceDialog::tabWalksFieldsThenButtons()
{
    QVERIFY(open(workedExampleInputs()));
    // From the target field, Tab visits the months, then the two buttons, and wraps back to the
    // target.
    const QStringList expected = {"edtTargetMonths", "btnUseThisPrice", "btnClose",
                                  "edtTargetProceeds"};
    QStringList visited;
    for (int i = 0; i < expected.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visited << QApplication::focusWidget()->objectName();
    }
    QCOMPARE(visited, expected);
}

void TestTargetPriceDialog::everyControlHasAHintAndTheHelpTopic()
{
    QVERIFY(open(workedExampleInputs()));
    for (const char *name : {"edtTargetProceeds", "edtTargetMonths", "lblPriceNeeded",
                             "lblBreakEven", "btnUseThisPrice", "btnClose"}) {
        auto *control = child<QWidget>(name);
        QVERIFY2(control, name);
        QVERIFY2(!hints::hint(control).isEmpty(), name);
        // Every control, labels and buttons included, resolves to help context 200, the same one
        // F1 asks for below.
        QCOMPARE(hints::nearestHelpContext(control), 200);
    }
}

void TestTargetPriceDialog::f1OpensTheTopicOfTheDialog()
{
    QList<int> asked;
    // Built directly with an empty CenterForm and a help callback that records each context asked
    // for.
    m_dialog = std::make_unique<TfrmTargetPrice>(workedExampleInputs(), 20000, 3,
                                                 TfrmTargetPrice::CenterFormFn(),
                                                 [&](int context) { asked << context; });
    m_dialog->show();
    QVERIFY(waitForActiveWindow(m_dialog.get()));
    for (const char *name : {"edtTargetProceeds", "edtTargetMonths", "btnUseThisPrice"}) {
        child<QWidget>(name)->setFocus();
        // Each of the three controls asks for context 200 once, giving three entries.
        QTest::keyClick(child<QWidget>(name), Qt::Key_F1);
    }
    QCOMPARE(asked, (QList<int>{200, 200, 200}));
    QVERIFY(m_dialog->isVisible()); // and the dialog stays
}

void TestTargetPriceDialog::textsFitTheirBoxes_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<double>("commission");
    QTest::addColumn<QString>("target");
    QTest::addColumn<int>("months");

    for (const char *locale : {"en_US", "de_DE"}) {
        const QByteArray l(locale);
        // The cases with the longest texts: commission of 100% gives the "None" text, and the
        // target of 99,999,999 at 50% gives the explanation that the price cannot be held.
        QTest::newRow(l + " no price") << locale << 100.0 << "20000" << 3;
        QTest::newRow(l + " largest amounts") << locale << 99.9999 << "-99999999.99" << 12;
        QTest::newRow(l + " beyond the field") << locale << 50.0 << "99999999" << 12;
    }
}

void TestTargetPriceDialog::textsFitTheirBoxes()
{
    QFETCH(QString, locale);
    QFETCH(double, commission);
    QFETCH(QString, target);
    QFETCH(int, months);
    QLocale::setDefault(QLocale(locale));
    SaleInputs in = workedExampleInputs();
    in.commissionPercent = commission;
    QVERIFY(open(in, 0, months));
    // The target is typed in the locale's own form with two decimals and no group separators, so
    // de_DE types "20000,00".
    typeTarget(QLocale().toString(target.toDouble(), 'f', 2).remove(QLocale().groupSeparator()));
    QVERIFY(!needed().isEmpty() && needed() != QStringLiteral("-"));

    for (QLabel *label : m_dialog->findChildren<QLabel *>()) {
        if (!label->isVisible() || label->text().isEmpty())
            continue;
        // Wrapped labels must need no more height than they have at their width; single-line
        // labels must fit their text in the contents width.
        if (label->wordWrap()) {
            QVERIFY2(label->heightForWidth(label->width()) <= label->height(),
                     qPrintable(label->text()));
        } else {
            const int needs = label->fontMetrics().horizontalAdvance(label->text());
            QVERIFY2(needs <= label->contentsRect().width(),
                     qPrintable(QStringLiteral("%1: %2 > %3")
                                    .arg(label->text())
                                    .arg(needs)
                                    .arg(label->contentsRect().width())));
        }
    }
    for (QWidget *field :
         {child<QWidget>("edtTargetProceeds"), child<QWidget>("btnUseThisPrice")}) {
        const auto *edit = qobject_cast<QLineEdit *>(field);
        const auto *button = qobject_cast<QPushButton *>(field);
        // The & marks a shortcut and is not drawn, so it is left out of the width measured; 8
        // pixels are kept for the frame.
        const QString text = edit ? edit->text() : button->text().remove(QLatin1Char('&'));
        QVERIFY2(field->fontMetrics().horizontalAdvance(text) < field->width() - 8,
                 qPrintable(QStringLiteral("%1: %2 in %3")
                                .arg(text)
                                .arg(field->fontMetrics().horizontalAdvance(text))
                                .arg(field->width())));
    }
}

void TestTargetPriceDialog::openModalReportsTheOutcome()
{
    int runs = 0;
    // openModal passes the dialog to this handler, which sets 12 months and clicks Use, so the
    // outcome reflects the handler's changes.
    TfrmTargetPrice::setRunHandler([&](TfrmTargetPrice &dialog) {
        ++runs;
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Target Price"));
        dialog.findChild<QSpinBox *>(QStringLiteral("edtTargetMonths"))->setValue(12);
        dialog.findChild<QPushButton *>(QStringLiteral("btnUseThisPrice"))->click();
    });
    QWidget *centred = nullptr;
    const TfrmTargetPrice::Outcome used = TfrmTargetPrice::openModal(
        nullptr, workedExampleInputs(), 20000, 3, [&](QWidget *dialog) { centred = dialog; });
    QCOMPARE(runs, 1);
    QVERIFY(centred); // placed by the caller's CenterForm
    QCOMPARE(used.months, 12);
    QCOMPARE(used.target, 20000.0);
    // At 12 months the price is 291,805.66, not the one for the 3 months the dialog opened with.
    QCOMPARE(used.price, std::optional<double>(291805.66));

    // Rejecting at once still returns the start target and months, with no price.
    TfrmTargetPrice::setRunHandler([](TfrmTargetPrice &dialog) { dialog.reject(); });
    const TfrmTargetPrice::Outcome closed =
        TfrmTargetPrice::openModal(nullptr, workedExampleInputs(), 12500, 7, {});
    QCOMPARE(closed.target, 12500.0);
    QCOMPARE(closed.months, 7);
    QVERIFY(!closed.price);
}

void TestTargetPriceDialog::startValuesAreKeptWithinTheirRange()
{
    // Start months outside 0 to 12 are clamped, 40 to 12 and −3 to 0, while the target stays as
    // given.
    QVERIFY(open(workedExampleInputs(), 20000, 40));
    QCOMPARE(m_dialog->months(), 12);
    QVERIFY(open(workedExampleInputs(), 20000, -3));
    QCOMPARE(m_dialog->months(), 0);
    QCOMPARE(m_dialog->target(), 20000.0);
}

QTEST_MAIN(TestTargetPriceDialog)
#include "tst_targetpricedialog.moc"
