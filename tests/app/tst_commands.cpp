/*
 * Drives the main window through its menus, toolbar, status bar, hints, help, resets and plan
 * dialogs with Qt Test, checking captions, enabled states, where each command leads and what ends
 * up in the value and offers files. Before each test function and data row, init gives the window
 * a fresh shell folder and starts it, and cleanup closes it and fails on any message the test left
 * uncleared. Previews and print setup are never shown: handlers installed once record each
 * preview's page count, or "setup", in m_previews, so tests compare the list. Dialog run handlers
 * are swapped in per test and put back by scope guards. snapshot() is the shared yardstick for
 * "nothing changed".
 */
#include "Application.h"
#include "HelpViewer.h"
#include "Hints.h"
#include "HintRouter.h"
#include "MoneyText.h"
#include "MonthBox.h"
#include "NumericField.h"
#include "Platform.h"
#include "ReportDialogs.h"
#include "ReportPreview.h"
#include "Reports.h"
#include "ResultsGrid.h"
#include "StatusBar.h"
#include "TfrmMain.h"
#include "ValueSets.h"
#include "WebAddresses.h"
#include "NetProceedsChart.h"
#include "CsvExport.h"
#include "OffersFile.h"
#include "PlanDialogs.h"
#include "TfrmOfferName.h"
#include "TfrmOffers.h"
#include "TfrmSaleDetails.h"
#include "TfrmTargetPrice.h"
#include "WindowSystem.h"
#include "Worksheet.h"

#include "FileBytes.h"
#include "ShellFixture.h"
#include "StartMainWindow.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QDateEdit>
#include <QLineEdit>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QScopeGuard>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

using namespace Qt::StringLiterals;

// Everything reached from the main window's menus, toolbar and status bar:
// captions and states, where each command leads, hints and help, resets.
class TestCommands : public QObject, public ShellFixture
{
    Q_OBJECT

private Q_SLOTS:
    // QTest runs initTestCase once, and init and cleanup around every test function and every data
    // row.
    void initTestCase();
    void init();
    void cleanup();

    // Each *_data slot declares columns and rows for the slot of the same name without the suffix,
    // which QTest then runs once per row.
    void menus_data();
    void menus();
    void toolbar();
    void printPreviewBeforeAndAfterRecalculation();
    void checklistsAndPrintSetup();
    void popupMenuAndTitleStrip();
    void statusBarPointer_data();
    void statusBarPointer();
    void statusBarLink();
    void hintsFollowThePointer();
    void f1OpensTheFocusedControlsTopic_data();
    void f1OpensTheFocusedControlsTopic();
    void helpCommands();
    void resets_data();
    void resets();
    void resetMenuOpensAtItsPlace();
    void resetTwiceEqualsOnce();
    void resetAfterTheMonthHasTurned();
    void targetPriceUsedGoesIntoTheWorksheetAndTheFile();
    void chartFollowsTheGridOnceOpened();
    void offersKeepAndLoadTheWorksheet();
    void aDamagedOffersFileLeavesTheFiguresAlone();
    void theTableIsExportedFromTheFirstRecalculation();
    void saleDetailsHeadTheReportAndAreKept();
    void resetUnderOtherSettingsKeepsTheProratedTaxes_data();
    void resetUnderOtherSettingsKeepsTheProratedTaxes();
    void webLinksOpenTheirPages();
    void dialogsOpenModally_data();
    void dialogsOpenModally();
    void exitCommandsClose_data();
    void exitCommandsClose();

private:
    // Looks the field up by object name in the worksheet. A null result is expected for names that
    // are labels, and snapshot relies on that to fall back.
    NumericField *field(const char *name) const
    {
        return m_window->worksheet()->field(QLatin1StringView(name));
    }
    // Searches the whole main window. A missing name is logged before the null pointer goes back
    // to the caller.
    template <typename T> T *child(const char *name) const
    {
        T *found = m_window->findChild<T *>(QLatin1StringView(name));
        if (!found)
            qWarning("no %s", name);
        return found;
    }
    QStringList snapshot() const; // every stored figure and every grid text

    // Owned here, and reset in cleanup and in tests that close and restart the window themselves.
    std::unique_ptr<TfrmMain> m_window;
    // Each entry is a preview's page count as text, or "setup" for a print-setup request, appended
    // by the handlers from initTestCase.
    QStringList m_previews; // template names, in the order shown
};

void TestCommands::initTestCase()
{
    installShell();
    // Only the page count is kept, so a one-page report shows up as "1" and the report object is
    // then read directly.
    reportdialogs::setPreviewHandler([this](ReportPreview &preview) {
        m_previews << QString::number(preview.pages().size());
    });
    reportdialogs::setPrintSetupHandler([this](QPrinter &, QWidget *) { m_previews << u"setup"_s; });
}

// Runs before every test function and data row, so no window, folder or preview list carries over.
void TestCommands::init()
{
    // Not a first start: no help topic of its own in the way.
    newShellFolder(false);
    // Cleared before the window starts, so any preview the start-up itself asks for would still be
    // counted.
    m_previews.clear();
    m_window = startMainWindow();
    QVERIFY(m_window);
}

void TestCommands::cleanup()
{
    // The window may already be closed and reset by the test, as in resets and
    // saleDetailsHeadTheReportAndAreKept.
    if (m_window)
        m_window->close();
    m_window.reset();
    // Any message box text the fixture captured fails the test here. Tests that expect a message
    // clear m_messages themselves.
    QVERIFY2(m_messages.isEmpty(), qPrintable(m_messages.join(u'\n')));
}

