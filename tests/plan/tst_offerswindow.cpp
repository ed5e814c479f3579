/*
 * Drives the offers window through its keyboard, buttons and dialogs: adding the worksheet's
 * current figures under a name, showing kept offers side by side with the best net proceeds at
 * once in bold, loading one back into the worksheet, removing, printing, and recovering from a
 * damaged or full offers file. Each test gets a fresh temporary directory from init, fills the
 * offers file through OffersFile before calling open, and reads what happened from members that
 * the window's hooks and the replaced error, yes/no and name-dialog handlers write to. cleanup
 * destroys the window and empties those handlers.
 */
#include "Errors.h"
#include "Hints.h"
#include "OffersFile.h"
#include "Platform.h"
#include "TfrmOfferName.h"
#include "TfrmOffers.h"

#include <QAccessible>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include "CLibraryLocale.h"
#include "ErrorText.h"
#include "OfferExamples.h"
#include "WindowSystem.h"

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// Shows `dialog` as the window with the keyboard. A dialog over another
// window counts as active while that window is (QWindow::isActive), so the
// test waits for the keyboard itself.
void showActive(QDialog &dialog)
{
    // Shows the dialog and asks for activation, then polls until it is the focus window; checks of
    // the focused widget inside it mean something only after that.
    dialog.show();
    dialog.windowHandle()->requestActivate();
    QTRY_COMPARE(QGuiApplication::focusWindow(), dialog.windowHandle());
}

} // namespace

// Test fixture; the members below the helpers record what the window did, since the window reaches
// the rest of the program only through its hooks and the handlers set in init.
class TestOffersWindow : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void opensWithTheKeyboardInTheTable();
    void addingAsksForANameAndKeepsTheWorksheet();
    void theNameDialogSaysWhatIsWrong_data();
    void theNameDialogSaysWhatIsWrong();
    void threeOffersSideBySide_data();
    void threeOffersSideBySide();
    void loadingPutsTheOfferIntoTheWorksheetAndCloses();
    void loadingAsksBeforeFiguresNoOfferKeepsAreReplaced();
    void removingAsksFirst();
    void printingHandsOverTheTable();
    void aDamagedFileOffersANewList();
    void theFiftyFirstOfferIsRefusedBeforeAskingItsName();
    void anOfferThatCannotBeWorkedOutIsNoBest();
    void offersThatCannotBeReadAreMentioned();
    void everyControlIsNamedAndHinted();
    void escapeAndCloseClose();
    void longNamesShowWhole();

private:
    // Builds and shows a window over m_path with hooks writing into the members below; returns
    // null if it never becomes active, so QVERIFY(open()) fails the test.
    TfrmOffers *open();
    // Looks a child up by object name; null when there is none or it is of another type.
    template <typename T> T *child(const char *name) const
    {
        return m_window->findChild<T *>(QLatin1StringView(name));
    }
    QTableWidget *table() const { return child<QTableWidget>("grdOffers"); }
    QString cell(int row, int column) const { return table()->item(row, column)->text(); }
    QString status() const { return child<QLabel>("lblOffersStatus")->text(); }
    // Fails the test before clicking if the button is missing or disabled, so a click that could
    // do nothing is never taken for one that worked.
    void click(const char *button);
    // The next name dialog is answered with `keys` then Enter.
    void answerName(const QString &keys);
    // Writes named offers straight to the file, in the given order, before open() reads it.
    void keepOffers(const QList<std::pair<QString, StoredValues>> &offers);

    // Replaced in each init; the old QTemporaryDir is destroyed and removes its directory, so no
    // test sees another's offers.
    std::unique_ptr<QTemporaryDir> m_dir;
    // The file lies in a Vendalo subdirectory that does not exist at first; a test that needs the
    // file beforehand creates the directory itself.
    QString m_path;
    std::unique_ptr<TfrmOffers> m_window;
    StoredValues m_current;             // the worksheet's figures, as the shell hands them
    QList<StoredValues> m_loaded;       // what was put into the worksheet
    // Each table handed to the print hook.
    QList<report::OfferTable> m_printed;
    // Help contexts passed to the help hook, as F1 asks for them.
    QList<int> m_help;
    QStringList m_messages;             // what the error road told the user
    // Each question put through the yes/no handler, in order; m_answer is the reply given to every
    // one of them.
    QStringList m_questions;
    bool m_answer = true;
    // Name dialogs run; stays 0 when the window refuses before asking.
    int m_nameDialogs = 0;
};

