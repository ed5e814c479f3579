#include "CsvExport.h"
#include "MoneyText.h"
#include "OfferComparison.h"
#include "ResultsGrid.h"
#include "TargetPrice.h"
#include "TfrmChart.h"
#include "TfrmOffers.h"
#include "TfrmSaleDetails.h"
#include "TfrmTargetPrice.h"
#include "WorksheetCsv.h"

#include <QHelpEngineCore>
#include <QHelpLink>
#include <QRegularExpression>
#include <QTest>
#include <QTextDocument>

#include "PlanExample.h"

namespace {

// The help the build just compiled, and its collection beside it.
const QString helpFile = QStringLiteral(VDL_HELP_FILE);

QString collectionOf(const QString &qch)
{
    return qch.chopped(int(qstrlen(".qch"))) + QStringLiteral(".qhc");
}

} // namespace

// F1 in the Plan windows asks the help for their context numbers; each must
// lead to its topic, and the topic's worked example must be what the window
// shows for the sample figures.
class TestPlanHelp : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void contextOpensTheTopic_data();
    void contextOpensTheTopic();
    void workedExampleIsWhatTheWindowShows();

private:
    // The text of the topic for `context`, as plain text.
    QString topicText(int context, QUrl *url = nullptr);

    std::unique_ptr<QHelpEngineCore> m_engine;
};

void TestPlanHelp::initTestCase()
{
    QVERIFY2(QFile::exists(collectionOf(helpFile)), qPrintable(collectionOf(helpFile)));
    m_engine = std::make_unique<QHelpEngineCore>(collectionOf(helpFile));
    m_engine->setReadOnly(true);
    QVERIFY(m_engine->setupData());
}

QString TestPlanHelp::topicText(int context, QUrl *url)
{
    const QList<QHelpLink> links = m_engine->documentsForIdentifier(QString::number(context));
    if (links.size() != 1)
        return {};
    if (url)
        *url = links.first().url;
    QTextDocument page;
    page.setHtml(QString::fromUtf8(m_engine->fileData(links.first().url)));
    return page.toPlainText();
}

void TestPlanHelp::contextOpensTheTopic_data()
{
    QTest::addColumn<int>("context");
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("heading");

    QTest::newRow("Target Price") << TfrmTargetPrice::helpContext << "target-price.html"
                                  << "Target Price and Break-Even Price";
    QTest::newRow("Net Proceeds Chart") << TfrmChart::helpContext << "chart.html"
                                        << "Net Proceeds Chart";
    QTest::newRow("Offers") << TfrmOffers::helpContext << "offers.html" << "Offers Side by Side";
    QTest::newRow("CSV export") << csv::helpContext << "csv-export.html" << "The Table as a CSV File";
    QTest::newRow("Sale Details") << TfrmSaleDetails::helpContext << "sale-details.html"
                                  << "Sale Details on the Report";
}

void TestPlanHelp::contextOpensTheTopic()
{
    QFETCH(int, context);
    QUrl url;
    const QString text = topicText(context, &url);
    QTEST(url.fileName(), "page");
    QFETCH(QString, heading);
    QVERIFY2(text.startsWith(heading), qPrintable(text.left(100)));
}

void TestPlanHelp::workedExampleIsWhatTheWindowShows()
{
    const QLocale en(QStringLiteral("en_US"));
    const TargetPrice example = CalculateTargetPrice(workedExampleInputs(), 20000, 3);
    const QString target = topicText(TfrmTargetPrice::helpContext);
    for (const QString &figure :
         {MoneyToText(RoundToCents(example.priceNeeded), en),
          MoneyToText(RoundToCents(example.breakEven), en), MoneyToText(example.fixedCosts, en),
          MoneyToText(example.carryingCosts, en)}) {
        QVERIFY2(target.contains(figure), qPrintable(figure));
    }
    QVERIFY(target.contains(QString::fromLatin1(TfrmTargetPrice::noPriceText)));

    // The chart's topic quotes the list entry of the top line.
    const ProceedsGrid grid = worksheetGrid(workedExampleInputs());
    const QString chart = topicText(TfrmChart::helpContext);
    QVERIFY(chart.contains(QStringLiteral("\"At $258,000: $13,770 at once, $2,129 less each "
                                          "month, below zero after 7 months\"")));
    QVERIFY(chart.contains(WholeMoneyToText(grid[0][7], en))); // after 6 months
    QVERIFY(chart.contains(WholeMoneyToText(grid[0][8], en))); // after 7 months

    // The offers' example: the worked example, and a higher price closing in
    // September, worked out as the Offers window works them out.
    SaleInputs jones = workedExampleInputs();
    jones.salesPrice = 262000;
    jones.closingMonth = 9;
    const QString offers = topicText(TfrmOffers::helpContext);
    for (const SaleInputs &in : {workedExampleInputs(), jones}) {
        const QStringList texts = offerColumnTexts(CompareOffer(in), QString(), en);
        for (OfferRow row : {OfferRow::SalesPrice, OfferRow::Commission, OfferRow::TransactionCosts,
                             OfferRow::CarryingCosts, OfferRow::AtOnce, OfferRow::After3Months})
            QVERIFY2(offers.contains(texts.at(int(row))), qPrintable(texts.at(int(row))));
    }

    // The CSV topic quotes lines of the worked example's file.
    QStringList titles;
    for (int c = 0; c < ResultsGrid::columns; ++c)
        titles << ResultsGrid::headerText(c);
    const SaleInputs sample = workedExampleInputs();
    const QStringList file =
        QString::fromUtf8(csv::worksheetTable(csv::worksheetFigures(sample, QStringLiteral("July"),
                                                                    WorkOutSale(sample)),
                                              titles, grid))
            .split(QStringLiteral("\r\n"));
    const QString csvTopic = topicText(csv::helpContext);
    for (int line : {0, 1, 2, 3, 4, 26})
        QVERIFY2(csvTopic.contains(file.at(line)), qPrintable(file.at(line)));
}

QTEST_MAIN(TestPlanHelp)
#include "tst_planhelp.moc"
