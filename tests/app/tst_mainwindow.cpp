/*
 * Drives the main window end to end through the shell fixture, which supplies a fresh folder per
 * test, a fixed clock, a screen width and a list that collects every message box text in place of
 * showing it. Each test starts the window with start(), works its fields, menus or error paths,
 * closes it, and then checks the value file the close wrote, the messages and, where needed, the
 * log. A Qt message handler is swapped in only for the stretch of a test that reads the log, and a
 * scope guard puts the previous one back. Tests that change the default locale, the clock or the
 * message handler restore them the same way, so the next test starts from the fixture's own
 * settings.
 */
#include "Application.h"
#include "ErrorMessages.h"
#include "Errors.h"
#include "HelpViewer.h"
#include "MonthBox.h"
#include "NumericField.h"
#include "Platform.h"
#include "ResultsGrid.h"
#include "TfrmMain.h"
#include "ValueFile.h"
#include "VistaAltFix.h"
#include "Worksheet.h"

#include <QAction>
#include <QDialog>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QLabel>
#include <QMenuBar>
#include <QStyle>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include "FileBytes.h"
#include "FileSizeLimit.h"
#include "ShellFixture.h"
#include "StartMainWindow.h"

#include "CLibraryLocale.h"
#include <QTimer>

#include <stdexcept>

namespace {

// What the program writes to its log while a test runs: "category: text".
QStringList &logged()
{
    // A function-local static lives for the whole run, across tests, so every test that reads it
    // clears it first.
    static QStringList lines;
    return lines;
}

void recordLog(QtMsgType, const QMessageLogContext &context, const QString &text)
{
    // A message logged without a category is recorded under "default", so each line keeps the
    // "category: text" shape the tests compare.
    logged() << QString::fromLatin1(context.category ? context.category : "default") +
                    QStringLiteral(": ") + text;
}


// Throws from its event handler, like a handler that fails.
class FailingObject : public QObject
{
public:
    // Only QEvent::User throws; every other event goes on to QObject::event, so the object can be
    // created and destroyed like any other.
    bool event(QEvent *e) override
    {
        if (e->type() == QEvent::User)
            throw std::runtime_error("failed on purpose");
        return QObject::event(e);
    }
};

} // namespace

class TestMainWindow : public QObject, public ShellFixture
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void firstStartShowsSamplesAndWritesFile();
    void firstStartSpeaksTheUsersMoney_data();
    void firstStartSpeaksTheUsersMoney();
    void storedTextsAreShownAsTheyStand();
    void secondStartKeepsLastUpdate();
    void storedClosingMonthIsReplacedByStartupMonth();
    void typedValuesAreThereAtNextStart();
    void windowShape();
    void narrowScreenWarning_data();
    void narrowScreenWarning();
    void floatingPointFaultShowsMessageAAndGoesOn();
    void otherErrorsShowMessageB();
    void saveIntoUnwritablePlaceShowsMessageB();
    void errorsShowTheirTextAndLogTheirReason();
    void saveFailingPartWayKeepsOldFile();
    void unreadableFileIsKeptAndTheFiguresSaved();
    void centerForm();
    void everyStoredValueMakesTheRoundTrip_data();
    void everyStoredValueMakesTheRoundTrip();
    void helpClosesBeforeTheSave();
    void sessionManagerAskingToSaveKeepsTheFigures();
    void startupErrorSkipsTheRemainingSteps();
    void messageAtCloseIsShownBeforeTheProgramEnds();
    void errorsAfterTheWindowIsGoneAreDropped();

private:
    std::unique_ptr<TfrmMain> start();
    void writeValueFile(const QByteArray &content);
    QByteArray readValueFile() const;
    NumericField *field(TfrmMain &w, const char *name)
    {
        return w.worksheet()->field(QLatin1StringView(name));
    }
};

void TestMainWindow::initTestCase()
{
    VDL_CHECK_C_LIBRARY_LOCALE();
    installShell();
}

void TestMainWindow::init()
{
    newShellFolder();
}

void TestMainWindow::cleanup()
{
    // Each test must have closed and destroyed its window by now: the global main-window pointer
    // is null again and no top-level widget is still visible.
    QVERIFY(!frmMain);
    QVERIFY(QApplication::topLevelWidgets().isEmpty() ||
            std::none_of(QApplication::topLevelWidgets().cbegin(),
                         QApplication::topLevelWidgets().cend(),
                         [](QWidget *w) { return w->isVisible(); }));
}

std::unique_ptr<TfrmMain> TestMainWindow::start()
{
    // Every test starts its window this one way, through the fixture.
    return startMainWindow();
}

