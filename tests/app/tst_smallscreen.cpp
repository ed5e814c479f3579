#include "HelpBrowser.h"
#include "HelpViewer.h"
#include "HelpWindow.h"
#include "LazyLibrary.h"
#include "Platform.h"
#include "ScreenFit.h"
#include "TfrmMain.h"

#include <QApplication>
#include <QFile>
#include <QMenuBar>
#include <QPointer>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QSplitter>
#include <QTest>
#include <QTimer>
#include <QTemporaryDir>
#include <QTreeView>

// Windows and messages on a 640 by 480 screen, the smallest Vendalo meets:
// the test starts the offscreen platform with that screen itself. Screens of
// other sizes and shapes come from the platform layer's screen-area hook.

using namespace Qt::StringLiterals;

namespace {

// The message a first start shows on a screen narrower than 800 pixels.
const QString narrowScreenMessage =
    QStringLiteral("This software requires a screen resolution\r\nof at least 800x600.  "
                   "You must change your\r\nscreen resolution to view\r\nall of Vendalo.");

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
    void shownWindowIsMovedOntoTheScreen();
    void informationBoxKeepsTheLinesAsWritten_data();
    void informationBoxKeepsTheLinesAsWritten();
    void questionBoxAnswersNoUnlessAskedForYes_data();
    void questionBoxAnswersNoUnlessAskedForYes();
    void helpWindowFitsTheScreen();
    void firstStartShowsTheWarningOverTheHelpWindow();
    void messageTextIsShownAsItStands();
};

void TestSmallScreen::initTestCase()
{
    // The libraries opened on first use lie beside the program, not the test.
    LazyLibrary::setProgramFolder(QStringLiteral(VDL_PROGRAM_FOLDER));
    const QScreen *screen = QGuiApplication::primaryScreen();
    QVERIFY(screen);
    QCOMPARE(screen->geometry(), QRect(0, 0, 640, 480));
}

void TestSmallScreen::cleanup()
{
    platform::setScreenAreaProvider({});
    platform::setInformationHandler({});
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

void TestSmallScreen::shownWindowIsMovedOntoTheScreen()
{
    QWidget window;
    window.resize(300, 200);
    window.move(500, 400);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QRect screen = window.screen()->availableGeometry();
    QVERIFY(!screen.contains(window.frameGeometry()));
    // Shown, the window's real frame counts.
    const QMargins frame = platform::windowFrameMargins(&window);
    QCOMPARE(window.frameGeometry(), window.geometry().marginsAdded(frame));

    platform::fitToScreen(&window);
    QTRY_VERIFY2(screen.contains(window.frameGeometry()),
                 qPrintable(describe(window.frameGeometry())));
    QCOMPARE(window.size(), QSize(300, 200));
    QCOMPARE(window.frameGeometry().bottomRight(), screen.bottomRight());
}

void TestSmallScreen::informationBoxKeepsTheLinesAsWritten_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("lines"); // on screen; 0: more than written, it cannot fit
    QTest::newRow("narrow screen") << narrowScreenMessage << 4;
    QTest::newRow("one short line") << QStringLiteral("The report was saved.") << 1;
    QTest::newRow("Unix line ends")
        << QStringLiteral("First line of two\nand the second one.") << 2;
    QTest::newRow("one line wider than the screen")
        << QStringLiteral("The report file /home/somebody/Documents/Reports/2026/"
                          "the-house-on-the-corner-of-elm-street-and-main.vdr could not be read "
                          "because it is not a report file.")
        << 0;
    // A message may quote what the user typed: it is shown as typed.
    QTest::newRow("markup typed by the user")
        << QStringLiteral("There is already an offer named\n<b>Smith</b> & <i>Sons</i>\n\n"
                          "Please choose another name.")
        << 4;
}

void TestSmallScreen::informationBoxKeepsTheLinesAsWritten()
{
    QFETCH(QString, text);
    QFETCH(int, lines);
    platform::setInformationHandler({}); // the real box
    QString checked;
    QStringList faults;
    QTimer::singleShot(0, this, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box) {
            checked = QStringLiteral("no box");
            return;
        }
        const auto close = qScopeGuard([box] { box->button(QMessageBox::Ok)->click(); });
        checked = QStringLiteral("seen");
        auto *label = box->findChild<QLabel *>(QStringLiteral("qt_msgbox_label"));
        if (!label) {
            faults << QStringLiteral("no text label");
            return;
        }
        QString asWritten = text;
        asWritten.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
        if (label->textFormat() != Qt::PlainText || label->text() != asWritten)
            faults << QStringLiteral("not shown as plain text: \"%1\"").arg(label->text());
        const QStringList written = label->text().split(QLatin1Char('\n'));
        if (written.size() != qMax(lines, 1))
            faults << QStringLiteral("%1 lines written, \"%2\"")
                          .arg(written.size())
                          .arg(label->text());
        // Lay the text out as the label does, in the room it has.
        const QFontMetrics metrics(label->font());
        const QRect room = label->contentsRect();
        const QRect laid =
            metrics.boundingRect(QRect(0, 0, room.width(), 10000),
                                 int(label->alignment()) | Qt::TextWordWrap, label->text());
        const int shown = (laid.height() + metrics.leading()) / metrics.lineSpacing();
        if (lines > 0 && shown != lines)
            faults << QStringLiteral("%1 lines on screen for %2 written, in %3 pixels")
                          .arg(shown)
                          .arg(lines)
                          .arg(room.width());
        if (lines == 0 && shown <= 1)
            faults << QStringLiteral("a line wider than the screen shown on one line");
        if (laid.height() > room.height() + 1)
            faults << QStringLiteral("the label is lower than its text");
        // The box itself lies on the screen.
        const QRect screen = box->screen()->availableGeometry();
        if (!screen.contains(box->frameGeometry()))
            faults << QStringLiteral("box at %1 on a screen of %2")
                          .arg(describe(box->frameGeometry()), describe(screen));
    });
    platform::showInformation(nullptr, text);
    QCOMPARE(checked, QStringLiteral("seen"));
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
}