void TestOffersWindow::initTestCase()
{
    VDL_CHECK_C_LIBRARY_LOCALE();
}

void TestOffersWindow::init()
{
    // The expected texts are in dollars; a test that switches locale is undone here and in
    // cleanup.
    QLocale::setDefault(QLocale(u"en_US"_s));
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_path = m_dir->filePath(u"Vendalo/offers.ini"_s);
    // The worksheet starts with the worked example's figures for July, the same figures several
    // tests keep as Smith, so loading then finds them already kept.
    m_current = offerFigures(workedExampleInputs(), u"July"_s);
    m_loaded.clear();
    m_printed.clear();
    m_help.clear();
    m_messages.clear();
    m_questions.clear();
    m_answer = true;
    m_nameDialogs = 0;
    // Errors the window reports become the text a user would read, collected here instead of shown
    // in a box.
    errors::setHandler(
        [this](QObject *, std::exception_ptr error) { m_messages << userTextOf(error); });
    // Questions are recorded and answered with m_answer, which tests flip between tries.
    platform::setYesNoHandler([this](QWidget *, const QString &question) {
        m_questions << question;
        return m_answer;
    });
}

void TestOffersWindow::cleanup()
{
    // The window is destroyed first; then every handler capturing this is emptied so none carries
    // over to the next test.
    m_window.reset();
    errors::setHandler({});
    platform::setYesNoHandler({});
    TfrmOfferName::setRunHandler({});
    QLocale::setDefault(QLocale(u"en_US"_s));
}

TfrmOffers *TestOffersWindow::open()
{
    // Here the hooks answer with m_current and record help requests, loads and prints.
    TfrmOffers::Hooks hooks;
    hooks.help = [this](int context) { m_help << context; };
    hooks.currentFigures = [this] { return m_current; };
    hooks.loadFigures = [this](const StoredValues &figures) { m_loaded << figures; };
    hooks.print = [this](QWidget *, const report::OfferTable &table) { m_printed << table; };
    m_window = std::make_unique<TfrmOffers>(m_path, hooks);
    m_window->show();
    if (!waitForActiveWindow(m_window.get()))
        return nullptr;
    return m_window.get();
}

void TestOffersWindow::click(const char *button)
{
    auto *b = child<QPushButton>(button);
    QVERIFY2(b && b->isEnabled(), button);
    b->click();
}

void TestOffersWindow::answerName(const QString &keys)
{
    // Each name dialog the window runs is handed here: it is counted, shown, checked for focus in
    // the name field with the suggestion selected, then given the keys and Enter.
    TfrmOfferName::setRunHandler([this, keys](TfrmOfferName &dialog) {
        ++m_nameDialogs;
        showActive(dialog);
        auto *field = dialog.findChild<QLineEdit *>(u"edtOfferName"_s);
        QCOMPARE(QApplication::focusWidget(), field);
        QCOMPARE(field->selectedText(), field->text()); // typing replaces the suggestion
        QTest::keyClicks(field, keys);
        QTest::keyClick(field, Qt::Key_Return);
    });
}

void TestOffersWindow::keepOffers(const QList<std::pair<QString, StoredValues>> &offers)
{
    const OffersFile file(m_path);
    for (const auto &[name, figures] : offers)
        file.add(name, figures);
}

