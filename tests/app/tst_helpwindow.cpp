/*
 * Drives the help window over the help file the build compiled and the collection beside it. Topic
 * numbers open their pages, and the contents tree follows the page on show and opens pages of its
 * own. Links and Back, Forward and Home move through history, while outside addresses go to the
 * platform's open handler and cause a beep when it refuses them. Broken or absent help files are
 * reported inside the window and left untouched, and HelpViewer makes its window only after the
 * event loop runs. initTestCase routes the platform's open and beep calls into members that init
 * resets before each row, and cleanup requires that no top-level window is left visible.
 */
#include "FileBytes.h"
#include "HelpBrowser.h"
#include "HelpViewer.h"
#include "HelpWindow.h"
#include "LazyLibrary.h"
#include "Platform.h"
#include "ScreenFit.h"
#include "WindowSystem.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QHelpEngineCore>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTreeView>

#include <memory>

namespace {

// The help the build just compiled, with its collection beside it.
const QString helpFile = QStringLiteral(VDL_HELP_FILE);

QString collectionOf(const QString &qch)
{
    // Cuts four characters (the length of ".qch") off the end and appends ".qhc", so "dir/vdl.qch"
    // becomes "dir/vdl.qhc". The name must end in ".qch".
    return qch.chopped(int(qstrlen(".qch"))) + QStringLiteral(".qhc");
}

QString fileName(const QUrl &url)
{
    return url.fileName();
}

// Where the anchor with this address sits in the page on show, in viewport
// coordinates; scrolled into view first.
QPoint anchorPoint(HelpBrowser *browser, const QString &href)
{
    // Walks every fragment of every block and compares each link's address exactly as the page
    // wrote it, unresolved, such as "results.html#table".
    for (QTextBlock block = browser->document()->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (fragment.charFormat().isAnchor() && fragment.charFormat().anchorHref() == href) {
                QTextCursor cursor(browser->document());
                // Aiming at the middle of the fragment puts the click inside the link rather than
                // on its edge, where neighbouring text could take it.
                cursor.setPosition(fragment.position() + fragment.length() / 2);
                browser->setTextCursor(cursor);
                // Scrolls first, so the point taken from cursorRect lies inside the viewport where
                // a click can reach it.
                browser->ensureCursorVisible();
                return browser->cursorRect(cursor).center();
            }
        }
    }
    // Returned when no link has this address. Callers test x >= 0 before clicking.
    return {-1, -1};
}

QStringList topLevelTitles(QTreeView *view)
{
    // Reads only the root rows, in column 0, which is the order the contents show at the top.
    QStringList titles;
    const QAbstractItemModel *model = view->model();
    for (int row = 0; row < model->rowCount(); ++row)
        titles << model->index(row, 0).data().toString();
    return titles;
}

QModelIndex findTitle(QTreeView *view, const QString &title, const QModelIndex &parent = {})
{
    const QAbstractItemModel *model = view->model();
    // Searches depth first, so the first match in row order wins, and a parent is checked before
    // its children. Returns an invalid index when nothing matches.
    for (int row = 0; row < model->rowCount(parent); ++row) {
        const QModelIndex index = model->index(row, 0, parent);
        if (index.data().toString() == title)
            return index;
        if (const QModelIndex inner = findTitle(view, title, index); inner.isValid())
            return inner;
    }
    return {};
}

} // namespace

class TestHelpWindow : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void contextOpensItsTopic_data();
    void contextOpensItsTopic();
    void unknownContextSaysSo();
    void contentsListTheTopicsAndFollowThePage();
    void contentsEntryOpensItsSection();
    void oneClickInTheContentsOpensTheTopic_data();
    void oneClickInTheContentsOpensTheTopic();
    void linkClickMovesAndBackReturns();
    void everyLinkInTheHelpLeadsSomewhere();
    void outsideLinksGoToTheDesktop_data();
    void outsideLinksGoToTheDesktop();
    void brokenHelpIsReportedInTheWindow_data();
    void brokenHelpIsReportedInTheWindow();
    void viewerOpensTheWindowOnlyWhenAsked();
    void viewerWithWindowsOffOnlyRecords();
    void closingBeforeTheWindowOpensCancelsIt();
    void windowFitsTheScreenItOpensOn_data();
    void windowFitsTheScreenItOpensOn();

