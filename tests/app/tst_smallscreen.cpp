#include "HelpBrowser.h"
#include "HelpViewer.h"
#include "HelpWindow.h"
#include "ScreenFit.h"

#include <QApplication>
#include <QScreen>
#include <QSplitter>
#include <QTest>
#include <QTreeView>

// Everything here runs on a 640 by 480 screen, the smallest Vendalo meets:
// the test starts the offscreen platform with that screen itself.

namespace {

QString describe(const QRect &r)
{
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

} // namespace

class TestSmallScreen : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanup();

    void windowsAreFittedToTheirScreen_data();
    void windowsAreFittedToTheirScreen();
    void helpWindowFitsTheScreen();
};

void TestSmallScreen::initTestCase()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    QVERIFY(screen);
    QCOMPARE(screen->geometry(), QRect(0, 0, 640, 480));
}

void TestSmallScreen::cleanup()
{
    platform::setScreenAreaProvider({});
    HelpViewer::setWindowEnabled(true);
}

void TestSmallScreen::windowsAreFittedToTheirScreen_data()
{
    QTest::addColumn<QRect>("area"); // available on the window's screen
    QTest::addColumn<QSize>("size"); // of the window, frame not counted
    QTest::addColumn<QSize>("minimum");
    QTest::addColumn<bool>("placed"); // moved to `at` before fitting
    QTest::addColumn<QPoint>("at");   // the frame's top-left corner
    // The window's width and height after: "keep" as it was, "area" what the
    // area leaves beside the frame, "minimum" its minimum.
    QTest::addColumn<QString>("width");
    QTest::addColumn<QString>("height");
    QTest::addColumn<QPoint>("expectedAt"); // x or y of -1: the area's far edge less the window

    const QSize none(0, 0);
    QTest::newRow("fits already") << QRect(0, 0, 1024, 768) << QSize(400, 300) << none << true
                                  << QPoint(100, 100) << "keep"
                                  << "keep" << QPoint(100, 100);
    QTest::newRow("help window on 800x600, not placed")
        << QRect(0, 0, 800, 600) << QSize(860, 600) << none << false << QPoint() << "area"
        << "area" << QPoint(0, 0);
    QTest::newRow("main window centred off the top-left corner")
        << QRect(0, 0, 640, 480) << QSize(790, 560) << QSize(790, 560) << true << QPoint(-76, -60)
        << "keep"
        << "keep" << QPoint(0, 0);
    QTest::newRow("below a panel at the top")
        << QRect(0, 27, 1024, 741) << QSize(500, 400) << none << true << QPoint(10, 0) << "keep"
        << "keep" << QPoint(10, 27);
    QTest::newRow("past the right and bottom edges")
        << QRect(0, 0, 1024, 768) << QSize(400, 300) << none << true << QPoint(900, 600) << "keep"
        << "keep" << QPoint(-1, -1);
    QTest::newRow("second screen, above its top") << QRect(1024, 0, 800, 600) << QSize(400, 300)
                                                  << none << true << QPoint(1100, -50) << "keep"
                                                  << "keep" << QPoint(1100, 0);
    QTest::newRow("minimum width wins") << QRect(0, 0, 640, 480) << QSize(700, 500)
                                        << QSize(660, 300) << true << QPoint(30, 30) << "minimum"
                                        << "area" << QPoint(0, 0);
}

void TestSmallScreen::windowsAreFittedToTheirScreen()
{
    QFETCH(QRect, area);
    QFETCH(QSize, size);
    QFETCH(QSize, minimum);
    QFETCH(bool, placed);
    QFETCH(QPoint, at);
    QFETCH(QString, width);
    QFETCH(QString, height);
    QFETCH(QPoint, expectedAt);
    const QWidget *asked = nullptr;
    platform::setScreenAreaProvider([&](const QWidget *window) {
        asked = window;
        return area;
    });

    QWidget window;
    window.setMinimumSize(minimum);
    window.resize(size);
    if (placed)
        window.move(at);
    platform::fitToScreen(&window);
    QCOMPARE(asked, &window);

    const QMargins m = platform::windowFrameMargins(&window);
    // Not shown yet: room is kept for a title bar and borders.
    QVERIFY(m.top() > m.bottom() && m.bottom() > 0);
    const auto expectedLength = [](const QString &rule, int kept, int inArea, int least) {
        if (rule == QLatin1StringView("area"))
            return inArea;
        if (rule == QLatin1StringView("minimum"))
            return least;
        return kept;
    };
    QCOMPARE(window.width(), expectedLength(width, size.width(),
                                            area.width() - m.left() - m.right(), minimum.width()));
    QCOMPARE(window.height(),
             expectedLength(height, size.height(), area.height() - m.top() - m.bottom(),
                            minimum.height()));
    const QSize outer = window.size().grownBy(m);
    const QPoint expected(expectedAt.x() == -1 ? area.right() + 1 - outer.width() : expectedAt.x(),
                          expectedAt.y() == -1 ? area.bottom() + 1 - outer.height()
                                               : expectedAt.y());
    QCOMPARE(window.pos(), expected);
    // A window that fits the area lies in it, frame and all.
    if (outer.width() <= area.width() && outer.height() <= area.height())
        QVERIFY2(area.contains(QRect(window.pos(), outer)),
                 qPrintable(describe(QRect(window.pos(), outer))));
    // Fitting what fits changes nothing.
    const QRect before = window.geometry();
    platform::fitToScreen(&window);
    QCOMPARE(window.geometry(), before);
}

void TestSmallScreen::helpWindowFitsTheScreen()
{
    HelpViewer viewer;
    viewer.setHelpFile(QStringLiteral(VDL_HELP_FILE));
    viewer.showTopic(HelpWindow::homeContext);
    QTRY_VERIFY(viewer.window() && viewer.window()->isVisible());
    HelpWindow *window = viewer.window();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    const QRect screen = window->screen()->availableGeometry();
    QVERIFY2(screen.contains(window->frameGeometry()),
             qPrintable(describe(window->frameGeometry())));
    // Both halves still have room: the contents and the topic.
    auto *splitter = window->findChild<QSplitter *>(QStringLiteral("helpSplitter"));
    QVERIFY(splitter);
    QVERIFY(window->contentsView()->width() >= 150);
    QVERIFY(window->browser()->width() >= 300);
    viewer.closeAll();
}

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" VDL_SMALL_SCREEN);
    QApplication app(argc, argv);
    TestSmallScreen test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_smallscreen.moc"
