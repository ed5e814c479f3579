// The figure catalogue and every table derived from it: a row that is
// forgotten in one of them (a key, a reset value, a report slot, an input of
// the recalculation, a result it shows) fails here.

#include "Figures.h"
#include "ReportTemplates.h"
#include "ValueFile.h"
#include "ValueSets.h"

#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

// Each slot checks that the figure catalogue agrees with one of the tables or functions built from
// it.
class TestFigures : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void namesKeysSlotsAndTabPlacesAreUnique();
    void everyControlIsStoredAndReset();
    void everyValueIsOfItsRowsType();
    void everyInputOfTheRecalculationIsFedOnce();
    void everyResultIsShown();
    void everySlotOfTheReportHasASource();
    void defaultsMakeTheRoundTripThroughTheFile();
    void captionsShowTheUsersCurrency_data();
    void captionsShowTheUsersCurrency();

private:
    static figures::Context context();
};

// A fixed context: en_US, December as the start-up month but with a German name, and a fixed
// moment. This lets tests tell the list's own month name apart from the stored start-up name.
figures::Context TestFigures::context()
{
    figures::Context c;
    c.locale = QLocale(QStringLiteral("en_US"));
    c.startupMonth = 12;
    c.startupMonthName = QStringLiteral("Dezember");
    c.now = QDateTime(QDate(2026, 12, 13), QTime(10, 0));
    return c;
}

void TestFigures::namesKeysSlotsAndTabPlacesAreUnique()
{
    // Names are compared exactly. Keys (as section/key) and slots are lowered first, so two
    // entries differing only in case count as duplicates, while one key may appear in two
    // sections.
    QSet<QString> names, keys, slots;
    QList<int> tabs;
    for (const Figure &figure : figures::all()) {
        QVERIFY2(!names.contains(QLatin1StringView(figure.name)), figure.name);
        names.insert(QLatin1StringView(figure.name));
        if (figure.key) {
            // A stored key needs a section and a value form to be written under.
            QVERIFY2(figure.section && figure.form != ValueForm::None, figure.name);
            const QString key = QStringLiteral("%1/%2")
                                    .arg(QLatin1StringView(figure.section), QLatin1StringView(figure.key))
                                    .toLower();
            QVERIFY2(!keys.contains(key), figure.key);
            keys.insert(key);
        }
        if (figure.slot) {
            QVERIFY2(!slots.contains(QLatin1StringView(figure.slot).toString().toLower()), figure.slot);
            slots.insert(QLatin1StringView(figure.slot).toString().toLower());
        }
        if (figure.tab >= 0)
            tabs.append(figure.tab);
    }
    // Sorted tab places must read 0, 1, 2, ...: for example 0, 1, 3 fails at index 2, and 0, 1, 1
    // fails there too.
    std::sort(tabs.begin(), tabs.end());
    for (int i = 0; i < tabs.size(); ++i)
        QCOMPARE(tabs.at(i), i); // 0, 1, 2, ... without gaps or doubles
    QCOMPARE(figures::firstInput().name, "edtVDPOriginalLoanAmount");
}

void TestFigures::everyControlIsStoredAndReset()
{
    for (const Figure &figure : figures::all()) {
        const bool control = figure.panel != Panel::None;
        // A figure has a panel exactly when it is not window state.
        QVERIFY2(control == (figure.kind != FigureKind::State), figure.name);
        if (figure.kind == FigureKind::State) {
            // The window's state exists only to be kept.
            QVERIFY2(figure.key, figure.name);
            QVERIFY2(!figure.reset && !figure.slot && !figure.input && !figure.wholeInput,
                     figure.name);
            continue;
        }
        // Every control is set by both resets; all but the closing-month
        // box, whose text is never stored, have a key of their own.
        QVERIFY2(figure.reset, figure.name);
        // Each control except MonthName has a key, and MonthName has none.
        QVERIFY2(bool(figure.key) == (figure.kind != FigureKind::MonthName), figure.name);
        QVERIFY2(!figure.rect.isEmpty(), figure.name);
        // Figures reachable by Tab need a caption or spoken name, except result texts; inputs
        // reachable by Tab also need a hint.
        if (figure.tab >= 0 && figure.kind != FigureKind::ResultText)
            QVERIFY2(figure.caption || figure.spokenName, figure.name);
        if (figure.role == FigureRole::Input && figure.tab >= 0)
            QVERIFY2(figure.hint, figure.name);
    }
}