private:
    std::unique_ptr<HelpWindow> openWindow(const QString &file = helpFile);

    // Addresses handed to the platform's open handler, in order. m_openSucceeds is what that
    // handler answers, and m_beeps counts the beeps.
    QStringList m_opened;
    bool m_openSucceeds = true;
    int m_beeps = 0;
};

void TestHelpWindow::initTestCase()
{
    // The libraries opened on first use lie beside the program, not the test.
    LazyLibrary::setProgramFolder(QStringLiteral(VDL_PROGRAM_FOLDER));
    // Fails the whole run at once if either built file is absent, instead of in every test.
    QVERIFY2(QFile::exists(helpFile), qPrintable(helpFile));
    QVERIFY2(QFile::exists(collectionOf(helpFile)), qPrintable(collectionOf(helpFile)));
    // These handlers stay installed for all tests. They record into this object's members rather
    // than reaching the desktop.
    platform::setOpenUrlHandler([this](const QString &address) {
        m_opened << address;
        return m_openSucceeds;
    });
    platform::setBeepHandler([this] { ++m_beeps; });
}

void TestHelpWindow::init()
{
    // The switch is set through a static function, and viewerWithWindowsOffOnlyRecords turns it
    // off, so every row starts with windows allowed again.
    HelpViewer::setWindowEnabled(true);
    m_opened.clear();
    m_openSucceeds = true;
    m_beeps = 0;
}

// Every test closes what it opened.
void TestHelpWindow::cleanup()
{
    // The provider set by windowFitsTheScreenItOpensOn captures that test's locals by reference,
    // so it is removed before they are gone.
    platform::setScreenAreaProvider({});
    const QWidgetList windows = QApplication::topLevelWidgets();
    // Help windows that a test's HelpViewer or unique_ptr should have closed must be hidden by
    // now.
    QVERIFY(
        std::none_of(windows.cbegin(), windows.cend(), [](QWidget *w) { return w->isVisible(); }));
}

std::unique_ptr<HelpWindow> TestHelpWindow::openWindow(const QString &file)
{
    auto window = std::make_unique<HelpWindow>(file);
    window->show();
    // Returns null when the window never becomes active, so callers verify the pointer before
    // using it.
    if (!waitForActiveWindow(window.get()))
        return nullptr;
    return window;
}

void TestHelpWindow::contextOpensItsTopic_data()
{
    QTest::addColumn<int>("context");
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("heading");
    QTest::addColumn<QString>("phrase");

    // Each row gives a topic number, the page it must open, the text the page must start with, and
    // a phrase it must contain.
    QTest::newRow("first start") << 10000 << "welcome.html"
                                 << "Welcome to Vendalo"
                                 << "Getting started";
    QTest::newRow("worksheet") << 5 << "worksheet.html"
                               << "The Worksheet"
                               << "Your Loan Amount";
    QTest::newRow("closing month") << 130 << "closing-month.html"
                                   << "Closing Month and Property Taxes"
                                   << "closing month number × Annual Property Taxes ÷ 12";
}

