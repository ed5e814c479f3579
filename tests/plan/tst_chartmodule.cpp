#include "ChartDialogs.h"
#include "Errors.h"
#include "LazyLibrary.h"
#include "NetProceedsChart.h"

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "ErrorText.h"
#include "PlanExample.h"
#include "WindowSystem.h"

namespace {

// The folder the build puts the chart library in, beside the program.
const QString libraryFolder = QStringLiteral(VDL_LIBRARY_FOLDER);

// Whether a shared object whose file name contains `name` is mapped into
// this process.
bool isMapped(const QString &name)
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly | QIODevice::Text))
        return false;
    return QString::fromUtf8(maps.readAll()).contains(name);
}

} // namespace

// The chart as the program uses it: through its library, opened on first use.
// This test program links neither the chart window nor Qt Charts, and exports
// its symbols as the program does.
class TestChartModule : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void nothingOfTheChartIsLoadedUntilItOpens();
    void oneWindowAtATime();
    void followsEveryGridOnceOpen();
    void printsThroughTheCallback();
    void f1AsksTheProgramsHelp();
    void errorsAndHooksAreTheProgramsOwn();
    void aMissingLibraryOrFunctionRaisesAnError();
    void theProgramsFolderIsTheDefault();

private:
    std::unique_ptr<NetProceedsChart> m_chart;
    QWidget m_mainWindow;
};

// First: every later test has the library loaded.
void TestChartModule::nothingOfTheChartIsLoadedUntilItOpens()
{
    QVERIFY(isMapped(QStringLiteral("libQt6Widgets"))); // the check itself works
    QVERIFY(!isMapped(QStringLiteral("libQt6Charts")));
    QVERIFY(!isMapped(QStringLiteral("libvdl_chart")));

    m_chart = std::make_unique<NetProceedsChart>(&m_mainWindow, libraryFolder);
    m_chart->follow(worksheetGrid(workedExampleInputs()), QLocale(QStringLiteral("en_US")));
    QVERIFY(!m_chart->window());
    QVERIFY(!m_chart->isLoaded());
    QVERIFY(!isMapped(QStringLiteral("libQt6Charts")));

    m_chart->open();
    QVERIFY(m_chart->isLoaded());
    QVERIFY(isMapped(QStringLiteral("libvdl_chart.so")));
    QVERIFY(isMapped(QStringLiteral("libQt6Charts")));
    QWidget *window = m_chart->window()->widget();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QCOMPARE(window->objectName(), QStringLiteral("frmChart"));
    QCOMPARE(window->windowTitle(), QStringLiteral("Net Proceeds by Month"));
    QCOMPARE(window->parentWidget(), &m_mainWindow);
    auto *list = window->findChild<QListWidget *>(QStringLiteral("lstChartLines"));
    QVERIFY(list);
    QCOMPARE(list->count(), 4);
    QCOMPARE(list->item(0)->text(),
             QStringLiteral("At $258,000: $13,770 at once, $2,129 less each month, "
                            "below zero after 7 months"));
}

void TestChartModule::oneWindowAtATime()
{
    QVERIFY(m_chart && m_chart->window());
    QWidget *first = m_chart->window()->widget();
    m_chart->open();
    QCOMPARE(m_chart->window()->widget(), first);
    first->close();
    QVERIFY(!first->isVisible());
    m_chart->open();
    QCOMPARE(m_chart->window()->widget(), first);
    QVERIFY(first->isVisible());
    QCOMPARE(m_mainWindow.findChildren<QDialog *>().size(), 1);
}

void TestChartModule::followsEveryGridOnceOpen()
{
    QVERIFY(m_chart && m_chart->window());
    QWidget *window = m_chart->window()->widget();
    auto *list = window->findChild<QListWidget *>(QStringLiteral("lstChartLines"));
    m_chart->follow(worksheetGrid(secondMortgageInputs()), QLocale(QStringLiteral("de_DE")));
    QCOMPARE(list->item(0)->text(),
             QStringLiteral("At 230.000\u00a0€: 60.400\u00a0€ at once, 1.410\u00a0€ less each "
                            "month, never below zero"));

    m_chart->follow(std::nullopt);
    QCOMPARE(list->count(), 0);
    auto *message = window->findChild<QLabel *>(QStringLiteral("lblNoFigures"));
    QVERIFY(message && message->isVisible());
    QVERIFY(message->text().startsWith(QStringLiteral("No figures yet.")));

    m_chart->followFailure();
    QVERIFY(message->text().startsWith(QStringLiteral("An answer cannot be calculated")));
    // Closed and opened again, it still says so: the failure is kept too.
    window->close();
    m_chart->open();
    QVERIFY(message->isVisible());
    QVERIFY(message->text().startsWith(QStringLiteral("An answer cannot be calculated")));
    m_chart->follow(worksheetGrid(workedExampleInputs()), QLocale(QStringLiteral("en_US")));
    QCOMPARE(list->count(), 4);
}