void TestOffersWindow::opensWithTheKeyboardInTheTable()
{
    QVERIFY(open());
    QCOMPARE(m_window->objectName(), u"frmOffers"_s);
    QCOMPARE(m_window->windowTitle(), u"Offers"_s);
    QVERIFY(m_window->isModal());
    QCOMPARE(QApplication::focusWidget(), table());
    // Eleven rows, one per caption, and no offer columns yet.
    QCOMPARE(table()->rowCount(), 11);
    QCOMPARE(table()->columnCount(), 0);
    QStringList captions;
    for (int row = 0; row < table()->rowCount(); ++row)
        captions << table()->verticalHeaderItem(row)->text();
    QCOMPARE(captions, offerRowCaptions());
    QCOMPARE(status(), u"No offers yet. Put an offer's figures on the worksheet, then choose Add "
                       "Current Figures and give it a name."_s);
    // With no offers only Add works; Load, Remove and Print stay disabled until an offer exists.
    QVERIFY(child<QPushButton>("btnAddOffer")->isEnabled());
    for (const char *button : {"btnLoadOffer", "btnRemoveOffer", "btnPrintOffers"})
        QVERIFY2(!child<QPushButton>(button)->isEnabled(), button);
    // Start a New List shows only when the file cannot be read.
    QVERIFY(!child<QPushButton>("btnNewOfferList")->isVisible());
    QVERIFY(!QFileInfo::exists(m_path)); // looking writes nothing
}

void TestOffersWindow::addingAsksForANameAndKeepsTheWorksheet()
{
    QVERIFY(open());
    answerName(u"Smith"_s);
    // Adding asks for a name once, stores m_current under it, writes the file at once and selects
    // the new column.
    click("btnAddOffer");
    QCOMPARE(m_nameDialogs, 1);
    QVERIFY(m_messages.isEmpty());

    QCOMPARE(m_window->offers().size(), 1);
    QCOMPARE(m_window->offers().first().name, u"Smith"_s);
    QCOMPARE(m_window->offers().first().figures, m_current);
    QCOMPARE(OffersFile(m_path).read().offers, m_window->offers()); // saved at once
    QCOMPARE(table()->horizontalHeaderItem(0)->text(), u"Smith"_s);
    QCOMPARE(cell(0, 0), u"$258,000.00"_s);
    QCOMPARE(cell(1, 0), u"July"_s);
    QCOMPARE(cell(7, 0), u"$13,770.00"_s);
    QCOMPARE(m_window->selectedOffer(), 0);
    for (const char *button : {"btnLoadOffer", "btnRemoveOffer", "btnPrintOffers"})
        QVERIFY2(child<QPushButton>(button)->isEnabled(), button);
    QCOMPARE(status(), u"1 offer, worked out at its own price."_s);

    // The next suggestion is a name not taken; Escape adds nothing.
    TfrmOfferName::setRunHandler([this](TfrmOfferName &dialog) {
        ++m_nameDialogs;
        QCOMPARE(dialog.name(), u"Offer 2"_s);
        showActive(dialog);
        QTest::keyClick(&dialog, Qt::Key_Escape);
    });
    click("btnAddOffer");
    QCOMPARE(m_nameDialogs, 2);
    QCOMPARE(m_window->offers().size(), 1);
}

void TestOffersWindow::theNameDialogSaysWhatIsWrong_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("message");
    QTest::newRow("empty") << QString() << u"Please type a name for the offer."_s;
    // The taken-name check ignores case: smith collides with the stored Smith, and the message
    // quotes the stored spelling.
    QTest::newRow("taken") << u"smith"_s
                           << u"There is already an offer named\nSmith\n\nPlease choose another name."_s;
    // 45 characters against a limit of 40; the message gives both numbers.
    QTest::newRow("too long")
        << QString(45, u'n')
        << u"The name of an offer can be at most 40 characters long;\nthis one has 45."_s;
}