void TestHelpWindow::contextOpensItsTopic()
{
    QFETCH(int, context);
    QFETCH(QString, page);
    auto w = openWindow();
    QVERIFY(w);
    QVERIFY(w->isHelpOpen());
    QCOMPARE(w->windowTitle(), QStringLiteral("Vendalo Help"));

    w->showTopic(context);
    QCOMPARE(fileName(w->currentPage()), page);
    // The qthelp scheme shows the page was read from the compiled help and not from a loose file.
    QCOMPARE(w->currentPage().scheme(), QStringLiteral("qthelp"));
    QVERIFY(w->isVisible());
    const QString text = w->currentText();
    QFETCH(QString, heading);
    // The heading is the start of the shown text. A failure prints its first 200 characters.
    QVERIFY2(text.startsWith(heading), qPrintable(text.left(200)));
    QFETCH(QString, phrase);
    QVERIFY2(text.contains(phrase), qPrintable(text));
    // The stylesheet came out of the help file too: headings are coloured.
    const QTextCharFormat headingFormat =
        w->browser()->document()->begin().begin().fragment().charFormat();
    QCOMPARE(headingFormat.foreground().color(), QColor(QStringLiteral("#1d4f91")));
}

void TestHelpWindow::unknownContextSaysSo()
{
    auto w = openWindow();
    QVERIFY(w);
    // A real page is shown first, so the unknown number has to replace a page and leave
    // currentPage empty.
    w->showTopic(130);
    w->showTopic(77);
    QVERIFY(w->currentPage().isEmpty());
    QVERIFY2(w->currentText().contains(QStringLiteral("no topic number 77")),
             qPrintable(w->currentText()));
    // The window goes on showing topics after the message.
    w->showTopic(5);
    QCOMPARE(fileName(w->currentPage()), QStringLiteral("worksheet.html"));
    // A message between two showings of the same page does not leave it blank.
    w->showTopic(77);
    w->showTopic(5);
    QCOMPARE(fileName(w->currentPage()), QStringLiteral("worksheet.html"));
    QVERIFY(w->currentText().contains(QStringLiteral("Your Loan Amount")));
}

void TestHelpWindow::contentsListTheTopicsAndFollowThePage()
{
    auto w = openWindow();
    QVERIFY(w);
    // The contents arrive after the window is shown, so the test waits for them.
    QTRY_VERIFY(w->hasContents());
    const QStringList expected = {QStringLiteral("Welcome to Vendalo"),
                                  QStringLiteral("The Worksheet"),
                                  QStringLiteral("Closing Month and Property Taxes"),
                                  QStringLiteral("Reading the Results"),
                                  QStringLiteral("How the Figures Are Worked Out"),
                                  QStringLiteral("Target Price and Break-Even Price"),
                                  QStringLiteral("Net Proceeds Chart"),
                                  QStringLiteral("Offers Side by Side"),
                                  QStringLiteral("The Table as a CSV File"),
                                  QStringLiteral("Sale Details on the Report"),
                                  QStringLiteral("Starting Over: the Resets"),
                                  QStringLiteral("Printed Documents"),
                                  QStringLiteral("Printing and Print Setup"),
                                  QStringLiteral("Where Your Figures Are Kept"),
                                  QStringLiteral("Menus, Toolbar and Status Bar"),
                                  QStringLiteral("Online Resources"),
                                  QStringLiteral("About Vendalo and the Disclaimer")};
    // Titles and their order must match exactly. Any added, renamed or moved topic changes this
    // list.
    QCOMPARE(topLevelTitles(w->contentsView()), expected);

    const QModelIndex reports = findTitle(w->contentsView(), QStringLiteral("Printed Documents"));
    // This entry has three children and is expanded from the start.
    QCOMPARE(w->contentsView()->model()->rowCount(reports), 3);
    QVERIFY(w->contentsView()->isExpanded(reports));

    // The entry of the page on show is the current one.
    w->showTopic(130);
    QCOMPARE(w->contentsView()->currentIndex().data().toString(),
             QStringLiteral("Closing Month and Property Taxes"));
    w->showTopic(5);
    QCOMPARE(w->contentsView()->currentIndex().data().toString(), QStringLiteral("The Worksheet"));
}