void TestMainWindow::writeValueFile(const QByteArray &content)
{
    // The Vendalo folder inside the test folder has to exist before the value file can be opened
    // for writing in it.
    QVERIFY(QDir().mkpath(m_dir->filePath(QStringLiteral("Vendalo"))));
    QFile f(valueFile());
    QVERIFY(f.open(QIODevice::WriteOnly));
    // Comparing the written count with the size catches a short write, which would leave the
    // program reading a truncated file.
    QCOMPARE(f.write(content), content.size());
}

QByteArray TestMainWindow::readValueFile() const
{
    return readFile(valueFile());
}

void TestMainWindow::firstStartShowsSamplesAndWritesFile()
{
    // No value file exists yet, so this is a first start with the sample figures.
    auto w = start();
    QVERIFY(w);
    QCOMPARE(frmMain, w.get());
    QCOMPARE(w->valueFilePath(), valueFile());
    QCOMPARE(field(*w, "edtVDPOriginalLoanAmount")->text(), QStringLiteral("235,000.00"));
    QCOMPARE(field(*w, "edtVDPOriginalTerm")->text(), QStringLiteral("360"));
    QCOMPARE(field(*w, "edtVDPOriginalPI")->text(), QStringLiteral("1,408.94"));
    QCOMPARE(field(*w, "edtSpread")->text(), QStringLiteral("4,000.00"));
    QCOMPARE(w->worksheet()->carryingCostsLabel()->text(), QStringLiteral("$2,128.94"));
    QCOMPARE(w->worksheet()->closingCostsLabel()->text(), QStringLiteral("$18,810.00"));
    QCOMPARE(w->worksheet()->closingMonthBox()->currentText(), QStringLiteral("July"));
    // Row 1 of the results grid stays empty because nothing has been recalculated yet.
    for (int col = 0; col < ResultsGrid::columns; ++col)
        QCOMPARE(w->worksheet()->grid()->cellText(1, col), QString());
    QVERIFY(!w->MnuFilePrint->isEnabled()); // no recalculation ran
    // Only a first start asks the help viewer for the first-run topic.
    QCOMPARE(w->helpViewer()->requestedTopics(), QList<int>{TfrmMain::firstRunHelpTopic});
    QCOMPARE(w->startupMonthName(), QStringLiteral("June"));
    QVERIFY(w->hasRun());
    QVERIFY(m_messages.isEmpty());

    // LastUpdate in the file below still reads 9:30:05, the time of the start, although the clock
    // has moved on an hour.
    m_now = juneMorning.addSecs(3600); // closing an hour later changes nothing stored
    QVERIFY(w->close());
    QVERIFY(!w->isVisible());
    w.reset();
    QVERIFY(!frmMain);

    const QByteArray file = readValueFile();
    QVERIFY2(file.startsWith("[GeneralValues]\nDefaultValueSet=1\nRun=1\n"
                             "LastUpdate=6/15/2026 9:30:05 AM\n[InitialValues]\n"
                             "OriginalLoanAmount=235000\nOriginalTerm=360\n"),
             file.constData());
    const QList<QByteArray> lines = file.split('\n');
    // With [InitialValues] at index i and [Plan] at i + 26, that section holds 25 keys:
    // ClosingMonth is the 14th and Spread the 25th, the last.
    const int initial = int(lines.indexOf("[InitialValues]"));
    const int plan = int(lines.indexOf("[Plan]"));
    QCOMPARE(plan - (initial + 1), 25);
    // The file ends with a newline, so splitting on '\n' leaves an empty last element, the "" at
    // the end of the list.
    QCOMPARE(lines.mid(plan), (QList<QByteArray>{"[Plan]", "TargetProceeds=20000", "TargetMonths=3",
                                                 "[SaleDetails]", "Address=\"\"",
                                                 "PreparedFor=\"\"", "PreparedOn=", ""}));
    QCOMPARE(lines.at(initial + 14), QByteArray("ClosingMonth=June"));
    QCOMPARE(lines.at(initial + 25), QByteArray("Spread=4000"));
}

void TestMainWindow::firstStartSpeaksTheUsersMoney_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("loanCaption");
    QTest::addColumn<QString>("carrying");
    QTest::addColumn<QString>("closing");

    QTest::newRow("en_US") << "en_US" << "Your Loan Amount $" << "$2,128.94" << "$18,810.00";
    QTest::newRow("de_DE") << "de_DE" << "Your Loan Amount €" << "2.128,94\u00a0€"
                           << "18.810,00\u00a0€";
    // The Hebrew amounts come from QLocale itself rather than from typed literals, so the expected
    // text matches however Qt places the sign and spacing in that locale; de_DE writes its
    // no-break space out instead.
    const QLocale he(QStringLiteral("he_IL"));
    QTest::newRow("he_IL") << "he_IL" << "Your Loan Amount ₪" << he.toCurrencyString(2128.94)
                           << he.toCurrencyString(18810.0);
}