// Collects only figures flagged for reset. It takes the field's text, or else a label of the same
// name, and skips a name that is neither. It then adds the closing month and every grid cell from
// row 1 on. Two equal snapshots mean nothing visible changed.
QStringList TestCommands::snapshot() const
{
    QStringList all;
    for (const Figure &figure : figures::all()) {
        if (!figure.reset)
            continue;
        const char *name = figure.name;
        if (NumericField *f = field(name))
            all << f->text();
        else if (auto *label = m_window->findChild<QLabel *>(QLatin1StringView(name)))
            all << label->text();
    }
    all << m_window->worksheet()->closingMonthBox()->currentText();
    // Row 0 is left out, and the tests read the first figures from row 1.
    for (int row = 1; row < ResultsGrid::rows; ++row) {
        for (int col = 0; col < ResultsGrid::columns; ++col)
            all << m_window->worksheet()->grid()->cellText(row, col);
    }
    return all;
}

void TestCommands::menus_data()
{
    QTest::addColumn<QString>("menu");
    QTest::addColumn<QString>("caption");
    // "-" is a separator; "!" before a greyed item; a tab before its shortcut
    QTest::addColumn<QStringList>("items");

    // The Print Preview item is greyed at start, matching printPreviewBeforeAndAfterRecalculation.
    QTest::newRow("File") << "MnuFile" << "&File"
                          << QStringList{"Print Setup ...", "!&Print Preview ...", "-", "E&xit"};
    QTest::newRow("Real Estate Forms")
        << "mnuForms" << "&Real Estate Forms"
        << QStringList{"&Home Inspection Form ...", "&To Do List for Movers ..."};
    QTest::newRow("Online Resources")
        << "mnuInternet" << "&Online Resources"
        << QStringList{"Information About This &Program ...",
                       "Read Our Financial &BLOG ...",
                       "Free Financial &Utilities ...",
                       "-",
                       web::findWebLink(u"mnuWOFerncroft")->caption,
                       "-",
                       "Try These &Financial Calculators",
                       "-",
                       "Check for a &New Version of this Software ..."};
    QTest::newRow("Plan") << "MnuPlan" << "&Plan"
                          << QStringList{"&Target Price ...\tCtrl+T", "Net Proceeds &Chart ...\tCtrl+G",
                                         "-", "&Offers ...\tCtrl+O", "!&Export Table as CSV ...",
                                         "Sale &Details ..."};
    QTest::newRow("Help") << "MnuHelp" << "&Help"
                          << QStringList{"&Contents", "-", "&Online Support ...",
                                         "&Suggestion Box ...", "-", "&Disclaimer ...", "&About ..."};
    // The pop-up and reset menus have empty titles, which makes menus() skip the menu-bar order
    // check for them.
    QTest::newRow("pop-up") << "MnuPopup" << ""
                            << QStringList{"!Main Menu", "-", "&Disclaimer...", "-", "Help", "-",
                                           "E&xit"};
    QTest::newRow("reset") << "mnuPopReset" << ""
                           << QStringList{"&Reset to ZERO Values", "Reset to &Sample Values"};
}

void TestCommands::menus()
{
    QFETCH(QString, menu);
    QFETCH(QString, caption);
    QFETCH(QStringList, items);

    // The menu is found by object name among all the window's children, not only those in the menu
    // bar.
    QMenu *m = m_window->findChild<QMenu *>(menu);
    QVERIFY(m);
    QCOMPARE(m->title(), caption);
    QStringList shown;
    for (QAction *action : m->actions()) {
        if (action->isSeparator())
            shown << QStringLiteral("-");
        else
            shown << (action->isEnabled() ? QString() : QStringLiteral("!")) + action->text() +
                         (action->shortcut().isEmpty()
                              ? QString()
                              : u'\t' + action->shortcut().toString(QKeySequence::PortableText));
    }
    QCOMPARE(shown, items);

    // Only titled menus belong to the menu bar, so the bar's five captions are compared just for
    // those rows.
    if (!caption.isEmpty()) {
        QStringList bar;
        for (QAction *action : m_window->menuBar()->actions())
            bar << action->text();
        QCOMPARE(bar, (QStringList{"&File", "&Real Estate Forms", "&Online Resources", "&Plan",
                                   "&Help"}));
    }
    // The "Try These Financial Calculators" entry is a submenu that is not listed as separate
    // items above. It holds five actions, each ending in " ...".
    if (menu == u"mnuInternet") {
        auto *sub = m->findChild<QMenu *>(QStringLiteral("mnuInternetTry"));
        QVERIFY(sub);
        QCOMPARE(sub->actions().size(), 5);
        for (QAction *action : sub->actions())
            QVERIFY(action->text().endsWith(u" ..."));
    }
}

void TestCommands::toolbar()
{
    auto *bar = child<QWidget>("pnlButtonBar");
    // The bar spans the window's width, 790 pixels, and 33 pixels high. Buttons are 25 square at y
    // 4, leaving 4 pixels above and below.
    QCOMPARE(bar->geometry(), QRect(0, 0, 790, 33));
    // The first five buttons step by 25 from x 4: 4, 29, 54, 79, 104. Exit sits alone at 751, so
    // 751 + 25 = 776 stays inside the 790 bar.
    const std::pair<const char *, int> buttons[] = {{"btnPrint", 4},  {"btnReset", 29},
                                                    {"btnUpdate", 54}, {"btnAbout", 79},
                                                    {"btnHelp", 104}, {"btnExit", 751}};
    for (auto [name, left] : buttons) {
        auto *button = child<QToolButton>(name);
        QVERIFY(button);
        QCOMPARE(button->parentWidget(), bar);
        QCOMPARE(button->geometry(), QRect(left, 4, 25, 25));
        // NoFocus keeps keyboard focus in the worksheet when a button is clicked, which
        // resetMenuOpensAtItsPlace relies on for Ctrl+R.
        QCOMPARE(button->focusPolicy(), Qt::NoFocus);
        QVERIFY(button->isEnabled());
        QVERIFY(!button->icon().isNull());
        // A hint holds a short part for the tooltip and a long part for the status bar, split at
        // "|". For btnReset's "Reset values| Reset values", the status bar later shows " Reset
        // values" with its leading space.
        QCOMPARE(button->toolTip(), hints::shortPart(hints::hint(button)));
    }
    QCOMPARE(hints::hint(child<QToolButton>("btnReset")), QStringLiteral("Reset values| Reset values"));
    QCOMPARE(child<QToolButton>("btnExit")->toolTip(), QStringLiteral("Close Vendalo ..."));
    // Worksheet fields have hints for the status bar but no pop-up tips.
    QVERIFY(field("edtVDPDesiredSalesPrice")->toolTip().isEmpty());
    QVERIFY(!hints::hint(field("edtVDPDesiredSalesPrice")).isEmpty());
}