void TestChartModule::printsThroughTheCallback()
{
    QVERIFY(m_chart && m_chart->window());
    QWidget *window = m_chart->window()->widget();
    auto *print = window->findChild<QPushButton *>(QStringLiteral("btnPrint"));
    QVERIFY(!print->isEnabled());

    QImage page(850, 1100, QImage::Format_RGB32);
    page.fill(Qt::white);
    QWidget *asker = nullptr;
    m_chart->setPrintCallback([&](QWidget *parent, const ChartWindowInterface::PaintFn &paint) {
        asker = parent;
        QPainter painter(&page);
        paint(painter, QRectF(25, 25, 800, 1050));
    });
    QVERIFY(print->isEnabled());
    QTest::mouseClick(print, Qt::LeftButton);
    QCOMPARE(asker, window);
    int dark = 0;
    for (int y = 0; y < page.height(); y += 2) {
        for (int x = 0; x < page.width(); x += 2)
            dark += qGray(page.pixel(x, y)) < 64 ? 1 : 0;
    }
    QVERIFY2(dark > 200, qPrintable(QString::number(dark)));
}

void TestChartModule::f1AsksTheProgramsHelp()
{
    QVERIFY(m_chart && m_chart->window());
    QList<int> asked;
    m_chart->setHelpCallback([&](int context) { asked << context; });
    QWidget *window = m_chart->window()->widget();
    QVERIFY(waitForActiveWindow(window));
    QTest::keyClick(window, Qt::Key_F1);
    QCOMPARE(asked, QList<int>{210});
}

// The library carries its own copy of the error road and the file dialog's
// hook; a program that exports its symbols has the library use the
// program's copy, so the handler and the hook set here are the ones it calls.
void TestChartModule::errorsAndHooksAreTheProgramsOwn()
{
    QVERIFY(m_chart && m_chart->window());
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("chart.gif"));
    int asked = 0;
    chartdialogs::setPictureFileNameHandler([&](QWidget *) {
        ++asked;
        return path;
    });
    QStringList reported;
    errors::setHandler([&](QObject *, std::exception_ptr error) { reported << userTextOf(error); });
    // Were the library to use its own hook, a real file dialog would wait
    // here: it is closed, and the test fails instead of hanging.
    QTimer::singleShot(5000, [] {
        if (QWidget *modal = QApplication::activeModalWidget())
            modal->close();
    });
    QWidget *window = m_chart->window()->widget();
    QTest::mouseClick(window->findChild<QPushButton *>(QStringLiteral("btnSavePicture")),
                      Qt::LeftButton);
    chartdialogs::setPictureFileNameHandler({});
    errors::setHandler({});
    QCOMPARE(asked, 1);
    QCOMPARE(reported.size(), 1);
    QVERIFY2(reported.first().contains(QStringLiteral(".png, .svg or .pdf")),
             qPrintable(reported.first()));
}

void TestChartModule::aMissingLibraryOrFunctionRaisesAnError()
{
    QTemporaryDir empty;
    LazyLibrary missing(lcPlan(), QStringLiteral("vdl_chart"), "vdlCreateChartWindow",
                        empty.path());
    try {
        missing.resolve();
        QFAIL("a library that is not there was opened");
    } catch (const Error &e) {
        QCOMPARE(&e.category(), &lcPlan());
        QVERIFY2(e.reason().contains(empty.path() + QStringLiteral("/vdl_chart")),
                 qPrintable(e.reason()));
        QVERIFY2(e.reason().contains(QStringLiteral("such file")), qPrintable(e.reason()));
        QVERIFY(e.userText().isEmpty()); // the general message for the user
    }
    QVERIFY(!missing.isLoaded());

    LazyLibrary wrongName(lcPlan(), QStringLiteral("vdl_chart"), "vdlNoSuchFunction",
                          libraryFolder);
    try {
        wrongName.resolve();
        QFAIL("a function that is not there was found");
    } catch (const Error &e) {
        QVERIFY2(e.reason().contains(QStringLiteral("libvdl_chart.so")), qPrintable(e.reason()));
        QVERIFY2(e.reason().contains(QStringLiteral("has no function vdlNoSuchFunction")),
                 qPrintable(e.reason()));
    }

    // The chart's owner raises the error and stays without a window; once
    // the library is there, it opens.
    NetProceedsChart chart(&m_mainWindow, empty.path());
    QVERIFY_THROWS_EXCEPTION(Error, chart.open());
    QVERIFY(!chart.window());

    LazyLibrary found(lcPlan(), QStringLiteral("vdl_chart"), "vdlCreateChartWindow", libraryFolder);
    QFunctionPointer first = found.resolve();
    QVERIFY(first);
    QVERIFY(found.resolve() == first);
    QVERIFY(found.isLoaded());
}

void TestChartModule::theProgramsFolderIsTheDefault()
{
    const LazyLibrary library(lcPlan(), QStringLiteral("vdl_chart"), "vdlCreateChartWindow");
    QCOMPARE(library.path(), QCoreApplication::applicationDirPath() + QStringLiteral("/vdl_chart"));
}

QTEST_MAIN(TestChartModule)
#include "tst_chartmodule.moc"