void TestMainWindow::firstStartSpeaksTheUsersMoney()
{
    // Captions with "$" show the user's currency, and the result labels
    // their amounts in the user's money form, before any recalculation.
    QFETCH(QString, locale);
    // The guard resets the default locale to en_US even when a check fails and returns early, so
    // later tests are unaffected.
    QLocale::setDefault(QLocale(locale));
    const auto restore = qScopeGuard([] { QLocale::setDefault(QLocale(QStringLiteral("en_US"))); });
    auto w = start();
    QVERIFY(w);
    QLabel *caption = nullptr;
    // The caption is found by its prefix alone, because the currency sign after it changes with
    // the locale.
    for (QLabel *label : w->worksheet()->mainPanel()->findChildren<QLabel *>()) {
        if (label->text().startsWith(QLatin1StringView("Your Loan Amount")))
            caption = label;
    }
    QVERIFY(caption);
    QTEST(caption->text(), "loanCaption");
    // A caption narrower than its text would be cut off once the symbol grows, as it can with "€"
    // or "₪".
    QVERIFY(caption->width() >= caption->fontMetrics().horizontalAdvance(caption->text()));
    // Screen readers announce the loan field by the same caption text, currency sign included.
    QCOMPARE(w->worksheet()->field(u"edtVDPOriginalLoanAmount")->accessibleName(), caption->text());
    QTEST(w->worksheet()->carryingCostsLabel()->text(), "carrying");
    QTEST(w->worksheet()->closingCostsLabel()->text(), "closing");
    QVERIFY(!w->MnuFilePrint->isEnabled()); // no recalculation ran
    QVERIFY(w->close());
}

void TestMainWindow::storedTextsAreShownAsTheyStand()
{
    // A stored label text is never read as rich text: a picture in it would
    // be loaded (from a pipe, the program would wait for good).
    writeValueFile("[GeneralValues]\nRun=1\n[InitialValues]\n"
                   "MonthlyCarryingCosts=<img src=\"/dev/zero\">\n"
                   "ClosingCosts=<h1>HACKED</h1>\n");
    auto w = start();
    QVERIFY(w);
    // Both labels hold text taken from the file, so each is set to plain text rather than left to
    // guess rich text.
    for (QLabel *label : {w->worksheet()->carryingCostsLabel(), w->worksheet()->closingCostsLabel()})
        QCOMPARE(label->textFormat(), Qt::PlainText);
    QCOMPARE(w->worksheet()->carryingCostsLabel()->text(), QStringLiteral("<img src=\"/dev/zero\">"));
    QCOMPARE(w->worksheet()->closingCostsLabel()->text(), QStringLiteral("<h1>HACKED</h1>"));
    QVERIFY(w->close());
    // The stored text goes back to the file on close as it came in, without escaping.
    QVERIFY(readValueFile().contains("\nClosingCosts=<h1>HACKED</h1>\n"));
}

void TestMainWindow::secondStartKeepsLastUpdate()
{
    writeValueFile("[GeneralValues]\nRun=1\nLastUpdate=1/2/2025 3:04:05 AM\n");
    auto w = start();
    QVERIFY(w);
    QVERIFY(w->helpViewer()->requestedTopics().isEmpty());
    // The stored "1/2/2025" is read month first: January 2, at 3:04:05.
    QCOMPARE(w->lastUpdate(), QDateTime(QDate(2025, 1, 2), QTime(3, 4, 5)));
    QVERIFY(w->close());
    w.reset();
    // A second start leaves LastUpdate and Run as they were.
    QVERIFY(readValueFile().contains("\nLastUpdate=1/2/2025 3:04:05 AM\n"));
    QVERIFY(readValueFile().contains("\nRun=1\n"));

    // Run=0 counts as a first start again.
    writeValueFile("[GeneralValues]\nRun=0\n");
    w = start();
    QVERIFY(w);
    QCOMPARE(w->helpViewer()->requestedTopics(), QList<int>{TfrmMain::firstRunHelpTopic});
    QVERIFY(w->close());
}

void TestMainWindow::storedClosingMonthIsReplacedByStartupMonth()
{
    // Only ClosingMonth is in the file, so every other value takes its default.
    writeValueFile("[InitialValues]\nClosingMonth=March\n");
    auto w = start();
    QVERIFY(w);
    QCOMPARE(w->startupMonthName(), QStringLiteral("June"));
    // The stored March is not applied to the box, which shows July just as on a first start.
    QCOMPARE(w->worksheet()->closingMonthBox()->currentText(), QStringLiteral("July"));
    QVERIFY(w->close());
    // At close the startup month, June, is written in place of the stored March.
    QVERIFY(readValueFile().contains("\nClosingMonth=June\n"));
}