void TestCommands::printPreviewBeforeAndAfterRecalculation()
{
    // Before any recalculation the menu item is greyed while the toolbar button still prints.
    QVERIFY(!m_window->MnuFilePrint->isEnabled());
    QVERIFY(m_window->btnPrint->isEnabled());
    QVERIFY(!m_window->reports()->templatesMade()); // nothing of the reports at start-up

    // The toolbar prints what the window holds at start-up: the stored totals as cents, and no
    // table rows.
    QTest::mouseClick(m_window->btnPrint, Qt::LeftButton);
    QCOMPARE(m_previews, QStringList{u"1"_s});
    // Printed as the window holds it: the stored totals, no table yet.
    ReportTemplate &report = m_window->reports()->frxNetGainAfterSale();
    QCOMPARE(report.FindObject(u"lblSalesPrice")->text, QStringLiteral("$258,000.00"));
    QCOMPARE(report.FindObject(u"lblMonthlyCarryingCosts")->text, QStringLiteral("$2,128.94"));
    QCOMPARE(report.FindObject(u"lbl0_1")->text, QString());

    NumericField *price = field("edtVDPDesiredSalesPrice");
    price->setFocus(Qt::MouseFocusReason);
    price->selectAll();
    // Typing alone does not recalculate. Tab leaves the field, which works the figures out and
    // enables the menu's Print Preview.
    QTest::keyClicks(price, QStringLiteral("300000"));
    QTest::keyClick(price, Qt::Key_Tab);
    QVERIFY(m_window->MnuFilePrint->isEnabled());
    m_window->MnuFilePrint->trigger();
    QCOMPARE(m_previews.size(), 2);
    QCOMPARE(report.FindObject(u"lblSalesPrice")->text, QStringLiteral("$300,000.00"));
    // The label shows cents, while the table cell shows whole dollars for the same 300,000 price.
    QCOMPARE(report.FindObject(u"lbl0_1")->text, QStringLiteral("$300,000"));
}

void TestCommands::checklistsAndPrintSetup()
{
    child<QAction>("mnuFormsInspection")->trigger();
    child<QAction>("mnuFormsToDoListForMovers")->trigger();
    child<QAction>("MnuFilePrintSetup")->trigger();
    // The inspection form previews as 4 pages and the movers' list as 3, followed by the
    // print-setup request, in call order.
    QCOMPARE(m_previews, (QStringList{u"4"_s, u"3"_s, u"setup"_s}));
}

