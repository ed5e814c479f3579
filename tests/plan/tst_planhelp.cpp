#include "MoneyText.h"
#include "TargetPrice.h"
#include "TfrmChart.h"
#include "TfrmTargetPrice.h"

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
}

QTEST_MAIN(TestPlanHelp)
#include "tst_planhelp.moc"