void TestMainWindow::typedValuesAreThereAtNextStart()
{
    auto w = start();
    QVERIFY(w);
    NumericField *price = field(*w, "edtVDPDesiredSalesPrice");
    price->setFocus(Qt::MouseFocusReason);
    // Selecting all first makes the typed digits replace the sample price instead of being added
    // to it.
    price->selectAll();
    QTest::keyClicks(price, QStringLiteral("300000"));
    // Tab moves the focus off the field, and leaving a field is what triggers the recalculation.
    QTest::keyClick(price, Qt::Key_Tab);
    QVERIFY(w->MnuFilePrint->isEnabled()); // leaving the field recalculated
    QCOMPARE(w->worksheet()->grid()->cellText(1, 0), QStringLiteral("$300,000"));
    const QString costs = w->worksheet()->closingCostsLabel()->text();
    // Closing saves without asking the user, so no message is recorded.
    QVERIFY(w->close()); // no question asked
    w.reset();
    QVERIFY(m_messages.isEmpty());

    w = start();
    QVERIFY(w);
    QCOMPARE(field(*w, "edtVDPDesiredSalesPrice")->value(), 300000.0);
    // 18000 is 6 % of 300000, so the commission computed from the typed price was stored and
    // loaded too, not only the price.
    QCOMPARE(field(*w, "edtVDPSalesCommission")->value(), 18000.0);
    QCOMPARE(w->worksheet()->closingCostsLabel()->text(), costs);
    QVERIFY(w->close());
}

void TestMainWindow::windowShape()
{
    auto w = start();
    QVERIFY(w);
    QCOMPARE(w->windowTitle(), QStringLiteral("Vendalo, " VDL_VERSION));
    QCOMPARE(w->objectName(), QStringLiteral("frmMain"));
    // The 790 by 579 size belongs to the client area; the window adds the height of the menu bar
    // on top of that.
    QCOMPARE(w->centralWidget()->size(), QSize(790, 579)); // the client area, below the menu bar
    QCOMPARE(w->menuBar()->objectName(), QStringLiteral("MnuMain"));
    QCOMPARE(w->size(), QSize(790, 579 + w->menuBar()->height()));
    // Equal minimum and maximum sizes make the window impossible to resize, and it also has no
    // maximize button.
    QCOMPARE(w->minimumSize(), w->maximumSize());
    QVERIFY(w->windowFlags() & Qt::WindowMinimizeButtonHint);
    QVERIFY(!(w->windowFlags() & Qt::WindowMaximizeButtonHint));
    // Tooltips appear after 400 ms and, through the Application object, hide after 4000 ms.
    QCOMPARE(QApplication::style()->styleHint(QStyle::SH_ToolTip_WakeUpDelay), 400);
    QCOMPARE(Application::instance()->tipHideDelay(), 4000);
    // The application folder ends with a separator, so file names can be appended straight to it;
    // the help file is found in that folder.
    QCOMPARE(w->applicationFolder(), QCoreApplication::applicationDirPath() + QLatin1Char('/'));
    QCOMPARE(w->helpViewer()->helpFile(), QCoreApplication::applicationDirPath() + "/vdl.qch");
    QVERIFY(!w->windowIcon().isNull());
    // The Alt-key repaint fix belongs to the window and stays inert on this desktop.
    const auto fixes = w->findChildren<TVistaAltFix *>();
    QCOMPARE(fixes.size(), 1);
    QVERIFY(!fixes.first()->isActive());
    QVERIFY(w->close());
}

void TestMainWindow::narrowScreenWarning_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("messages");
    // 799 pixels gets the warning and 800 does not, so the boundary value counts as wide enough.
    QTest::newRow("799 pixels") << 799 << 1;
    QTest::newRow("800 pixels") << 800 << 0;
}

void TestMainWindow::narrowScreenWarning()
{
    QFETCH(int, width);
    m_screenWidth = width;
    auto w = start();
    QVERIFY(w);
    QTEST(int(m_messages.size()), "messages");
    // The text uses "\r\n" line breaks, and the two spaces after "800x600." are part of it.
    if (!m_messages.isEmpty()) {
        QCOMPARE(m_messages.first(),
                 QStringLiteral("This software requires a screen resolution\r\nof at least "
                                "800x600.  You must change your\r\nscreen resolution to view\r\n"
                                "all of Vendalo."));
    }
    // The warning does not stop startup: the run is still recorded.
    QVERIFY(w->hasRun());
    QVERIFY(w->close());
}