// A name that cannot be taken is said so on the error road; the dialog stays
// with the name selected, and a good name then goes through.
void TestOffersWindow::theNameDialogSaysWhatIsWrong()
{
    QFETCH(QString, name);
    QFETCH(QString, message);
    keepOffers({{u"Smith"_s, m_current}});
    QVERIFY(open());
    TfrmOfferName::setRunHandler([&](TfrmOfferName &dialog) {
        showActive(dialog);
        auto *field = dialog.findChild<QLineEdit *>(u"edtOfferName"_s);
        // Selecting all first makes the typed name replace the suggestion; for the empty row
        // Delete clears it.
        field->selectAll();
        if (name.isEmpty())
            QTest::keyClick(field, Qt::Key_Delete);
        else
            QTest::keyClicks(field, name);
        QTest::keyClick(field, Qt::Key_Return);
        QCOMPARE(m_messages, QStringList{message});
        // After a bad name the dialog is still open and not accepted, with focus and the whole
        // name selected, so typing Jones replaces it.
        QVERIFY(dialog.isVisible());
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        QCOMPARE(QApplication::focusWidget(), field);
        QCOMPARE(field->selectedText(), field->text());
        QTest::keyClicks(field, u"Jones"_s);
        QTest::keyClick(field, Qt::Key_Return);
    });
    click("btnAddOffer");
    // Only the bad name raised a message, and Jones was added beside Smith.
    QCOMPARE(m_messages.size(), 1);
    QCOMPARE(m_window->offers().size(), 2);
    QCOMPARE(m_window->offers().last().name, u"Jones"_s);
}

void TestOffersWindow::threeOffersSideBySide_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QStringList>("prices");
    QTest::addColumn<QStringList>("atOnce");
    QTest::addColumn<QStringList>("after12");
    QTest::addColumn<QString>("carrying");
    // The second offer, 60,400 at once (see tst_offercomparison), is best;
    // the third, 9 months of taxes due at 250,000: 250,000 - 15,000 - 900 -
    // 50 - 228,000 = 6,050, and 12 months of 2,128.9437 later -19,497.32.
    QTest::newRow("en_US") << "en_US"
                           << QStringList{"$258,000.00", "$230,000.00", "$250,000.00"}
                           << QStringList{"$13,770.00", "$60,400.00", "$6,050.00"}
                           << QStringList{"($11,777.32)", "$43,479.66", "($19,497.32)"}
                           << "$2,128.94";
    // de_DE: dot thousands, comma cents, a non-breaking space and the euro sign after the amount,
    // and a minus sign for a loss.
    QTest::newRow("de_DE") << "de_DE"
                           << QStringList{u"258.000,00\u00a0€"_s, u"230.000,00\u00a0€"_s,
                                          u"250.000,00\u00a0€"_s}
                           << QStringList{u"13.770,00\u00a0€"_s, u"60.400,00\u00a0€"_s,
                                          u"6.050,00\u00a0€"_s}
                           << QStringList{u"-11.777,32\u00a0€"_s, u"43.479,66\u00a0€"_s,
                                          u"-19.497,32\u00a0€"_s}
                           << u"2.128,94\u00a0€"_s;
}