void TestFigures::everyValueIsOfItsRowsType()
{
    // For both value sets, each entry's QVariant type must match the type the catalogue gives its
    // figure; under the en_US context result texts begin with '$'.
    for (ValueSet set : {ValueSet::Zero, ValueSet::Sample}) {
        const auto values = valueSet(set, context());
        QVERIFY(!values.isEmpty());
        for (const auto &[figure, value] : values) {
            QVERIFY2(value.metaType() == figures::valueType(*figure), figure->name);
            if (figure->kind == FigureKind::ResultText)
                QVERIFY2(value.toString().startsWith(u'$'), figure->name);
        }
    }
    // The closing-month box gets the list's own name of the start-up month,
    // under any settings: only the list's names count as months.
    for (const auto &[figure, value] : valueSet(ValueSet::Sample, context())) {
        // The context gives "Dezember", yet the sample value is "December", the list's own name
        // for month 12.
        if (figure->kind == FigureKind::MonthName)
            QCOMPARE(value.toString(), QStringLiteral("December"));
    }
    // Each figure with a key must have a default of its row's type. The state entries keep the
    // start-up name as given, value set 1, never run, and the context's moment.
    const StoredValues defaults = fileDefaults(context());
    for (const Figure &figure : figures::all()) {
        if (!figure.key)
            continue;
        const QVariant value = defaults.value(QLatin1StringView(figure.name));
        QVERIFY2(value.metaType() == figures::valueType(figure), figure.name);
    }
    QCOMPARE(defaults.value(QLatin1StringView(stateStartupMonth)).toString(),
             QStringLiteral("Dezember"));
    QCOMPARE(defaults.value(QLatin1StringView(stateValueSet)).toInt(), 1);
    QCOMPARE(defaults.value(QLatin1StringView(stateHasRun)).toBool(), false);
    QCOMPARE(defaults.value(QLatin1StringView(stateLastUpdate)).toDateTime(), context().now);
}

void TestFigures::everyInputOfTheRecalculationIsFedOnce()
{
    // Each field reads as a number of its own; every member of the inputs
    // then holds a different one, and none is left at 0.
    QHash<const Figure *, int> fed;
    // Numbers come out as 101, 102, ... with every read different, so a member left unset stays
    // below 101 and two members filled from one read show up as duplicates.
    int next = 1;
    const SaleInputs in = figures::readInputs(
        [&](const Figure &figure) {
            fed[&figure] += 1;
            return double(100 + next++);
        },
        [&](const Figure &figure) {
            fed[&figure] += 1;
            // Every month read returns "March", which must become closing month 3.
            return QStringLiteral("March");
        });
    // No figure may be read twice.
    for (auto it = fed.cbegin(); it != fed.cend(); ++it)
        QVERIFY2(it.value() == 1, it.key()->name);
    const double numbers[] = {in.loanAmount,       in.interestRate,     in.salesPrice,
                              in.firstLoanBalance, in.secondLoanBalance, in.otherLoans,
                              in.propertyTaxes,    in.insurance,        in.hoaDues,
                              in.monthlyUtilities, in.transferTaxPercent, in.prepaymentPenalty,
                              in.commissionPercent, in.otherCommission,  in.otherFees,
                              in.spread,           double(in.term)};
    QSet<double> seen;
    for (double value : numbers) {
        QVERIFY(value >= 101);
        QVERIFY(!seen.contains(value));
        seen.insert(value);
    }
    QCOMPARE(in.closingMonth, 3);
    // 17 numeric members plus the one month read: any extra figure read makes the count too large.
    QCOMPARE(fed.size(), int(std::size(numbers)) + 1);
}

void TestFigures::everyResultIsShown()
{
    // Each of these six results must be shown by exactly one figure.
    const Result results[] = {Result::MonthlyPayment,   Result::Commission,
                              Result::PropertyTaxesDue, Result::TransferTaxesDue,
                              Result::CarryingCosts,    Result::TransactionCosts};
    for (Result result : results) {
        int shownBy = 0;
        for (const Figure &figure : figures::all())
            shownBy += figure.result == result;
        QCOMPARE(shownBy, 1);
    }
    for (const Figure &figure : figures::all()) {
        const bool computed = figure.role == FigureRole::Computed;
        // A figure is computed exactly when it shows a result, and a computed figure is never fed
        // to the recalculation.
        QVERIFY2(computed == (figure.result != Result::None), figure.name);
        QVERIFY2(!(computed && (figure.input || figure.wholeInput)), figure.name);
    }
}