void TestMainWindow::floatingPointFaultShowsMessageAAndGoesOn()
{
    auto w = start();
    QVERIFY(w);
    NumericField *term = field(*w, "edtVDPOriginalTerm");
    NumericField *rate = field(*w, "edtVDPOriginalInterestRate");
    term->setFocus(Qt::MouseFocusReason);
    term->selectAll();
    // A negative term is typed in; with the sample rate the payment can still be computed, so no
    // message follows.
    QTest::keyClicks(term, QStringLiteral("-32768"));
    QTest::keyClick(term, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), rate);
    QCOMPARE(m_messages.size(), 0); // 6 % still calculates
    QTest::keyClicks(rate, QStringLiteral("30"));
    // Typing "30" after the selected sample rate changes the figures so that the payment
    // calculation overflows.
    QTest::keyClick(rate, Qt::Key_Tab); // e^(32768 ln 1.025) overflows
    // The message is not shown while the focus is still moving; it arrives afterwards, from the
    // event loop, which is why QTRY_COMPARE waits for it.
    QCOMPARE(m_messages.size(), 0); // shown once the focus change is over
    QTRY_COMPARE(m_messages, QStringList{calculationErrorMessage()});
    // This message uses "\n\r", in that order, unlike the other messages.
    QCOMPARE(m_messages.first(),
             QStringLiteral("An answer cannot be calculated using\n\rthe values you have "
                            "entered.\n\r\n\rPlease try again with different values."));
    // The focus went on to the next field; leaving that one meets the same
    // figures and the same message, and a sound term calculates again.
    QCOMPARE(QApplication::focusWidget(), field(*w, "edtVDPDesiredSalesPrice"));
    term->setFocus(Qt::MouseFocusReason);
    // Moving the focus back to the term leaves the sales price field, which recalculates the same
    // bad figures and shows the message a second time.
    QTRY_COMPARE(m_messages.size(), 2);
    term->selectAll();
    QTest::keyClicks(term, QStringLiteral("360"));
    QTest::keyClick(term, Qt::Key_Tab);
    QCoreApplication::processEvents();
    // With a term of 360 the calculation succeeds again, so no third message is added and the
    // payment is updated.
    QCOMPARE(m_messages.size(), 2);
    QCOMPARE(m_messages.last(), calculationErrorMessage());
    QCOMPARE(field(*w, "edtVDPOriginalPI")->text(), QStringLiteral("5,875.81"));
    QVERIFY(w->close());
}

void TestMainWindow::otherErrorsShowMessageB()
{
    auto w = start();
    QVERIFY(w);
    FailingObject failing;
    QEvent event(QEvent::User);
    // The Application object catches the exception thrown in the handler and makes sendEvent
    // return false instead of letting it escape.
    QCOMPARE(QCoreApplication::sendEvent(&failing, &event), false);
    QTRY_COMPARE(m_messages, QStringList{generalErrorMessage()});
    QCOMPARE(m_messages.first(), QStringLiteral("An error has occurred.\r\n\r\nPlease contact "
                                                "Brantel Software    \r\n\r\nat:  "
                                                "support@vendalo.example"));
    // After an unexpected error the window stays open and the program goes on.
    QVERIFY(w->isVisible());
    QVERIFY(w->close());
}

void TestMainWindow::saveIntoUnwritablePlaceShowsMessageB()
{
    // The place for the Vendalo folder is taken by a plain file.
    QFile blocker(m_dir->filePath(QStringLiteral("Vendalo")));
    // A plain file with the folder's name makes it impossible to create the Vendalo folder, so
    // saving at close has to fail.
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    auto w = start();
    QVERIFY(w);
    // The handler is installed only after start, so the log holds only what the close writes.
    logged().clear();
    const QtMessageHandler previous = qInstallMessageHandler(recordLog);
    const auto restore = qScopeGuard([previous] { qInstallMessageHandler(previous); });
    // A failed save does not keep the window open: close still returns true.
    QVERIFY(w->close()); // the window still closes
    QVERIFY(!w->isVisible());
    QTRY_COMPARE(m_messages, QStringList{generalErrorMessage()});
    // The file in the folder's place is left untouched, still empty.
    QCOMPARE(QFileInfo(blocker.fileName()).size(), 0);
    // The user sees the short message; the log has which file and why.
    QCOMPARE(logged().size(), 1);
    // The log line names the category, "vendalo.store", and the value file's path in the
    // platform's own separators.
    QVERIFY2(logged().first().startsWith(QStringLiteral("vendalo.store: Unable to write to ") +
                                         QDir::toNativeSeparators(valueFile())),
             qPrintable(logged().first()));
}