void TestOffersWindow::threeOffersSideBySide()
{
    QFETCH(QString, locale);
    QFETCH(QStringList, prices);
    QFETCH(QStringList, atOnce);
    QFETCH(QStringList, after12);
    QFETCH(QString, carrying);
    // The window formats with the default locale; init and cleanup set en_US back.
    QLocale::setDefault(QLocale(locale));
    keepOffers({{u"Smith"_s, offerFigures(workedExampleInputs(), u"July"_s)},
                {u"Jones"_s, offerFigures(secondMortgageInputs(), u"March"_s)},
                {u"Lee"_s, offerFigures(lowerOfferInputs(), u"September"_s)}});
    QVERIFY(open());
    QCOMPARE(table()->columnCount(), 3);
    QStringList names;
    for (int i = 0; i < 3; ++i)
        names << table()->horizontalHeaderItem(i)->text();
    QCOMPARE(names, (QStringList{"Smith", "Jones", "Lee"}));
    for (int i = 0; i < 3; ++i) {
        // OfferRow values are the table's row indices, in the order of offerRowCaptions.
        QCOMPARE(cell(int(OfferRow::SalesPrice), i), prices.at(i));
        QCOMPARE(cell(int(OfferRow::AtOnce), i), atOnce.at(i));
        QCOMPARE(cell(int(OfferRow::After12Months), i), after12.at(i));
    }
    QCOMPARE(cell(int(OfferRow::ClosingMonth), 2), u"September"_s);
    QCOMPARE(cell(int(OfferRow::CarryingCosts), 0), carrying);

    // The best net proceeds at once, and only that cell: bold, and said so
    // to a screen reader.
    const int atOnceRow = int(OfferRow::AtOnce);
    // Every cell is checked, so a bold or described cell anywhere else fails; column 1 is Jones,
    // 60,400 against 13,770 and 6,050.
    for (int row = 0; row < offerRowCount; ++row) {
        for (int i = 0; i < 3; ++i) {
            const bool best = row == atOnceRow && i == 1;
            QTableWidgetItem *item = table()->item(row, i);
            QCOMPARE(item->font().bold(), best);
            QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(table());
            QAccessibleTableInterface *cells = iface->tableInterface();
            QVERIFY(cells);
            QAccessibleInterface *cellIface = cells->cellAt(row, i);
            QCOMPARE(cellIface->text(QAccessible::Description),
                     best ? u"Best net proceeds at once"_s : QString());
            // The accessible name is the cell's own text; only the description carries the best
            // mark.
            QCOMPARE(cellIface->text(QAccessible::Name), item->text());
        }
    }
    QCOMPARE(status(), u"3 offers, each worked out at its own price. The best net proceeds at "
                       "once are in bold."_s);

    // The arrow keys choose an offer.
    QCOMPARE(m_window->selectedOffer(), 0);
    QTest::keyClick(table(), Qt::Key_Right);
    QCOMPARE(m_window->selectedOffer(), 1);
    QTest::keyClick(table(), Qt::Key_Right);
    // Right at the last column leaves the selection there: two presses from 1 stop at 2.
    QTest::keyClick(table(), Qt::Key_Right);
    QCOMPARE(m_window->selectedOffer(), 2);
}

void TestOffersWindow::loadingPutsTheOfferIntoTheWorksheetAndCloses()
{
    const StoredValues jones = offerFigures(secondMortgageInputs(), u"March"_s);
    keepOffers({{u"Smith"_s, m_current}, {u"Jones"_s, jones}});
    QVERIFY(open());
    m_window->selectOffer(1);
    click("btnLoadOffer");
    QCOMPARE(m_loaded, QList<StoredValues>{jones});
    QVERIFY(m_questions.isEmpty()); // the worksheet's figures are Smith's: nothing is lost
    // Loading accepts the dialog, which also hides it.
    QCOMPARE(m_window->result(), int(QDialog::Accepted));
    QVERIFY(!m_window->isVisible());
}

void TestOffersWindow::loadingAsksBeforeFiguresNoOfferKeepsAreReplaced()
{
    const StoredValues jones = offerFigures(secondMortgageInputs(), u"March"_s);
    keepOffers({{u"Jones"_s, jones}});
    // A price typed on the worksheet after the example makes its figures match no kept offer, and
    // that is what brings the question.
    m_current.insert(u"edtVDPDesiredSalesPrice"_s, 261000.0); // typed since
    QVERIFY(open());
    m_answer = false;
    // No offer was chosen, so the first column, Jones, is the one loaded.
    click("btnLoadOffer");
    QCOMPARE(m_questions, QStringList{u"Loading the offer\nJones\nreplaces the figures on the "
                                      "worksheet, which no offer keeps.\n\nLoad it anyway?"_s});
    // A no leaves the worksheet alone and the window open; the same click with yes loads and
    // closes.
    QVERIFY(m_loaded.isEmpty());
    QVERIFY(m_window->isVisible());
    m_answer = true;
    click("btnLoadOffer");
    QCOMPARE(m_loaded, QList<StoredValues>{jones});
    QVERIFY(!m_window->isVisible());
}