void TestFigures::everySlotOfTheReportHasASource()
{
    // Slots the report command fills itself: the title block, the footer
    // and the net proceeds table.
    const QRegularExpression ownSlot(
        QStringLiteral("^(lblReportTitle|lblHeader[12]|lblApplicationTitle|lblURL|lbl\\d+_\\d+)$"));
    const ReportTemplate report = report::makeNetGainAfterSale();
    QSet<QString> inReport;
    for (const report::TemplatePage &page : report.pages()) {
        for (const report::Band &band : page.bands) {
            for (const report::TextBox &box : band.boxes) {
                // Only boxes named "lbl..." count as slots; names are lowered to match the
                // catalogue's lowered slots.
                if (box.name.startsWith(QLatin1StringView("lbl")) && !ownSlot.match(box.name).hasMatch())
                    inReport.insert(box.name.toLower());
            }
        }
    }
    QSet<QString> fromCatalogue;
    for (const Figure &figure : figures::all()) {
        if (figure.slot) {
            fromCatalogue.insert(QLatin1StringView(figure.slot).toString().toLower());
            QVERIFY2(figure.kind != FigureKind::State, figure.name);
            // A slot is written in its shown form exactly for month names and result texts.
            QVERIFY2((figure.slotForm == SlotForm::Shown) ==
                         (figure.kind == FigureKind::MonthName || figure.kind == FigureKind::ResultText),
                     figure.name);
        }
    }
    QCOMPARE(fromCatalogue, inReport);
    // The count is fixed, so removing a slot from both the report and the catalogue still fails
    // here.
    QCOMPARE(inReport.size(), 19);
}

void TestFigures::defaultsMakeTheRoundTripThroughTheFile()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("vdl.ini"));
    const StoredValues defaults = fileDefaults(context());
    ValueFile(path, QLocale(QStringLiteral("en_US"))).save(defaults);
    // Loading with an empty argument must give back exactly the saved map, with the same keys,
    // values and types.
    QCOMPARE(ValueFile(path, QLocale(QStringLiteral("en_US"))).load({}), defaults);
}

void TestFigures::captionsShowTheUsersCurrency_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("loanCaption");
    QTest::addColumn<QString>("carryingSample");

    QTest::newRow("en_US") << "en_US" << "Your Loan Amount $" << "$2,128.94";
    QTest::newRow("de_DE") << "de_DE" << "Your Loan Amount €" << "2.128,94\u00a0€";
    // For he_IL and C the expected amount comes from QLocale itself; only en_US and de_DE are
    // written out, de_DE with a no-break space before the euro sign.
    QTest::newRow("he_IL") << "he_IL" << "Your Loan Amount ₪" << QLocale(QStringLiteral("he_IL")).toCurrencyString(2128.94);
    QTest::newRow("C") << "C" << "Your Loan Amount $" << QLocale::c().toCurrencyString(2128.94);
}

void TestFigures::captionsShowTheUsersCurrency()
{
    QFETCH(QString, locale);
    const QLocale l(locale);
    const Figure *loan = figures::find(u"edtVDPOriginalLoanAmount");
    QVERIFY(loan);
    // QTEST compares against the named column of the current data row.
    QTEST(figures::captionOf(*loan, l), "loanCaption");
    // Captions without "$" are as written.
    QCOMPARE(figures::captionOf(*figures::find(u"edtVDPOriginalTerm"), l), QStringLiteral("Term"));
    figures::Context c = context();
    c.locale = l;
    // The carrying-cost sample, 2128.94, is formatted as currency in the context's locale.
    QTEST(figures::sampleValue(*figures::find(u"lblMonthlyCarryingCosts"), c).toString(),
          "carryingSample");
}

// No QApplication is created, since these checks open no widgets.
QTEST_GUILESS_MAIN(TestFigures)
#include "tst_figures.moc"