void TestMainWindow::errorsShowTheirTextAndLogTheirReason()
{
    auto w = start();
    QVERIFY(w);
    logged().clear();
    const QtMessageHandler previous = qInstallMessageHandler(recordLog);
    const auto restore = qScopeGuard([previous] { qInstallMessageHandler(previous); });

    // Something the user chose: its own text, in an information box.
    errors::report(w.get(), std::make_exception_ptr(UserError(
                                lcReports(), QStringLiteral("That file is not a report."),
                                QStringLiteral("pages[0].width is not a number"))));
    QTRY_COMPARE(m_messages, QStringList{QStringLiteral("That file is not a report.")});
    QCOMPARE(logged(), QStringList{QStringLiteral("vendalo.reports: pages[0].width is not a number")});

    // A fault of the program or its surroundings: message B, the reason logged.
    m_messages.clear();
    logged().clear();
    // A plain Error shows only the general message; its reason goes to the log.
    errors::report(w.get(), std::make_exception_ptr(Error(lcStore(), QStringLiteral("disk full"))));
    QTRY_COMPARE(m_messages, QStringList{generalErrorMessage()});
    QCOMPARE(logged(), QStringList{QStringLiteral("vendalo.store: disk full")});
    QVERIFY(w->close());
}

void TestMainWindow::unreadableFileIsKeptAndTheFiguresSaved()
{
    // A file the program cannot read (here UTF-16) must not cost this run's
    // figures, nor every later run's.
    const QByteArray unreadable("\xFF\xFE[\0G\0]\0\n\0", 10);
    writeValueFile(unreadable);
    auto w = start();
    QVERIFY(w);
    field(*w, "edtSpread")->setValue(3100);
    QVERIFY(w->close());
    // Closing still saves this run's figures; the one message tells the user where the unreadable
    // file was kept.
    QTRY_COMPARE(m_messages.size(), 1);
    const QStringList kept = QDir(m_dir->filePath(QStringLiteral("Vendalo")))
                                 .entryList({QStringLiteral("vdl.ini.unreadable-*")});
    // Exactly one copy is made, named vdl.ini.unreadable- followed by a suffix.
    QCOMPARE(kept.size(), 1);
    const QString keptPath = m_dir->filePath(QStringLiteral("Vendalo/") + kept.first());
    QVERIFY2(m_messages.first().contains(QDir::toNativeSeparators(valueFile())), qPrintable(m_messages.first()));
    QVERIFY2(m_messages.first().contains(QDir::toNativeSeparators(keptPath)), qPrintable(m_messages.first()));
    QFile keptFile(keptPath);
    QVERIFY(keptFile.open(QIODevice::ReadOnly));
    // The kept copy holds the original bytes unchanged.
    QCOMPARE(keptFile.readAll(), unreadable);
    // A fresh value file is written in place of the unreadable one, with this run's Spread.
    QVERIFY(readValueFile().contains("\nSpread=3100\n"));

    // The next run reads its figures and says nothing.
    m_messages.clear();
    w = start();
    QVERIFY(w);
    QCOMPARE(field(*w, "edtSpread")->value(), 3100.0);
    QVERIFY(w->close());
    QVERIFY(m_messages.isEmpty());
}

void TestMainWindow::saveFailingPartWayKeepsOldFile()
{
    const QByteArray old = "[GeneralValues]\nRun=1\n; kept\n[InitialValues]\nSpread=2500\n";
    // The "; kept" line is a comment in the file; comparing byte for byte below proves the old
    // file was never rewritten in part.
    writeValueFile(old);
    auto w = start();
    QVERIFY(w);
    QCOMPARE(field(*w, "edtSpread")->value(), 2500.0);

    // Any file write past 100 bytes fails, as on a full disk.
    bool closed = false;
    {
        // The limit applies only inside this block, so only the save at close is affected;
        // result() of 0 shows the limit was set.
        const FileSizeLimit limit(100);
        QCOMPARE(limit.result(), 0);
        closed = w->close();
    }

    QVERIFY(closed);
    QTRY_COMPARE(m_messages, QStringList{generalErrorMessage()});
    QCOMPARE(readValueFile(), old);
    const QStringList left = QDir(m_dir->filePath(QStringLiteral("Vendalo"))).entryList(QDir::Files);
    // The save writes to another file first, and when that write fails, only the old vdl.ini is
    // left in the folder.
    QCOMPARE(left, QStringList{QStringLiteral("vdl.ini")}); // no temporary file left behind
}

void TestMainWindow::centerForm()
{
    auto w = start();
    QVERIFY(w);
    w->move(0, 0);
    QDialog big;
    // The dialog is 200 pixels wider and 100 taller than the window, so centering it would put it
    // at (-100, -50); the result is pinned to (0, 0) instead.
    big.resize(w->frameGeometry().width() + 200, w->frameGeometry().height() + 100);
    w->CenterForm(&big);
    QCOMPARE(big.pos(), QPoint(0, 0));

    // An odd difference in size: the half is truncated. The outer sizes
    // count the frame the platform puts around the shown main window (2
    // pixels a side offscreen, the program's own title bar and border on
    // Wayland); the dialog, not shown yet, has none.
    w->move(100, 50);
    QDialog small;
    small.resize(301, 200);
    const QSize diff = w->frameGeometry().size() - small.frameGeometry().size();
    // The client widths differ by 789 - 301... that is, 790 - 301 = 489, an odd number.
    QCOMPARE(w->width() - small.width(), 489);
    QCOMPARE(diff.width() % 2, 1);
    w->CenterForm(&small);
    // Halving the odd difference with integer division drops the remainder: 489 / 2 gives 244, not
    // 244.5.
    QCOMPARE(small.pos(), QPoint(100 + diff.width() / 2, 50 + diff.height() / 2));
    QVERIFY(w->close());
}