void TestCommands::popupMenuAndTitleStrip()
{
    auto *panel = m_window->worksheet()->findChild<QWidget *>(QStringLiteral("pnlMain"));
    // A mouse context-menu event at (300, 300) in the worksheet panel, with its global position
    // mapped from the panel.
    QContextMenuEvent rightClick(QContextMenuEvent::Mouse, QPoint(300, 300),
                                 panel->mapToGlobal(QPoint(300, 300)));
    QApplication::sendEvent(panel, &rightClick);
    QTRY_VERIFY(m_window->MnuPopup->isVisible());
    // "Main Menu" stays greyed until the title strip has been clicked once.
    QVERIFY(!m_window->mnuPopMain->isEnabled());
    m_window->MnuPopup->close();
    QTRY_VERIFY(!m_window->MnuPopup->isVisible());

    // The context-menu key in a field opens it too: the field passes it on.
    NumericField *loan = field("edtVDPOriginalLoanAmount");
    // The keyboard reason stands for the context-menu key. The field does not keep the event, so
    // the window's pop-up still opens.
    QContextMenuEvent menuKey(QContextMenuEvent::Keyboard, QPoint(5, 5), loan->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(loan, &menuKey);
    QTRY_VERIFY(m_window->MnuPopup->isVisible());
    m_window->MnuPopup->close();

    // Only the title label's bottom strip is exposed below the toolbar.
    QWidget *client = m_window->centralWidget();
    // The toolbar covers y 0 to 32, so the label is hit at 35 and 38 but not at 32.
    QCOMPARE(client->childAt(20, 35), m_window->lblMainMenu);
    QCOMPARE(client->childAt(20, 38), m_window->lblMainMenu);
    QVERIFY(client->childAt(20, 32) != m_window->lblMainMenu);
    QCOMPARE(m_window->lblMainMenu->cursor().shape(), Qt::PointingHandCursor);
    QVERIFY(!m_window->lblMainMenu->font().underline());

    const QStringList before = snapshot();
    // (20, 24) is in the label's own coordinates. The label reaches up under the toolbar, and the
    // click lands on its exposed strip.
    QTest::mouseClick(m_window->lblMainMenu, Qt::LeftButton, {}, QPoint(20, 24));
    // After the click "Main Menu" is enabled, the label underlined and Print Preview enabled.
    // Focus goes to the loan field, yet no figure is recalculated.
    QVERIFY(m_window->mnuPopMain->isEnabled());
    QVERIFY(m_window->lblMainMenu->font().underline());
    QVERIFY(m_window->MnuFilePrint->isEnabled());
    QCOMPARE(QApplication::focusWidget(), field("edtVDPOriginalLoanAmount"));
    QCOMPARE(snapshot(), before); // nothing recalculated, no field changed
}

void TestCommands::statusBarPointer_data()
{
    QTest::addColumn<int>("x");
    QTest::addColumn<Qt::CursorShape>("shape");
    QTest::addColumn<bool>("versionLine");

    // Panel 0 is 140 pixels wide. The hand covers the link up to somewhere below x 137, and x 141
    // is already inside panel 1.
    QTest::newRow("100: over the link") << 100 << Qt::PointingHandCursor << false;
    QTest::newRow("137: past the hand") << 137 << Qt::ArrowCursor << false;
    QTest::newRow("141: over panel 1") << 141 << Qt::ArrowCursor << true;
}

void TestCommands::statusBarPointer()
{
    QFETCH(int, x);
    QFETCH(Qt::CursorShape, shape);
    QFETCH(bool, versionLine);

    StatusBar *bar = m_window->statusPanels();
    QCOMPARE(bar->objectName(), QStringLiteral("statusBar"));
    // 140 + 646 = 786, two pixels short of the 788 width.
    QCOMPARE(bar->width(), 788);
    QCOMPARE(bar->height(), 19);
    QCOMPARE(bar->panelWidth(0), 140);
    QCOMPARE(bar->panelWidth(1), 646);
    QCOMPARE(bar->panelText(1), QStringLiteral("Welcome to Vendalo by Brantel Software"));

    // Panel 1's text follows the pointer: the link prompt over panel 0, and the version line with
    // the ownership notice over panel 1.
    movePointer(bar, QPoint(x, 9));
    QTRY_COMPARE(bar->cursor().shape(), shape);
    QCOMPARE(bar->panelText(1),
             versionLine ? QStringLiteral(" Vendalo, " VDL_VERSION "        ") + web::ownershipNotice()
                         : QStringLiteral(" Click to visit our web site ..."));

    // Panel 1 takes what is left after 142 pixels: 788 − 142 = 646 before, and 500 − 142 = 358
    // after.
    bar->resize(500, 19); // any resize recomputes panel 1
    QCOMPARE(bar->panelWidth(1), 358);
}

void TestCommands::statusBarLink()
{
    StatusBar *bar = m_window->statusPanels();
    // x 200 lies in panel 1, so a press there opens nothing.
    QTest::mousePress(bar, Qt::RightButton, {}, QPoint(200, 9)); // beside the link
    QVERIFY(m_opened.isEmpty());
    // The link opens on the press, with any mouse button, when it is inside panel 0.
    QTest::mousePress(bar, Qt::RightButton, {}, QPoint(20, 9)); // any button, on the press
    QCOMPARE(m_opened, QStringList{web::productHomePage()});
    QTest::mouseRelease(bar, Qt::RightButton, {}, QPoint(20, 9));
    // The release does not open the page a second time.
    QCOMPARE(m_opened.size(), 1);
    // The same home page as the menu entry that names the program.
    child<QAction>("mnuWOApplicationInformation")->trigger();
    QCOMPARE(m_opened.last(), m_opened.first());
}

void TestCommands::hintsFollowThePointer()
{
    StatusBar *bar = m_window->statusPanels();
    auto *reset = child<QToolButton>("btnReset");
    movePointer(reset, QPoint(12, 12));
    // The status bar shows the long part of the hint, after the "|", leading space included.
    QTRY_COMPARE(bar->panelText(1), QStringLiteral(" Reset values"));

    NumericField *price = field("edtVDPDesiredSalesPrice");
    movePointer(price, QPoint(10, 10));
    QTRY_COMPARE(bar->panelText(1), QStringLiteral("Enter the desired sales price of your home."));

    // A control without a hint of its own or above it empties the panel.
    movePointer(m_window->worksheet()->grid()->viewport(), QPoint(30, 30));
    // The grid viewport has no hint and neither have its parents, so panel 1 is blanked rather
    // than keeping the last hint.
    QTRY_COMPARE(bar->panelText(1), QString());
}

void TestCommands::f1OpensTheFocusedControlsTopic_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("topic");
    QTest::newRow("closing month") << "cbVDPClosingMonth" << 130;
    // The loan amount and the interval field ask for the same topic number.
    QTest::newRow("loan amount") << "edtVDPOriginalLoanAmount" << 5;
    QTest::newRow("interval") << "edtSpread" << 5;
}

void TestCommands::f1OpensTheFocusedControlsTopic()
{
    QFETCH(QString, control);
    auto *widget = m_window->findChild<QWidget *>(control);
    QVERIFY(widget);
    widget->setFocus(Qt::TabFocusReason);
    // The key goes to whatever widget holds focus after setFocus, which for a composite control
    // such as the month box can be a child.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F1);
    // QTEST compares against the row's "topic" column. The next line demands that exactly one
    // topic was requested.
    QTEST(m_window->helpViewer()->requestedTopics().value(0), "topic");
    QCOMPARE(m_window->helpViewer()->requestedTopics().size(), 1);
}

void TestCommands::helpCommands()
{
    QTest::mouseClick(child<QToolButton>("btnHelp"), Qt::LeftButton);
    child<QAction>("MnuPopHelp")->trigger();
    child<QAction>("MnuHelpContents")->trigger();
    // The toolbar button and the pop-up item each request the same topic. The Contents item is
    // counted apart, as a contents request and not a topic.
    QCOMPARE(m_window->helpViewer()->requestedTopics(), (QList<int>{130, 130}));
    QCOMPARE(m_window->helpViewer()->contentsRequests(), 1);
}

void TestCommands::resets_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<int>("valueSet");
    QTest::addColumn<QString>("loan");
    QTest::addColumn<QString>("firstPrice");
    QTest::addColumn<QString>("carrying");

    QTest::newRow("zero") << "mnuResetThisZero" << 0 << "0.00" << "$0" << "$0.00";
    // Value set 1 is the sample set, with a 235,000 loan, a 258,000 price and 2,128.94 of monthly
    // carrying costs.
    QTest::newRow("samples") << "mnuResetSamples" << 1 << "235,000.00" << "$258,000" << "$2,128.94";
}