void TestOffersWindow::removingAsksFirst()
{
    keepOffers({{u"Smith"_s, m_current},
                {u"Jones"_s, offerFigures(secondMortgageInputs(), u"March"_s)},
                {u"Lee"_s, offerFigures(lowerOfferInputs(), u"September"_s)}});
    QVERIFY(open());
    // Jones is the middle offer, so removing it shows where the selection goes.
    m_window->selectOffer(1);
    m_answer = false;
    click("btnRemoveOffer");
    QCOMPARE(m_questions, QStringList{u"Remove the offer\nJones\n\nIt cannot be brought back."_s});
    // A no writes nothing: the file still holds three offers.
    QCOMPARE(OffersFile(m_path).read().offers.size(), 3);
    QCOMPARE(table()->columnCount(), 3);

    m_answer = true;
    click("btnRemoveOffer");
    QCOMPARE(table()->columnCount(), 2);
    QCOMPARE(table()->horizontalHeaderItem(1)->text(), u"Lee"_s);
    QCOMPARE(m_window->selectedOffer(), 1); // the next one takes its place
    QStringList kept;
    for (const Offer &offer : OffersFile(m_path).read().offers)
        kept << offer.name;
    QCOMPARE(kept, (QStringList{"Smith", "Lee"}));

    // Delete in the table does the same, after asking.
    table()->setFocus();
    // Lee is now selected, so Delete removes it after the third question, leaving Smith selected
    // at column 0.
    QTest::keyClick(table(), Qt::Key_Delete);
    QCOMPARE(m_questions.size(), 3);
    QCOMPARE(OffersFile(m_path).read().offers.size(), 1);
    QCOMPARE(m_window->selectedOffer(), 0);
    QCOMPARE(table()->horizontalHeaderItem(0)->text(), u"Smith"_s);
    QVERIFY(m_messages.isEmpty());
}

void TestOffersWindow::printingHandsOverTheTable()
{
    keepOffers({{u"Smith"_s, m_current},
                {u"Jones"_s, offerFigures(secondMortgageInputs(), u"March"_s)}});
    QVERIFY(open());
    // Print hands the hook a report table, not a printer: the captions, the at-once row as the
    // marked row, and each column's cells as the table shows them.
    click("btnPrintOffers");
    QCOMPARE(m_printed.size(), 1);
    const report::OfferTable &printed = m_printed.first();
    QCOMPARE(printed.rowCaptions, offerRowCaptions());
    QCOMPARE(printed.markedRow, int(OfferRow::AtOnce));
    QCOMPARE(printed.columns.size(), 2);
    QCOMPARE(printed.columns.at(0).name, u"Smith"_s);
    QVERIFY(!printed.columns.at(0).best);
    // Jones, with 60,400 at once, is the best column.
    QVERIFY(printed.columns.at(1).best);
    QCOMPARE(printed.columns.at(1).cells.at(int(OfferRow::AtOnce)), u"$60,400.00"_s);
    for (int i = 0; i < 2; ++i) {
        for (int row = 0; row < offerRowCount; ++row)
            QCOMPARE(printed.columns.at(i).cells.at(row), cell(row, i));
    }
}