void TestSmallScreen::questionBoxAnswersNoUnlessAskedForYes_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("answer");
    QTest::newRow("Enter") << int(Qt::Key_Return) << false;
    QTest::newRow("Escape") << int(Qt::Key_Escape) << false;
    QTest::newRow("Yes") << 0 << true; // the button clicked
}

// The question that guards a loss: Enter and Escape keep everything, only
// Yes goes ahead; its text is plain, lines as written, and it fits.
void TestSmallScreen::questionBoxAnswersNoUnlessAskedForYes()
{
    QFETCH(int, key);
    QFETCH(bool, answer);
    const QString question = QStringLiteral("Remove the offer\n<b>Smith</b>\n\nIt cannot be brought back.");
    QStringList faults;
    QTimer::singleShot(0, this, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box) {
            faults << QStringLiteral("no box");
            return;
        }
        if (box->windowTitle() != QStringLiteral("Confirm"))
            faults << box->windowTitle();
        if (box->defaultButton() != box->button(QMessageBox::No))
            faults << QStringLiteral("Yes is the default");
        auto *label = box->findChild<QLabel *>(QStringLiteral("qt_msgbox_label"));
        if (!label || label->textFormat() != Qt::PlainText || label->text() != question)
            faults << QStringLiteral("not the question as plain text");
        if (!box->screen()->availableGeometry().contains(box->frameGeometry()))
            faults << QStringLiteral("off the screen");
        if (key)
            QTest::keyClick(box, Qt::Key(key));
        else
            box->button(QMessageBox::Yes)->click();
    });
    QCOMPARE(platform::askYesNo(nullptr, question), answer);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
}

void TestSmallScreen::helpWindowFitsTheScreen()
{
    HelpViewer viewer;
    viewer.setHelpFile(QStringLiteral(VDL_HELP_FILE));
    viewer.showTopic(HelpWindow::homeContext);
    QTRY_VERIFY(viewer.window() && viewer.window()->widget()->isVisible());
    HelpWindow *window = static_cast<HelpWindow *>(viewer.window());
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

void TestSmallScreen::firstStartShowsTheWarningOverTheHelpWindow()
{
    // A first start on this screen: the help topic opens, then the warning
    // over it, holding the keyboard; after OK the help window is usable. The
    // main window keeps its title bar and menus on the screen.
    QTemporaryDir config;
    QVERIFY(config.isValid());
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(config.path()));
    HelpViewer::setWindowEnabled(true);
    QStringList seen;
    bool helpWasUp = false;
    platform::setInformationHandler({}); // the real box
    QTimer watch;
    QPointer<QMessageBox> box;
    watch.setInterval(10);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (box)
            return;
        box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box)
            return;
        seen << box->text();
        auto *help = frmMain ? static_cast<HelpWindow *>(frmMain->helpViewer()->window()) : nullptr;
        helpWasUp = help && help->isVisible();
        QTimer::singleShot(0, box, [box] { box->button(QMessageBox::Ok)->click(); });
    });
    watch.start();

    TfrmMain w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QTRY_COMPARE(seen, QStringList{QString(narrowScreenMessage).replace(u"\r\n"_s, u"\n"_s)});
    QVERIFY(helpWasUp); // the box came after the help window, so over it
    QTRY_VERIFY(!QApplication::activeModalWidget());
    auto *help = static_cast<HelpWindow *>(w.helpViewer()->window());
    QVERIFY(help && help->isVisible() && help->isEnabled());
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    QVERIFY2(screen.contains(help->frameGeometry()), qPrintable(describe(help->frameGeometry())));
    // The main window is larger than the screen: its top-left corner, with
    // the title bar and the menu bar, is on it.
    QVERIFY2(w.frameGeometry().topLeft() == screen.topLeft(),
             qPrintable(describe(w.frameGeometry())));
    QVERIFY(w.menuBar()->mapTo(&w, QPoint(0, 0)).y() >= 0);
    watch.stop();
    w.helpViewer()->closeAll();
    w.close();
}

void TestSmallScreen::messageTextIsShownAsItStands()
{
    // A file name in a message is never read as rich text.
    const QString text = QStringLiteral("The file <img src=\"/dev/zero\"><b>x</b>.vdr cannot be opened.");
    QString shown;
    Qt::TextFormat format = Qt::AutoText;
    QTimer::singleShot(0, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        QVERIFY(box);
        auto *label = box->findChild<QLabel *>(QStringLiteral("qt_msgbox_label"));
        QVERIFY(label);
        shown = label->text();
        format = label->textFormat();
        box->button(QMessageBox::Ok)->click();
    });
    platform::showInformation(nullptr, text);
    QCOMPARE(format, Qt::PlainText);
    QCOMPARE(shown, text);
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