void TestCommands::resets()
{
    QFETCH(QString, item);
    QFETCH(int, valueSet);

    // Focus, the interval and the month are disturbed first, so the asserts show the reset putting
    // each one back.
    NumericField *spread = field("edtSpread");
    spread->setFocus(Qt::MouseFocusReason);
    spread->setValue(1234);
    m_window->worksheet()->closingMonthBox()->setEditText(QStringLiteral("October"));
    m_window->findChild<QAction *>(item)->trigger();

    QCOMPARE(m_window->valueSet(), valueSet);
    QTEST(field("edtVDPOriginalLoanAmount")->text(), "loan");
    // The sample set brings the interval back to 4,000, and the zero set to 0.
    QCOMPARE(spread->value(), valueSet ? 4000.0 : 0.0);
    QCOMPARE(field("edtEnteredPrepaymentPenalty")->value(), 0.0);
    // Both sets restore the closing month to the start-up month under the fixture's clock, June
    // here, not the "October" typed above.
    QCOMPARE(m_window->worksheet()->closingMonthBox()->currentText(), QStringLiteral("June"));
    // Recalculated at once: the grid and the derived fields follow the set.
    QTEST(m_window->worksheet()->grid()->cellText(1, 0), "firstPrice");
    QTEST(m_window->worksheet()->carryingCostsLabel()->text(), "carrying");
    // Six months of 100 in taxes: 6 × 100 = 600 with the samples, 0 with the zero set.
    QCOMPARE(field("edtVDPPropertyTaxesPaid")->value(), valueSet ? 600.0 : 0.0); // June: 6 months
    QCOMPARE(QApplication::focusWidget(), field("edtVDPOriginalLoanAmount"));

    // The chosen set is only checked in vdl.ini after close, as DefaultValueSet=0 or
    // DefaultValueSet=1.
    QVERIFY(m_window->close());
    m_window.reset();
    QFile file(m_dir->filePath(QStringLiteral("Vendalo/vdl.ini")));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(file.readAll().contains("DefaultValueSet=" + QByteArray::number(valueSet) + "\n"));
}

void TestCommands::resetMenuOpensAtItsPlace()
{
    m_window->move(40, 30);
    QTest::mouseClick(m_window->btnReset, Qt::LeftButton);
    QTRY_VERIFY(m_window->mnuPopReset->isVisible());
    const QRect frame = m_window->frameGeometry();
    // The menu opens 5 pixels right of the button's left edge (x 29) and 70 below its top (y 4),
    // measured from the window frame. Moving the window to (40, 30) therefore has to move the menu
    // with it.
    QCOMPARE(m_window->mnuPopReset->pos(), QPoint(frame.left() + 29 + 5, frame.top() + 4 + 70));
    m_window->mnuPopReset->close();
    QTRY_VERIFY(!m_window->mnuPopReset->isVisible());

    // From the keyboard, where the button never takes the focus.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_R, Qt::ControlModifier);
    QTRY_VERIFY(m_window->mnuPopReset->isVisible());
    m_window->mnuPopReset->close();

    // Only the two items of the reset menu tell the sets apart; any other
    // sender changes nothing.
    const QStringList before = snapshot();
    // Called with the button as sender, the reset neither changes a figure nor the value set,
    // which stays at 1 from start-up.
    m_window->ResetCalculators(m_window->btnReset);
    QCOMPARE(snapshot(), before);
    QCOMPARE(m_window->valueSet(), 1);
}

void TestCommands::resetTwiceEqualsOnce()
{
    // Each set applied twice must look the same as applied once, for both the zero and the sample
    // set.
    for (const char *item : {"mnuResetThisZero", "mnuResetSamples"}) {
        child<QAction>(item)->trigger();
        const QStringList once = snapshot();
        child<QAction>(item)->trigger();
        QCOMPARE(snapshot(), once);
    }
}

void TestCommands::resetAfterTheMonthHasTurned()
{
    // The clock moves into July after the window has started. The reset still uses the start-up
    // month, so the box stays on June.
    m_now = QDateTime(QDate(2026, 7, 1), QTime(0, 0, 1)); // left running past the end of June
    child<QAction>("mnuResetSamples")->trigger();
    QCOMPARE(m_window->worksheet()->closingMonthBox()->currentText(), QStringLiteral("June"));
}

void TestCommands::targetPriceUsedGoesIntoTheWorksheetAndTheFile()
{
    int runs = 0;
    TfrmTargetPrice::setRunHandler([&](TfrmTargetPrice &dialog) {
        ++runs;
        // It opens with the last target kept, here the first start's 20,000
        // after 3 months, and works from the worksheet as it stands.
        QCOMPARE(dialog.target(), 20000.0);
        QCOMPARE(dialog.months(), 3);
        dialog.findChild<QPushButton *>(QStringLiteral("btnUseThisPrice"))->click();
    });
    // The guard puts the default run handler back even when a QCOMPARE below returns early.
    const auto restore = qScopeGuard([] { TfrmTargetPrice::setRunHandler({}); });
    QAction *command = child<QAction>("mnuPlanTargetPrice");
    QVERIFY(command->isEnabled());
    command->trigger();
    QCOMPARE(runs, 1);
    // The price needed for 20,000 after 3 months of the worked example, to
    // the cent, then the recalculation as after leaving the field.
    QCOMPARE(field("edtVDPDesiredSalesPrice")->value(), 271422.16);
    QCOMPARE(m_window->worksheet()->grid()->cellText(1, 0), QStringLiteral("$271,422"));
    // Column 4 of the first row shows the 20,000 target reached by that price.
    QCOMPARE(m_window->worksheet()->grid()->cellText(1, 4), QStringLiteral("$20,000"));
    QVERIFY(m_window->MnuFilePrint->isEnabled());

    // A later target and months are kept for the next run.
    TfrmTargetPrice::setRunHandler([](TfrmTargetPrice &dialog) {
        dialog.findChild<NumericField *>(QStringLiteral("edtTargetProceeds"))->setValue(15000);
        dialog.findChild<QSpinBox *>(QStringLiteral("edtTargetMonths"))->setValue(6);
        dialog.reject();
    });
    command->trigger();
    QCOMPARE(field("edtVDPDesiredSalesPrice")->value(), 271422.16); // closed unchanged
    QVERIFY(m_window->close());
    QFile file(valueFile());
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray saved = file.readAll();
    // Target and months are saved under a [Plan] section of the value file when the window closes.
    QVERIFY2(saved.contains("\n[Plan]\nTargetProceeds=15000\nTargetMonths=6\n"), saved.constData());
    QVERIFY(saved.contains("\nDesiredSalesPrice=271422.16\n"));
    m_window.reset();
}