void TestOffersWindow::aDamagedFileOffersANewList()
{
    QVERIFY(QDir().mkpath(QFileInfo(m_path).absolutePath()));
    // 21 bytes: the 18 characters of the section and name lines, then three NUL bytes that make it
    // no text file; the length is passed so the NULs are kept.
    const QByteArray damaged("[Offer1]\nName=\"A\"\n\0\0\0", 21);
    QFile file(m_path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(damaged);
    file.close();

    QVERIFY(open());
    QCOMPARE(status(), u"The offers could not be read: offers.ini it is not a text file. Start a "
                       "new list to keep offers again; the old file is then kept beside the new "
                       "one."_s);
    auto *newList = child<QPushButton>("btnNewOfferList");
    QVERIFY(newList->isVisible());
    // While the list cannot be read every action is off, Add included; only Start a New List is
    // offered.
    for (const char *button : {"btnAddOffer", "btnLoadOffer", "btnRemoveOffer", "btnPrintOffers"})
        QVERIFY2(!child<QPushButton>(button)->isEnabled(), button);

    // Starting a new list renames the damaged file to offers.ini.damaged, byte for byte, and
    // writes no new file until an offer is added.
    newList->click();
    QVERIFY(m_messages.isEmpty());
    QVERIFY(!newList->isVisible());
    QVERIFY(!QFileInfo::exists(m_path));
    QFile kept(m_path + u".damaged"_s);
    QVERIFY(kept.open(QIODevice::ReadOnly));
    QCOMPARE(kept.readAll(), damaged);
    QVERIFY2(status().endsWith(u"The offers that could not be read are kept in "_s +
                               QDir::toNativeSeparators(m_path + u".damaged"_s) + u"."_s),
             qPrintable(status()));
    answerName(u"Smith"_s);
    click("btnAddOffer");
    QCOMPARE(OffersFile(m_path).read().offers.size(), 1);
}

void TestOffersWindow::theFiftyFirstOfferIsRefusedBeforeAskingItsName()
{
    const OffersFile file(m_path);
    // Filled to maxOffers; the expected 50 columns and the message's 50 rest on that value.
    for (int i = 1; i <= OffersFile::maxOffers; ++i)
        file.add(u"Offer %1"_s.arg(i), m_current);
    QVERIFY(open());
    QCOMPARE(table()->columnCount(), 50);
    answerName(u"One more"_s);
    click("btnAddOffer");
    // The limit is checked before the name dialog, so it never runs and the file is untouched.
    QCOMPARE(m_nameDialogs, 0);
    QCOMPARE(m_messages, QStringList{u"Vendalo keeps at most 50 offers.\n\nPlease remove one "
                                     "before you add another."_s});
    QCOMPARE(OffersFile(m_path).read().offers.size(), 50);
}

void TestOffersWindow::anOfferThatCannotBeWorkedOutIsNoBest()
{
    SaleInputs huge = workedExampleInputs();
    // 1e308 twice adds up beyond the double range, so this offer's figures fail while its stored
    // values stay readable.
    huge.firstLoanBalance = 1e308;
    huge.otherLoans = 1e308;
    keepOffers({{u"Smith"_s, m_current},
                {u"Huge"_s, offerFigures(huge, u"May"_s)},
                {u"Jones"_s, offerFigures(secondMortgageInputs(), u"March"_s)}});
    QVERIFY(open());
    // A failed offer shows an en dash with a tip in place of an amount; its closing month still
    // shows, and the best is chosen among the other two.
    QCOMPARE(cell(int(OfferRow::AtOnce), 1), u"\u2013"_s);
    QCOMPARE(cell(int(OfferRow::ClosingMonth), 1), u"May"_s);
    QCOMPARE(table()->item(int(OfferRow::AtOnce), 1)->toolTip(),
             u"The figures of this offer cannot be worked out."_s);
    QVERIFY(table()->item(int(OfferRow::AtOnce), 2)->font().bold());
    QVERIFY(!table()->item(int(OfferRow::AtOnce), 0)->font().bold());
    QVERIFY(m_messages.isEmpty()); // shown in the table, not in a box
}

void TestOffersWindow::offersThatCannotBeReadAreMentioned()
{
    keepOffers({{u"Smith"_s, m_current}});
    QFile file(m_path);
    QVERIFY(file.open(QIODevice::Append));
    // An extra section whose price is no number; the window skips it, keeps Smith, and counts it
    // in the status.
    file.write("[Offer9]\nName=\"Broken\"\nDesiredSalesPrice=lots\n");
    file.close();
    QVERIFY(open());
    QCOMPARE(table()->columnCount(), 1);
    QCOMPARE(status(), u"1 offer, worked out at its own price. 1 offer in offers.ini could not be "
                       "read; it is left in the file as it is."_s);
}

void TestOffersWindow::everyControlIsNamedAndHinted()
{
    keepOffers({{u"Smith"_s, m_current}});
    QVERIFY(open());
    const QStringList buttons{"btnAddOffer", "btnLoadOffer", "btnRemoveOffer",
                              "btnPrintOffers", "btnClose", "btnNewOfferList"};
    const QStringList texts{"&Add Current Figures ...", "&Load into Worksheet", "&Remove",
                            "&Print ...", "&Close", "&Start a New List"};
    for (int i = 0; i < buttons.size(); ++i) {
        auto *button = child<QPushButton>(qPrintable(buttons.at(i)));
        QVERIFY(button);
        QCOMPARE(button->text(), texts.at(i));
        // Each button has a hint, and screen readers get that same text as its description.
        QVERIFY2(!hints::hint(button).isEmpty(), qPrintable(buttons.at(i)));
        QCOMPARE(button->accessibleDescription(), hints::hint(button));
        // The text fits the button.
        const QString plain = QString(button->text()).remove(u'&');
        // The text must fit the button; the hidden Start a New List is exempt.
        QVERIFY(button->fontMetrics().horizontalAdvance(plain) < button->width() ||
                !button->isVisible());
    }
    QVERIFY(!hints::hint(table()).isEmpty());
    QCOMPARE(table()->accessibleName(), u"Offers side by side"_s);
    QCOMPARE(hints::nearestHelpContext(table()), TfrmOffers::helpContext);
    // F1 on the table reaches the help hook with the window's help context.
    QTest::keyClick(table(), Qt::Key_F1);
    QCOMPARE(m_help, QList<int>{TfrmOffers::helpContext});

    // Tab walks the table and the buttons.
    QStringList order;
    QWidget *w = table();
    for (int i = 0; i < 6; ++i) {
        order << w->objectName();
        w = w->nextInFocusChain();
        // Controls that take no Tab focus or are hidden are skipped, as Tab skips them; that
        // leaves out the hidden Start a New List.
        while (!(w->focusPolicy() & Qt::TabFocus) || !w->isVisible())
            w = w->nextInFocusChain();
    }
    QCOMPARE(order, (QStringList{"grdOffers", "btnAddOffer", "btnLoadOffer", "btnRemoveOffer",
                                 "btnPrintOffers", "btnClose"}));
}

void TestOffersWindow::escapeAndCloseClose()
{
    QVERIFY(open());
    // Escape rejects and hides the window; open() then builds a new one for the Close button.
    QTest::keyClick(table(), Qt::Key_Escape);
    QVERIFY(!m_window->isVisible());
    QCOMPARE(m_window->result(), int(QDialog::Rejected));
    QVERIFY(open());
    click("btnClose");
    QVERIFY(!m_window->isVisible());
    QVERIFY(m_loaded.isEmpty());
}

// A name too long for its column ends in an ellipsis in the header and shows
// whole in its tip; a screen reader reads it whole.
void TestOffersWindow::longNamesShowWhole()
{
    const QString name = u"The Montgomery-Fairweather family offer"_s;
    keepOffers({{name, m_current}, {u"Lee"_s, m_current}});
    QVERIFY(open());
    QTableWidgetItem *header = table()->horizontalHeaderItem(0);
    // The elided header ends in an ellipsis, begins like the name, and is narrower than the fixed
    // column width.
    QVERIFY2(header->text().endsWith(u'\u2026'), qPrintable(header->text()));
    QVERIFY(name.startsWith(header->text().chopped(1)));
    QVERIFY(table()->horizontalHeader()->fontMetrics().horizontalAdvance(header->text()) <
            TfrmOffers::columnWidth);
    QCOMPARE(header->toolTip(), name);
    QCOMPARE(table()->horizontalHeaderItem(1)->text(), u"Lee"_s); // a short one stays whole
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(table());
    QStringList headers;
    // Column headers are found among the table's accessible children by their role.
    for (int i = 0; i < iface->childCount(); ++i) {
        if (iface->child(i)->role() == QAccessible::ColumnHeader)
            headers << iface->child(i)->text(QAccessible::Name);
    }
    QVERIFY2(headers.contains(name), qPrintable(headers.join(u'|')));
    QCOMPARE(table()->columnWidth(0), TfrmOffers::columnWidth);
    // Four columns fit without scrolling sideways.
    QVERIFY(table()->viewport()->width() >= 4 * TfrmOffers::columnWidth);
}

// QTEST_MAIN sets up a full application, since these tests show widgets and dialogs.
QTEST_MAIN(TestOffersWindow)
#include "tst_offerswindow.moc"