void TestMainWindow::everyStoredValueMakesTheRoundTrip_data()
{
    QTest::addColumn<QString>("locale");
    QTest::newRow("en_US") << "en_US";
    QTest::newRow("de_DE") << "de_DE";
    // The Hebrew locale writes a negative sign with a direction mark, which the value file must
    // not contain.
    QTest::newRow("he_IL") << "he_IL"; // a negative sign with a direction mark
}

// Every key of the value file reaches its control and comes back from it:
// distinct values, none of them a default, so that a key bound to the wrong
// control or to none shows up.
void TestMainWindow::everyStoredValueMakesTheRoundTrip()
{
    QFETCH(QString, locale);
    const QLocale l(locale);
    QLocale::setDefault(l);
    const auto restore = qScopeGuard([] { QLocale::setDefault(QLocale(QStringLiteral("en_US"))); });

    const QDateTime lastUpdate(QDate(2024, 2, 29), QTime(23, 59, 58));
    StoredValues written;
    // i counts only figures that have a key, so every value written is different from every other.
    int i = 0;
    for (const Figure &figure : figures::all()) {
        if (!figure.key)
            continue;
        const QString target = QLatin1StringView(figure.name);
        ++i;
        switch (figure.form) {
        case ValueForm::Number:
            // For i = 1 the number is -1037.75: negative, fractional and unlike any default value.
            written.insert(target, -(1000.25 + 37.5 * i));
            break;
        case ValueForm::WholeNumber:
            // The value set gets 7, which is checked through valueSet(), and every other whole
            // number gets -(100 + i).
            written.insert(target, target == QLatin1StringView(stateValueSet) ? 7 : -(100 + i));
            break;
        case ValueForm::Text:
            written.insert(target, QStringLiteral("text %1").arg(i));
            break;
        case ValueForm::Flag:
            written.insert(target, true);
            break;
        case ValueForm::DateTime:
            written.insert(target, lastUpdate);
            break;
        case ValueForm::QuotedText:
            written.insert(target, QStringLiteral(" \"%1\" = [x]; \\ ").arg(i));
            break;
        case ValueForm::Date:
            // i % 28 + 1 keeps the day between 1 and 28, a valid day in February 2026.
            written.insert(target, QDate(2026, 2, i % 28 + 1));
            break;
        case ValueForm::None:
            // A keyed figure with no form fails the test and names its key.
            QFAIL(figure.key);
        }
    }
    QVERIFY(QDir().mkpath(m_dir->filePath(QStringLiteral("Vendalo"))));
    // The file is written in the same locale the program will read it in.
    ValueFile(valueFile(), l).save(written);

    auto w = start();
    QVERIFY(w);
    for (const Figure &figure : figures::all()) {
        if (!figure.key)
            continue;
        const QString target = QLatin1StringView(figure.name);
        // Each figure is compared with its numeric field if there is one, otherwise with a label
        // of the same name; the rest are checked only through the file below.
        if (NumericField *f = w->worksheet()->field(target)) {
            QVERIFY2(f->value() == written.value(target).toDouble(), figure.key);
        } else if (auto *label = w->worksheet()->findChild<QLabel *>(target)) {
            QCOMPARE(label->text(), written.value(target).toString());
        }
    }
    QCOMPARE(w->valueSet(), 7);
    QCOMPARE(w->lastUpdate(), lastUpdate);
    QVERIFY(w->helpViewer()->requestedTopics().isEmpty()); // not a first start
    QCOMPARE(w->startupMonthName(), l.monthName(6));
    QVERIFY(w->close());
    w.reset();
    QVERIFY(m_messages.isEmpty());

    const QByteArray file = readValueFile();
    // The two byte sequences must not be in the saved file, whatever the locale's negative sign
    // carries.
    QVERIFY2(!file.contains("\xE2\x80\x8E") && !file.contains("\xE2\x80\x8F"), file.constData());
    StoredValues expected = written;
    // The only change the start makes to the stored values is the startup month, written in the
    // locale's own June.
    expected.insert(QLatin1StringView(stateStartupMonth), l.monthName(6));
    QCOMPARE(ValueFile(valueFile(), l).load({}), expected);
}