void TestCommands::chartFollowsTheGridOnceOpened()
{
    NetProceedsChart *chart = m_window->chart();
    QVERIFY(chart);
    QVERIFY(!chart->isLoaded()); // nothing of the chart before it is asked for
    child<QAction>("mnuPlanChart")->trigger();
    QVERIFY(chart->isLoaded());
    QWidget *window = chart->window()->widget();
    QVERIFY(window->isVisible());
    QCOMPARE(window->windowTitle(), QStringLiteral("Net Proceeds by Month"));
    // Before the first recalculation it has words, not zeros; after a reset
    // it reads the sample's lines (closing in June, the month of start-up:
    // six months of taxes due).
    const auto lineTexts = [window] {
        QStringList texts;
        for (QWidget *w : window->findChildren<QWidget *>())
            if (w->accessibleDescription().startsWith(QLatin1StringView("At ")))
                texts << w->accessibleDescription();
        return texts.join(u'\n');
    };
    QVERIFY(!lineTexts().contains(QLatin1StringView("$13,870")));
    child<QAction>("mnuResetSamples")->trigger();
    // 258,000 less 6 % commission (15,480), 50 fees, 600 taxes and 228,000 owed leaves 13,870.
    // Monthly carrying costs of 2,128.94 round to 2,129. 13,870 − 6 × 2,129 = 1,096 is still above
    // zero, and − 7 × 2,129 = −1,033 is below it.
    QVERIFY2(lineTexts().contains(QLatin1StringView(
                 "At $258,000: $13,870 at once, $2,129 less each month, below zero after 7 months")),
             qPrintable(lineTexts()));
    window->close();
}

// The worksheet's figures go into an offer and come back from it through
// the same bindings as the value file, and the worksheet recalculates.
void TestCommands::offersKeepAndLoadTheWorksheet()
{
    QStringList questions;
    // Every yes/no question is answered yes and recorded, so the test can count how many were
    // asked.
    platform::setYesNoHandler([&](QWidget *, const QString &question) {
        questions << question;
        return true;
    });
    // The name dialog is filled and confirmed through its own OK handler, as a user would.
    TfrmOfferName::setRunHandler([](TfrmOfferName &dialog) {
        dialog.findChild<QLineEdit *>(u"edtOfferName"_s)->setText(u"Samples"_s);
        dialog.btnOKClick();
    });
    const auto restore = qScopeGuard([] {
        platform::setYesNoHandler({});
        TfrmOfferName::setRunHandler({});
        TfrmOffers::setRunHandler({});
    });
    child<QAction>("mnuResetSamples")->trigger();
    const QStringList samples = snapshot();

    QAction *command = child<QAction>("mnuPlanOffers");
    QCOMPARE(command->shortcut(), QKeySequence(u"Ctrl+O"_s));
    int runs = 0;
    TfrmOffers::setRunHandler([&](TfrmOffers &window) {
        ++runs;
        QCOMPARE(window.parentWidget(), m_window.get());
        // Adding an offer stores the worksheet's current figures, here the sample set, in
        // offers.ini inside the shell folder.
        window.btnAddOfferClick();
        window.reject();
    });
    command->trigger();
    QCOMPARE(runs, 1);
    const QString offers = m_dir->filePath(u"Vendalo/offers.ini"_s);
    QCOMPARE(m_window->offersFilePath(), offers);
    // The file is read back with OffersFile directly, not through the window, to check what was
    // written.
    const OffersFile::Contents kept = OffersFile(offers).read();
    QCOMPARE(kept.offers.size(), 1);
    QCOMPARE(kept.offers.first().figures.value(u"edtVDPDesiredSalesPrice"_s), QVariant(258000.0));
    QCOMPARE(kept.offers.first().figures.value(u"cbVDPClosingMonth"_s), QVariant(u"June"_s));

    // The worksheet is changed and recalculated so it matches no stored offer. Loading over it
    // must therefore ask exactly one question.
    field("edtVDPDesiredSalesPrice")->setValue(300000);
    field("edtSpread")->setValue(2500);
    m_window->worksheet()->CalcVDP(nullptr);
    TfrmOffers::setRunHandler([&](TfrmOffers &window) {
        ++runs;
        window.selectOffer(0);
        window.btnLoadOfferClick();
    });
    command->trigger();
    QCOMPARE(runs, 2);
    QCOMPARE(questions.size(), 1); // the figures on the worksheet were no offer's
    // After loading, every figure, the month and the grid are back to the samples, and focus is on
    // the loan field.
    QCOMPARE(snapshot(), samples);
    QCOMPARE(QApplication::focusWidget(), field("edtVDPOriginalLoanAmount"));
}

