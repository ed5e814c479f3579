// The help window and printing as the program has them: not linked, opened
// from their libraries at the first request. This test links what the
// program links and nothing of the libraries themselves.

#include "Errors.h"
#include "HelpViewer.h"
#include "HelpWindowInterface.h"
#include "LazyLibrary.h"
#include "Reports.h"

#include <QFile>
#include <QTest>
#include <QWidget>

namespace {

// Whether a library whose file name contains `part` is mapped into this process.
bool mapped(const char *part)
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly))
        return false;
    return maps.readAll().contains(part);
}

} // namespace

class TestLazyLibraries : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void helpOpensItsLibraryAtTheFirstRequest();
    void printingOpensItsLibraryAtTheFirstCommand();
    void aMissingLibraryIsAnErrorWithItsReason();
};

void TestLazyLibraries::initTestCase()
{
    LazyLibrary::setProgramFolder(QStringLiteral(VDL_PROGRAM_FOLDER));
    for (const char *library : {"libQt6Help", "libQt6Sql", "libQt6PrintSupport", "libQt6Charts",
                                "libvdl_helpwindow", "libvdl_printing"})
        QVERIFY2(!mapped(library), library);
}

void TestLazyLibraries::helpOpensItsLibraryAtTheFirstRequest()
{
    HelpViewer viewer;
    viewer.setHelpFile(QStringLiteral(VDL_HELP_FILE));
    QVERIFY(!mapped("libvdl_helpwindow"));
    viewer.showTopic(10000);
    QTRY_VERIFY(viewer.window() && viewer.window()->widget()->isVisible());
    QVERIFY(mapped("libvdl_helpwindow"));
    QVERIFY(mapped("libQt6Help"));
    QCOMPARE(viewer.window()->widget()->objectName(), QStringLiteral("HelpWindow"));
    viewer.closeAll();
    QVERIFY(!viewer.window()->widget()->isVisible());
}

void TestLazyLibraries::printingOpensItsLibraryAtTheFirstCommand()
{
    QWidget window;
    Reports reports(&window, QStringLiteral("www.vendalo.example"), QString());
    QVERIFY(!mapped("libvdl_printing"));
    PrintingInterface &printing = reports.printing();
    QVERIFY(mapped("libvdl_printing"));
    QVERIFY(mapped("libQt6PrintSupport"));
    // One service for the whole run: the printer Print Setup chose is the
    // one the next print uses.
    QCOMPARE(&reports.printing(), &printing);
    Reports other(&window, QString(), QString());
    QCOMPARE(&other.printing(), &printing);
}

void TestLazyLibraries::aMissingLibraryIsAnErrorWithItsReason()
{
    LazyLibrary missing(lcApp(), QStringLiteral("vdl_nosuchlibrary"), "vdlNothing");
    try {
        missing.resolve();
        QFAIL("a library that is not there was opened");
    } catch (const Error &e) {
        QVERIFY2(e.reason().contains(missing.path()), qPrintable(e.reason()));
    }
}

QTEST_MAIN(TestLazyLibraries)
#include "tst_lazylibraries.moc"