void TestMainWindow::sessionManagerAskingToSaveKeepsTheFigures()
{
    auto w = start();
    QVERIFY(w);
    field(*w, "edtSpread")->setValue(2750);
    // A first start writes nothing until the program saves.
    QVERIFY(!QFile::exists(valueFile()));
    // commitData saves the figures without closing the window.
    w->commitData(); // the desktop session is ending, or may be
    QVERIFY(readValueFile().contains("\nSpread=2750\n"));
    QVERIFY(w->isVisible()); // the session may still be cancelled
    QVERIFY(m_messages.isEmpty());
    QVERIFY(w->close());
}

void TestMainWindow::helpClosesBeforeTheSave()
{
    auto w = start();
    QVERIFY(w);
    int closedWithFileAbsent = 0;
    connect(w->helpViewer(), &HelpViewer::closeAllRequested, this,
            [&] { closedWithFileAbsent += QFile::exists(valueFile()) ? 100 : 1; });
    QVERIFY(w->close());
    QCOMPARE(closedWithFileAbsent, 1);
    QVERIFY(QFile::exists(valueFile()));
}

void TestMainWindow::startupErrorSkipsTheRemainingSteps()
{
    // The clock fails: loading the value file (which reads it for a default)
    // is the first step to meet the failure.
    platform::setClock([]() -> QDateTime { throw std::runtime_error("no clock"); });
    // The guard puts back the fixture's clock even if a check fails early.
    const auto restore = qScopeGuard([this] { platform::setClock([this] { return m_now; }); });
    // The warning for a 640-pixel screen would appear if startup went on past the failure; the
    // single message below shows it did not.
    m_screenWidth = 640; // the narrow-screen message comes later and is skipped too

    auto w = start();
    QVERIFY(w);
    QVERIFY(w->isVisible());
    QTRY_COMPARE(m_messages, QStringList{generalErrorMessage()});
    // Nothing after the failed step ran: no startup month, no first-run help, no run recorded, yet
    // the window is shown.
    QVERIFY(w->startupMonthName().isEmpty());
    QVERIFY(w->helpViewer()->requestedTopics().isEmpty());
    QVERIFY(!w->hasRun());
    // The fixture's clock comes back before the close, so the save meets no failing clock.
    platform::setClock([this] { return m_now; });
    QVERIFY(w->close());
}

void TestMainWindow::messageAtCloseIsShownBeforeTheProgramEnds()
{
    QFile blocker(m_dir->filePath(QStringLiteral("Vendalo")));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // The message box runs an event loop of its own, as a real one does. The
    // quit that closing the last window asks for must wait for it.
    qint64 shownFor = -1;
    // The recording handler also runs its own event loop for 200 ms, as a real message box would.
    platform::setInformationHandler([&](QWidget *, const QString &text) {
        m_messages << text;
        QElapsedTimer shown;
        shown.start();
        QEventLoop box;
        QTimer::singleShot(200, &box, &QEventLoop::quit);
        box.exec();
        shownFor = shown.elapsed();
    });
    const auto restore = qScopeGuard([this] {
        platform::setInformationHandler([this](QWidget *, const QString &text) { m_messages << text; });
    });

    auto w = start();
    QVERIFY(w);
    // The close is queued, so it runs inside QApplication::exec below, where closing the last
    // window can end the program.
    QTimer::singleShot(0, w.get(), &QWidget::close);
    QTimer giveUp;
    giveUp.setSingleShot(true);
    // If the program never quits, after 10 seconds exec returns 1 and the test fails instead of
    // hanging.
    connect(&giveUp, &QTimer::timeout, this, [] { QCoreApplication::exit(1); });
    giveUp.start(10000);
    QCOMPARE(QApplication::exec(), 0);
    QCOMPARE(m_messages, QStringList{generalErrorMessage()});
    // A time of at least 200 ms shows the box ran to the end of its loop before exec returned.
    QVERIFY2(shownFor >= 200, qPrintable(QString::number(shownFor)));
}

void TestMainWindow::errorsAfterTheWindowIsGoneAreDropped()
{
    auto w = start();
    QVERIFY(w);
    FailingObject failing;
    QEvent event(QEvent::User);
    // The exception is caught and its message is queued for the window, not shown at once.
    QCoreApplication::sendEvent(&failing, &event); // queued for the window...
    QVERIFY(w->close());
    w.reset(); // ...which goes before showing it
    // A second failure comes after the window is gone, when there is no window left to report to.
    QCoreApplication::sendEvent(&failing, &event);
    QCoreApplication::processEvents();
    // Both the queued message and the later one are dropped once the window no longer exists.
    QVERIFY(m_messages.isEmpty());
}

int main(int argc, char *argv[])
{
    // The program's own Application object has to exist before the test runs, because the tests
    // read it and rely on its catching of exceptions.
    Application app(argc, argv);
    TestMainWindow test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_mainwindow.moc"