// A binary offers.ini is said to be damaged in the Offers window, kept aside
// on request, and neither stops the program nor touches the value file.
void TestCommands::aDamagedOffersFileLeavesTheFiguresAlone()
{
    const QByteArray values = readFile(valueFile());
    QVERIFY(!values.isEmpty());
    // The length is given because the literal holds zero bytes that a plain C string would cut
    // off.
    const QByteArray damaged("\x7F" "ELF\0\0\0[Offer1]\n", 16);
    {
        QFile offers(m_window->offersFilePath());
        QVERIFY(offers.open(QIODevice::WriteOnly));
        offers.write(damaged);
    }
    const QStringList before = snapshot();
    QString status;
    TfrmOffers::setRunHandler([&](TfrmOffers &window) {
        status = window.findChild<QLabel *>(u"lblOffersStatus"_s)->text();
        // Starting a new list sets the unreadable file aside as offers.ini.damaged, byte for byte.
        window.btnNewOfferListClick();
        window.reject();
    });
    const auto restore = qScopeGuard([] { TfrmOffers::setRunHandler({}); });
    child<QAction>("mnuPlanOffers")->trigger();
    QVERIFY2(status.startsWith(u"The offers could not be read: offers.ini it is not a text file."_s),
             qPrintable(status));
    QFile kept(m_window->offersFilePath() + u".damaged"_s);
    QVERIFY(kept.open(QIODevice::ReadOnly));
    QCOMPARE(kept.readAll(), damaged);
    QFile file(valueFile());
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), values);
    // Only the set-aside copy and vdl.ini remain: the damaged file was moved, and no new
    // offers.ini was written.
    QCOMPARE(QDir(m_dir->filePath(u"Vendalo"_s)).entryList(QDir::Files),
             (QStringList{u"offers.ini.damaged"_s, u"vdl.ini"_s}));
    QCOMPARE(snapshot(), before);
}

void TestCommands::theTableIsExportedFromTheFirstRecalculation()
{
    QString chosen = m_dir->filePath(u"table.csv"_s);
    plandialogs::setCsvFileNameHandler([&](QWidget *parent) {
        // The lambda is called at once because QCOMPARE returns on failure, which the handler
        // cannot do, as it must return a file name.
        [&] { QCOMPARE(parent, m_window.get()); }();
        return chosen;
    });
    const auto restore = qScopeGuard([] { plandialogs::setCsvFileNameHandler({}); });
    QAction *command = child<QAction>("mnuPlanExportCsv");
    // The export stays greyed until the first recalculation, here the sample reset.
    QVERIFY(!command->isEnabled()); // nothing worked out yet
    child<QAction>("mnuResetSamples")->trigger();
    QVERIFY(command->isEnabled());

    // A price typed and not yet left is worked out first, as leaving would.
    NumericField *price = field("edtVDPDesiredSalesPrice");
    price->setFocus();
    price->selectAll();
    QTest::keyClicks(price, u"262000"_s);
    // The export runs while the typed price is still in the field. It works it out first, as
    // leaving the field would, so the file and the grid both show 262,000.
    command->trigger();
    QFile file(chosen);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray csv = file.readAll();
    QCOMPARE(csv, csv::worksheetFile(*m_window->worksheet()));
    QVERIFY(csv.contains("\r\n\"Your Desired Sales Price $\",262000.00\r\n"));
    // 262,000 less 6 % commission, 50 fees, 6 months of 100 taxes due (June)
    // and 228,000 owed.
    QVERIFY(csv.contains("\r\n262000.00,17630.00,"));
    QCOMPARE(m_window->worksheet()->grid()->cellText(1, 0), u"$262,000"_s);

    // A folder that is not there: the user is told, and nothing is written.
    chosen = m_dir->filePath(u"gone/table.csv"_s);
    command->trigger();
    QTRY_COMPARE(m_messages.size(), 1);
    QVERIFY(m_messages.first().startsWith(u"The table could not be saved."_s));
    QVERIFY(!QFileInfo::exists(chosen));
    // Cleared so that cleanup's check for leftover messages passes.
    m_messages.clear();
}

void TestCommands::saleDetailsHeadTheReportAndAreKept()
{
    TfrmSaleDetails::setRunHandler([](TfrmSaleDetails &dialog) {
        // The date offered is the fixture clock's current day.
        QCOMPARE(dialog.findChild<QDateEdit *>(u"edtPreparedOn"_s)->date(), QDate(2026, 6, 15));
        // Quotes, a semicolon, brackets and outer spaces check that the address survives the ini
        // file unchanged.
        dialog.findChild<QLineEdit *>(u"edtPropertyAddress"_s)->setText(u" 12 \"Elms\" Rd; [A] "_s);
        dialog.findChild<QLineEdit *>(u"edtPreparedFor"_s)->setText(u"Ann Lee"_s);
        dialog.btnOKClick();
    });
    const auto restore = qScopeGuard([] { TfrmSaleDetails::setRunHandler({}); });
    child<QAction>("mnuPlanSaleDetails")->trigger();
    // The date is not kept: the stored details carry an empty date, and the report uses the day it
    // is printed.
    const SaleDetails details{u" 12 \"Elms\" Rd; [A] "_s, u"Ann Lee"_s, QDate()};
    QCOMPARE(m_window->saleDetails(), details);

    child<QAction>("mnuResetSamples")->trigger();
    child<QAction>("MnuFilePrint")->trigger();
    QCOMPARE(m_previews, QStringList{u"1"_s});
    ReportTemplate &report = m_window->reports()->frxNetGainAfterSale();
    QCOMPARE(report.FindObject(u"lblHeader1")->text, details.address);
    QCOMPARE(report.FindObject(u"lblHeader2")->text, u"Prepared for Ann Lee on 6/15/2026"_s);

    QVERIFY(m_window->close());
    m_window.reset();
    QFile file(valueFile());
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The ini writer quotes the values and escapes the inner quotes. PreparedOn is written empty.
    QVERIFY2(file.readAll().contains("\n[SaleDetails]\nAddress=\" 12 \\\"Elms\\\" Rd; [A] \"\n"
                                     "PreparedFor=\"Ann Lee\"\nPreparedOn=\n"),
             "the details are not in the value file");
    // A restart reads the same details back from the value file.
    m_window = startMainWindow();
    QVERIFY(m_window);
    QCOMPARE(m_window->saleDetails(), details);
}