void TestHelpWindow::contentsEntryOpensItsSection()
{
    auto w = openWindow();
    QVERIFY(w);
    QTRY_VERIFY(w->hasContents());
    w->showContents();
    // Nothing was on show yet: the contents come with the welcome topic.
    QCOMPARE(fileName(w->currentPage()), QStringLiteral("welcome.html"));

    const QModelIndex entry = findTitle(w->contentsView(), QStringLiteral("Home inspection form"));
    QVERIFY(entry.isValid());
    w->contentsView()->setFocus();
    // Making the entry current and pressing Return is how the keyboard opens it.
    w->contentsView()->setCurrentIndex(entry);
    QTest::keyClick(w->contentsView(), Qt::Key_Return);
    QCOMPARE(w->currentPage().fileName(), QStringLiteral("reports.html"));
    QCOMPARE(w->currentPage().fragment(), QStringLiteral("inspection"));
    // Opening a section keeps that entry current rather than moving to its page's top-level entry.
    QCOMPARE(w->contentsView()->currentIndex(), entry);
    // The page is scrolled to the section, not left at its top.
    QVERIFY(w->browser()->verticalScrollBar()->value() > 0);
}

void TestHelpWindow::oneClickInTheContentsOpensTheTopic_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("section");
    // An empty section means the whole topic, whose address carries no fragment.
    QTest::newRow("topic") << "Closing Month and Property Taxes"
                           << "closing-month.html"
                           << "";
    QTest::newRow("section of a topic") << "Home inspection form"
                                        << "reports.html"
                                        << "inspection";
}

void TestHelpWindow::oneClickInTheContentsOpensTheTopic()
{
    QFETCH(QString, entry);
    QFETCH(QString, page);
    QFETCH(QString, section);
    auto w = openWindow();
    QVERIFY(w);
    QTRY_VERIFY(w->hasContents());
    // Starting on another topic gives Back somewhere to return to later.
    w->showTopic(5);
    QCOMPARE(fileName(w->currentPage()), QStringLiteral("worksheet.html"));

    QTreeView *contents = w->contentsView();
    const QModelIndex index = findTitle(contents, entry);
    QVERIFY(index.isValid());
    contents->scrollTo(index);
    const QRect item = contents->visualRect(index);
    // The centre must be inside the viewport after scrolling, or the click below would miss the
    // entry.
    QVERIFY(contents->viewport()->rect().contains(item.center()));
    QTest::mouseClick(contents->viewport(), Qt::LeftButton, {}, item.center());
    QCOMPARE(fileName(w->currentPage()), page);
    QCOMPARE(w->currentPage().fragment(), section);
    QCOMPARE(contents->currentIndex(), index);

    // A second click, or a double click, opens nothing more: Back goes to
    // the topic before.
    QTest::mouseDClick(contents->viewport(), Qt::LeftButton, {}, item.center());
    QCOMPARE(fileName(w->currentPage()), page);
    QVERIFY(w->backAction()->isEnabled());
    w->backAction()->trigger();
    QCOMPARE(fileName(w->currentPage()), QStringLiteral("worksheet.html"));
}

void TestHelpWindow::linkClickMovesAndBackReturns()
{
    auto w = openWindow();
    QVERIFY(w);
    w->showTopic(10000);
    // History starts empty, so the first topic shown leaves Back disabled.
    QVERIFY(!w->backAction()->isEnabled());

    const QPoint link = anchorPoint(w->browser(), QStringLiteral("worksheet.html"));
    QVERIFY(link.x() >= 0);
    QTest::mouseClick(w->browser()->viewport(), Qt::LeftButton, {}, link);
    QCOMPARE(fileName(w->currentPage()), QStringLiteral("worksheet.html"));
    QVERIFY(w->currentText().contains(QStringLiteral("Sales Price Interval")));
    QVERIFY(w->backAction()->isEnabled());
    QVERIFY(!w->forwardAction()->isEnabled());

    // Alt+Left and Alt+Right on the browser act as Back and Forward.
    QTest::keyClick(w->browser(), Qt::Key_Left, Qt::AltModifier);
    QCOMPARE(fileName(w->currentPage()), QStringLiteral("welcome.html"));
    QVERIFY(w->forwardAction()->isEnabled());

    QTest::keyClick(w->browser(), Qt::Key_Right, Qt::AltModifier);
    QCOMPARE(fileName(w->currentPage()), QStringLiteral("worksheet.html"));

    // A link to a section of another page lands on that section.
    const QPoint section = anchorPoint(w->browser(), QStringLiteral("results.html#table"));
    QVERIFY(section.x() >= 0);
    QTest::mouseClick(w->browser()->viewport(), Qt::LeftButton, {}, section);
    QCOMPARE(fileName(w->currentPage()), QStringLiteral("results.html"));
    QCOMPARE(w->currentPage().fragment(), QStringLiteral("table"));

    // Back from the section goes to the page the link was on. Home then opens the welcome page.
    w->backAction()->trigger();
    QCOMPARE(fileName(w->currentPage()), QStringLiteral("worksheet.html"));
    w->homeAction()->trigger();
    QCOMPARE(fileName(w->currentPage()), QStringLiteral("welcome.html"));
}