void TestCommands::resetUnderOtherSettingsKeepsTheProratedTaxes_data()
{
    QTest::addColumn<QString>("locale");
    // Under a July clock, 7 × 100 = 700, shown with each locale's decimal separator.
    QTest::addColumn<QString>("taxesDue"); // seven twelfths of 1200, as the field shows it
    QTest::addColumn<QString>("carrying");
    QTest::newRow("de_DE") << "de_DE" << "700,00" << "2.128,94\u00a0€";
    QTest::newRow("he_IL") << "he_IL" << "700.00" << QLocale(QStringLiteral("he_IL")).toCurrencyString(2128.94);
    // No carrying-cost text is given for this locale, so that check is skipped for it.
    QTest::newRow("ar_EG") << "ar_EG" << "700\u066b00" << QString();
}

void TestCommands::resetUnderOtherSettingsKeepsTheProratedTaxes()
{
    // The start-up month is the user's; the box gets the list's own name of
    // it, the only names that count as months.
    QFETCH(QString, locale);
    QFETCH(QString, taxesDue);
    QFETCH(QString, carrying);
    m_window->close();
    m_window.reset();
    // The locale must be set before the window starts, because the start-up month is read then.
    QLocale::setDefault(QLocale(locale));
    // The guard restores en_US for the tests that follow, even after a failed check.
    const auto restore = qScopeGuard([] { QLocale::setDefault(QLocale(QStringLiteral("en_US"))); });
    m_now = QDateTime(QDate(2026, 7, 14), QTime(10, 0));
    m_window = startMainWindow();
    QVERIFY(m_window);
    // The window keeps the start-up month in the user's language.
    QCOMPARE(m_window->startupMonthName(), QLocale(locale).monthName(7));

    child<QAction>("mnuResetSamples")->trigger();
    // The box shows the list's own month name, so it reads "July" under any locale.
    QCOMPARE(m_window->worksheet()->closingMonthBox()->currentText(), QStringLiteral("July"));
    QCOMPARE(field("edtVDPPropertyTaxesPaid")->value(), 700.0);
    QCOMPARE(field("edtVDPPropertyTaxesPaid")->text(), taxesDue);
    if (!carrying.isEmpty())
        QCOMPARE(m_window->worksheet()->carryingCostsLabel()->text(), carrying);
    // One more month of taxes than in June: 13,870 − 100 = 13,770.
    QCOMPARE(m_window->worksheet()->grid()->cellText(1, 1), WholeMoneyToText(13770));

    child<QAction>("mnuResetThisZero")->trigger();
    QCOMPARE(m_window->worksheet()->closingMonthBox()->currentText(), QStringLiteral("July"));
}

void TestCommands::webLinksOpenTheirPages()
{
    for (const web::WebLink &link : web::webLinks()) {
        m_opened.clear();
        // Toolbar links are buttons and the rest are actions. Either must open exactly its own
        // address.
        if (link.place == web::Place::Toolbar)
            QTest::mouseClick(child<QToolButton>(link.objectName.data()), Qt::LeftButton);
        else
            child<QAction>(link.objectName.data())->trigger();
        QCOMPARE(m_opened, QStringList{link.address});
    }
    QCOMPARE(m_beeps, 0);

    // Nothing to open it with: one beep, and the window goes on.
    m_openSucceeds = false;
    child<QAction>("mnuWOBlog")->trigger();
    QCOMPARE(m_beeps, 1);
    QVERIFY(m_window->isVisible());
}

void TestCommands::dialogsOpenModally_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("dialog");
    QTest::newRow("Help > About") << "MnuHelpAbout" << "frmAbout";
    QTest::newRow("toolbar About") << "btnAbout" << "frmAbout";
    QTest::newRow("Help > Disclaimer") << "MnuHelpDisclaimer" << "frmDisclaim";
    QTest::newRow("pop-up Disclaimer") << "MnuPopDisclaimer" << "frmDisclaim";
}

void TestCommands::dialogsOpenModally()
{
    QFETCH(QString, command);
    QFETCH(QString, dialog);

    QString seen;
    bool mainWindowBlocked = false;
    // A zero-delay timer fires inside the dialog's own event loop once it runs modally. It records
    // the dialog and closes it so the trigger below can return.
    QTimer::singleShot(0, this, [&] {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal)
            return;
        seen = modal->objectName();
        // The dialog must be application-modal and not the main window itself, which means the
        // main window is blocked while it is open.
        mainWindowBlocked = QApplication::activeModalWidget() != m_window.get() &&
                            modal->windowModality() == Qt::ApplicationModal;
        modal->close();
    });
    // Toolbar buttons are clicked and menu items triggered, because the command column names
    // either kind.
    if (auto *button = m_window->findChild<QToolButton *>(command))
        QTest::mouseClick(button, Qt::LeftButton);
    else
        m_window->findChild<QAction *>(command)->trigger();
    QCOMPARE(seen, dialog);
    QVERIFY(mainWindowBlocked);
    QVERIFY(!QApplication::activeModalWidget());
}

void TestCommands::exitCommandsClose_data()
{
    QTest::addColumn<QString>("command");
    QTest::newRow("File > Exit") << "MnuFileExit";
    QTest::newRow("pop-up Exit") << "MnuPopExit";
    QTest::newRow("toolbar exit") << "btnExit";
}

void TestCommands::exitCommandsClose()
{
    QFETCH(QString, command);
    // A changed interval is only in the file afterwards if the exit command saves as closing the
    // window does.
    field("edtSpread")->setValue(2500);
    if (auto *button = m_window->findChild<QToolButton *>(command))
        QTest::mouseClick(button, Qt::LeftButton);
    else
        m_window->findChild<QAction *>(command)->trigger();
    QVERIFY(!m_window->isVisible());
    QFile file(m_dir->filePath(QStringLiteral("Vendalo/vdl.ini")));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(file.readAll().contains("\nSpread=2500\n")); // closed the way the close box closes
}

int main(int argc, char *argv[])
{
    // Application must exist before the test object and any widget it makes. qExec then runs every
    // private slot.
    Application app(argc, argv);
    TestCommands test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_commands.moc"