// Reads every page out of the compiled help and checks that each address in
// it (links, sections, the stylesheet, pictures) leads to something, and that
// every entry of the table of contents does too.
void TestHelpWindow::everyLinkInTheHelpLeadsSomewhere()
{
    QHelpEngineCore engine(collectionOf(helpFile));
    // Read-only, so building the engine over the collection writes nothing to it.
    engine.setReadOnly(true);
    QVERIFY(engine.setupData());
    // The collection must register exactly one set of documentation, whose namespace names every
    // page below.
    QCOMPARE(engine.registeredDocumentations().size(), 1);
    const QString ns = engine.registeredDocumentations().first();
    const QList<QUrl> pages = engine.files(ns, QString(), QStringLiteral("html"));
    QVERIFY2(pages.size() >= 12, qPrintable(QString::number(pages.size())));

    // Only double-quoted href and src values are found, and a section counts only as <a
    // name="...">. An id attribute is not seen as a section.
    static const QRegularExpression addressPattern(QStringLiteral(R"re((?:href|src)="([^"]+)")re"));
    static const QRegularExpression sectionPattern(QStringLiteral(R"re(<a name="([^"]+)")re"));
    auto sectionsOf = [&](const QUrl &page) {
        QStringList names;
        const QString html = QString::fromUtf8(engine.fileData(page));
        for (const auto &m : sectionPattern.globalMatch(html))
            names << m.captured(1);
        return names;
    };
    // A qrc address must name an existing resource. Anything else must be qthelp with non-empty
    // data, and its fragment must be one of that page's sections, so any web or mail address in a
    // page fails here. QVERIFY inside the lambda returns only from the lambda, which is why
    // callers check currentTestFailed after each call.
    auto check = [&](const QUrl &target, const QString &where) {
        if (target.scheme() == QLatin1StringView("qrc")) {
            QVERIFY2(QFile::exists(QLatin1Char(':') + target.path()), qPrintable(where));
            return;
        }
        QCOMPARE(target.scheme(), QStringLiteral("qthelp"));
        const QUrl file = target.adjusted(QUrl::RemoveFragment);
        QVERIFY2(!engine.fileData(file).isEmpty(), qPrintable(where));
        if (target.hasFragment())
            QVERIFY2(sectionsOf(file).contains(target.fragment()), qPrintable(where));
    };

    int addresses = 0;
    for (const QUrl &page : pages) {
        const QString html = QString::fromUtf8(engine.fileData(page));
        // Each page must link style.css with exactly this attribute text.
        QVERIFY2(html.contains(QStringLiteral("type=\"text/css\" href=\"style.css\"")),
                 qPrintable(page.toString()));
        QVERIFY2(html.contains(QStringLiteral("<title>")), qPrintable(page.toString()));
        for (const auto &m : addressPattern.globalMatch(html)) {
            // Resolving against the page turns a relative address like "worksheet.html" into a
            // qthelp address in the same folder.
            const QUrl target = page.resolved(QUrl(m.captured(1)));
            check(target, page.fileName() + QStringLiteral(" -> ") + m.captured(1));
            if (QTest::currentTestFailed())
                return;
            ++addresses;
        }
    }
    QVERIFY(addresses > 50);

    // Every entry of the table of contents opens its page, and every page
    // has an entry.
    QStringList listed;
    auto w = openWindow();
    QVERIFY(w);
    QTRY_VERIFY(w->hasContents());
    // Breadth-first walk of the whole tree. It starts from the root index, and every entry opened
    // is queued so its children are visited too.
    QList<QModelIndex> pending = {QModelIndex()};
    const QAbstractItemModel *model = w->contentsView()->model();
    int entries = 0;
    while (!pending.isEmpty()) {
        const QModelIndex parent = pending.takeFirst();
        for (int row = 0; row < model->rowCount(parent); ++row) {
            const QModelIndex index = model->index(row, 0, parent);
            w->contentsView()->setCurrentIndex(index);
            // Each entry is opened as a user would open it, and the page that appears, fragment
            // included, must lead somewhere.
            QTest::keyClick(w->contentsView(), Qt::Key_Return);
            const QUrl shown = w->currentPage();
            check(shown, index.data().toString());
            if (QTest::currentTestFailed())
                return;
            listed << shown.fileName();
            pending.append(index);
            ++entries;
        }
    }
    QVERIFY(entries > 20);
    for (const QUrl &page : pages)
        QVERIFY2(listed.contains(page.fileName()), qPrintable(page.toString()));
}

void TestHelpWindow::outsideLinksGoToTheDesktop_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("desktopOpensIt");
    QTest::addColumn<QStringList>("opened");
    QTest::addColumn<int>("beeps");

    const QString web = QStringLiteral("https://www.vendalo.example/faq.htm");
    const QString mail = QStringLiteral("mailto:support@vendalo.example");
    QTest::newRow("web page") << web << true << QStringList{web} << 0;
    QTest::newRow("mail") << mail << true << QStringList{mail} << 0;
    // When the handler refuses, the address is still handed over once and one beep follows.
    QTest::newRow("nothing takes it") << web << false << QStringList{web} << 1;
    // A local file address never reaches the handler, and it causes no beep.
    QTest::newRow("local file") << QStringLiteral("file:///etc/passwd") << true << QStringList{}
                                << 0;
}

void TestHelpWindow::outsideLinksGoToTheDesktop()
{
    QFETCH(QString, address);
    QFETCH(bool, desktopOpensIt);
    m_openSucceeds = desktopOpensIt;
    auto w = openWindow();
    QVERIFY(w);
    w->showTopic(5);
    // The signal is emitted directly, so addresses that no page holds can be tried.
    Q_EMIT w->browser()->anchorClicked(QUrl(address));
    QTEST(m_opened, "opened");
    QTEST(m_beeps, "beeps");
    // The page stays where it was.
    QCOMPARE(fileName(w->currentPage()), QStringLiteral("worksheet.html"));
}

void TestHelpWindow::brokenHelpIsReportedInTheWindow_data()
{
    // "none" writes no file, "real" copies the file the build made, and anything else is written
    // as the file's bytes. The named column gives the file the message must name: with neither
    // file present, it is the collection.
    QTest::addColumn<QByteArray>("qch"); // "real", "none" or the bytes to write
    QTest::addColumn<QByteArray>("qhc");
    QTest::addColumn<QString>("named");

    const QByteArray garbage("This is not a help file at all.\n");
    QTest::newRow("no files") << QByteArray("none") << QByteArray("none") << "vdl.qhc";
    QTest::newRow("collection without help file")
        << QByteArray("none") << QByteArray("real") << "vdl.qch";
    QTest::newRow("damaged help file") << garbage << QByteArray("real") << "vdl.qch";
    QTest::newRow("empty help file") << QByteArray("") << QByteArray("real") << "vdl.qch";
    QTest::newRow("damaged collection") << QByteArray("real") << garbage << "vdl.qhc";
    QTest::newRow("empty collection") << QByteArray("real") << QByteArray("") << "vdl.qhc";
}

void TestHelpWindow::brokenHelpIsReportedInTheWindow()
{
    QFETCH(QByteArray, qch);
    QFETCH(QByteArray, qhc);
    QFETCH(QString, named);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString file = dir.filePath(QStringLiteral("vdl.qch"));
    auto place = [](const QByteArray &what, const QString &from, const QString &to) {
        // Nothing is created for "none". Any other value, even empty bytes, writes a file, so
        // QByteArray("") gives a zero-length file because write returns 0, which passes the >= 0
        // test.
        if (what == "none")
            return true;
        QFile out(to);
        return out.open(QIODevice::WriteOnly) &&
               out.write(what == "real" ? readFile(from) : what) >= 0;
    };
    QVERIFY(place(qch, helpFile, file));
    QVERIFY(place(qhc, collectionOf(helpFile), collectionOf(file)));
    // A snapshot of the folder and the collection's bytes, compared at the end to show the window
    // changed neither.
    const QStringList before = QDir(dir.path()).entryList(QDir::Files);
    const QByteArray collectionBefore = readFile(collectionOf(file));

    auto w = openWindow(file);
    QVERIFY(w);
    QVERIFY(!w->isHelpOpen());
    // Every topic number, the home topic included, gets the same message naming the exact path of
    // the failing file.
    for (int context : {130, 5, 10000}) {
        w->showTopic(context);
        QVERIFY(w->isVisible());
        QVERIFY(w->currentPage().isEmpty());
        const QString text = w->currentText();
        QVERIFY2(text.contains(QStringLiteral("could not be opened")), qPrintable(text));
        QVERIFY2(text.contains(dir.filePath(named)), qPrintable(text));
    }
    w->showContents();
    QVERIFY(w->currentText().contains(QStringLiteral("could not be opened")));
    // Broken help leaves the contents tree with no rows.
    QCOMPARE(w->contentsView()->model()->rowCount(), 0);
    // Reading never repairs, creates or rewrites anything.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), before);
    QCOMPARE(readFile(collectionOf(file)), collectionBefore);
}

void TestHelpWindow::viewerOpensTheWindowOnlyWhenAsked()
{
    HelpViewer viewer;
    viewer.setHelpFile(helpFile);
    QVERIFY(!viewer.window()); // no engine at start-up

    viewer.showTopic(130);
    // The request is recorded at once, even though the window is made later.
    QCOMPARE(viewer.requestedTopics(), QList<int>{130});
    // The window opens once the event loop runs, above whatever opened meanwhile.
    QVERIFY(!viewer.window());
    QTRY_VERIFY(viewer.window() && viewer.window()->widget()->isVisible());
    HelpWindow *window = static_cast<HelpWindow *>(viewer.window());
    QCOMPARE(window->windowTitle(), QStringLiteral("Vendalo Help"));
    QCOMPARE(fileName(window->currentPage()), QStringLiteral("closing-month.html"));
    QVERIFY(window->currentText().contains(QStringLiteral("Prorated Property Taxes Due")));

    viewer.showContents();
    QCOMPARE(viewer.contentsRequests(), 1);
    // Asking for the contents moves focus to the tree but leaves the page on show unchanged.
    QTRY_VERIFY(window->contentsView()->hasFocus());
    QCOMPARE(fileName(window->currentPage()), QStringLiteral("closing-month.html"));

    viewer.closeAll();
    QVERIFY(!window->isVisible());

    // The same window comes back for the next request.
    viewer.showTopic(5);
    QTRY_VERIFY(window->isVisible());
    QCOMPARE(static_cast<HelpWindow *>(viewer.window()), window);
    QCOMPARE(fileName(window->currentPage()), QStringLiteral("worksheet.html"));
    // Requests accumulate across the viewer's life, in the order they were made.
    QCOMPARE(viewer.requestedTopics(), (QList<int>{130, 5}));
    viewer.closeAll();
    QVERIFY(!window->isVisible());
}

void TestHelpWindow::viewerWithWindowsOffOnlyRecords()
{
    HelpViewer::setWindowEnabled(false);
    HelpViewer viewer;
    viewer.setHelpFile(helpFile);
    // With windows off, the viewer still emits topicRequested and keeps its records. Even after
    // the event loop runs, it makes no window.
    QSignalSpy topics(&viewer, &HelpViewer::topicRequested);
    viewer.showTopic(10000);
    viewer.showContents();
    QCoreApplication::processEvents();
    QCOMPARE(viewer.requestedTopics(), QList<int>{10000});
    QCOMPARE(topics.size(), 1);
    QCOMPARE(viewer.contentsRequests(), 1);
    QVERIFY(!viewer.window());
    viewer.closeAll();
}

void TestHelpWindow::closingBeforeTheWindowOpensCancelsIt()
{
    HelpViewer viewer;
    viewer.setHelpFile(helpFile);
    viewer.showTopic(10000);
    // Closing before the event loop runs cancels the deferred window, while the request stays
    // recorded.
    viewer.closeAll();
    QCoreApplication::processEvents();
    QVERIFY(!viewer.window());
    QCOMPARE(viewer.requestedTopics(), QList<int>{10000});
}

void TestHelpWindow::windowFitsTheScreenItOpensOn_data()
{
    QTest::addColumn<QRect>("area"); // where windows may lie on its screen
    QTest::addColumn<QSize>(
        "size"); // of the window, frame not counted; empty: what the area leaves
    // Here the area leaves room to spare, so the window takes its own size of 860x600.
    QTest::newRow("1024x768") << QRect(0, 0, 1024, 768) << QSize(860, 600);
    QTest::newRow("800x600") << QRect(0, 0, 800, 600) << QSize();
    QTest::newRow("640x480 under a panel") << QRect(0, 24, 640, 456) << QSize();
    // An area offset to x = 1280 stands for a second screen. The window must fit that area, not
    // the first screen.
    QTest::newRow("second screen of 800x600") << QRect(1280, 0, 800, 600) << QSize();
}

void TestHelpWindow::windowFitsTheScreenItOpensOn()
{
    QFETCH(QRect, area);
    QFETCH(QSize, size);
    QList<const QWidget *> asked;
    platform::setScreenAreaProvider([&](const QWidget *window) {
        // Records every widget the window code asks about and answers with this row's area.
        asked.append(window);
        return area;
    });
    HelpViewer viewer;
    viewer.setHelpFile(helpFile);
    viewer.showTopic(HelpWindow::homeContext);
    QTRY_VERIFY(viewer.window() && viewer.window()->widget()->isVisible());
    const HelpWindow *window = static_cast<HelpWindow *>(viewer.window());
    QVERIFY(asked.contains(window));
    const QMargins frame = platform::windowFrameMargins(window);
    // With no size given, the window gets the area less its frame. For an 800x600 area with frame
    // margins of 4, 24, 4 and 4 that is 792x572.
    const QSize expected = size.isValid() ? size
                                          : QSize(area.width() - frame.left() - frame.right(),
                                                  area.height() - frame.top() - frame.bottom());
    // Made before it was shown, with room for a frame then unknown, and
    // fitted again once the window system tells the frame.
    QTRY_VERIFY2(window->width() <= expected.width() && window->height() <= expected.height(),
                 qPrintable(QStringLiteral("%1x%2 for %3x%4")
                                .arg(window->width()).arg(window->height())
                                .arg(expected.width()).arg(expected.height())));
    // The window must not be shrunk far below the fit: it stays within 16 pixels of the expected
    // width and 40 of the expected height.
    QVERIFY(window->width() >= expected.width() - 16 && window->height() >= expected.height() - 40);
    viewer.closeAll();
}

QTEST_MAIN(TestHelpWindow)
#include "tst_helpwindow.moc"
