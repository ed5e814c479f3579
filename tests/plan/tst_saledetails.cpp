/*
 * Tests the Sale Details dialog and the saleHeaderLines function, which turns an address, a name
 * and a date into the two header lines of the report. Each test opens a dialog through open(),
 * which passes the fixed date `today` and a help callback. It then drives the dialog by keys,
 * clicks or an openModal run handler and reads back details(), result() and the collected
 * messages. init installs an error handler that gathers user texts into m_messages, and the help
 * callback appends contexts to m_help. cleanup destroys the dialog before clearing the error, run
 * and clock handlers and restoring the locale, so no test sees another's state.
 */
#include "Errors.h"
#include "Hints.h"
#include "Platform.h"
#include "SaleDetails.h"
#include "TfrmSaleDetails.h"

#include <QApplication>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "CLibraryLocale.h"
#include "ErrorText.h"
#include "WindowSystem.h"

#include <memory>

using namespace Qt::StringLiterals;

// Lets SaleDetails be a QTest data column, as headerLines_data and QFETCH need.
Q_DECLARE_METATYPE(SaleDetails)

namespace {

// A fixed day handed to the dialog and to saleHeaderLines, so the expected dates do not depend on
// the real clock; in en_US it reads 6/15/2026.
const QDate today(2026, 6, 15);

} // namespace

class TestSaleDetails : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void headerLines_data();
    void headerLines();
    void opensWithTheAddressAndTodayInTheUsersForm_data();
    void opensWithTheAddressAndTodayInTheUsersForm();
    void okTakesTheDetails();
    void aDateChosenIsKept();
    void tooLongTextsAreSaidAndKept_data();
    void tooLongTextsAreSaidAndKept();
    void cancelAndEscapeChangeNothing();
    void everyFieldIsNamedAndHinted();

private:
    // Opening again replaces and destroys the previous dialog, which aDateChosenIsKept relies on;
    // a null return makes the caller's QVERIFY fail before keys go to an inactive window.
    TfrmSaleDetails *open(const SaleDetails &details = {});
    // Looks up a control by its object name; the result is null when no child of that type has the
    // name.
    template <typename T> T *child(const char *name) const
    {
        return m_dialog->findChild<T *>(QLatin1StringView(name));
    }

    // The dialog under test, owned here so cleanup can destroy it before the handlers it reports
    // through are cleared.
    std::unique_ptr<TfrmSaleDetails> m_dialog;
    // The user text of every error reported while a test runs; tests require it to be empty or to
    // hold exactly one expected message.
    QStringList m_messages;
    // Each help context the dialog asked for, in order, as recorded by the callback given in
    // open().
    QList<int> m_help;
};

void TestSaleDetails::initTestCase()
{
    VDL_CHECK_C_LIBRARY_LOCALE();
}

void TestSaleDetails::init()
{
    // Some rows switch the default locale, so each test starts again from en_US, whose short date
    // form the expected strings use.
    QLocale::setDefault(QLocale(u"en_US"_s));
    m_messages.clear();
    m_help.clear();
    // The handler records the message instead of showing it, so a test can compare the exact text.
    errors::setHandler(
        [this](QObject *, std::exception_ptr error) { m_messages << userTextOf(error); });
}

void TestSaleDetails::cleanup()
{
    m_dialog.reset();
    errors::setHandler({});
    // The run and clock handlers set by the openModal tests are cleared so that later tests get
    // the dialog's normal behaviour.
    TfrmSaleDetails::setRunHandler({});
    platform::setClock({});
    QLocale::setDefault(QLocale(u"en_US"_s));
}

TfrmSaleDetails *TestSaleDetails::open(const SaleDetails &details)
{
    m_dialog = std::make_unique<TfrmSaleDetails>(details, today,
                                                 [this](int context) { m_help << context; });
    m_dialog->show();
    if (!waitForActiveWindow(m_dialog.get()))
        return nullptr;
    return m_dialog.get();
}

void TestSaleDetails::headerLines_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<SaleDetails>("details");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    // A chosen day that differs from `today`, so the rows show whether the chosen date or today's
    // is printed.
    const QDate chosen(2026, 7, 4);
    QTest::newRow("nothing") << "en_US" << SaleDetails{} << QString() << QString();
    // Texts of only spaces count as missing, and a chosen date alone then produces no header line
    // at all.
    QTest::newRow("blanks are nothing") << "en_US" << SaleDetails{u"  "_s, u" "_s, chosen}
                                        << QString() << QString();
    QTest::newRow("both, today") << "en_US" << SaleDetails{u"12 Main St"_s, u"Ann Lee"_s, {}}
                                 << "12 Main St" << "Prepared for Ann Lee on 6/15/2026";
    QTest::newRow("both, a day chosen")
        << "en_US" << SaleDetails{u"12 Main St"_s, u"Ann Lee"_s, chosen} << "12 Main St"
        << "Prepared for Ann Lee on 7/4/2026";
    // With no name, the second line drops "for" but keeps the date; with no address, the first
    // line is empty.
    QTest::newRow("address only") << "en_US" << SaleDetails{u"12 Main St"_s, {}, {}}
                                  << "12 Main St" << "Prepared on 6/15/2026";
    QTest::newRow("name only") << "en_US" << SaleDetails{{}, u"Ann Lee"_s, {}} << QString()
                               << "Prepared for Ann Lee on 6/15/2026";
    // The date follows the locale given: dd.MM.yyyy for de_DE, dd/MM/yyyy for en_GB.
    QTest::newRow("de_DE") << "de_DE" << SaleDetails{u"Hauptstr. 5"_s, u"Frau Weiß"_s, chosen}
                           << "Hauptstr. 5" << "Prepared for Frau Weiß on 04.07.2026";
    // Placeholders typed into the name come out unchanged, so the name is never substituted into
    // the sentence as a format argument.
    QTest::newRow("en_GB") << "en_GB" << SaleDetails{u"5 High St"_s, u"Mr %1 %2"_s, chosen}
                           << "5 High St" << "Prepared for Mr %1 %2 on 04/07/2026";
    // Surrounding spaces and markup are kept exactly as typed; only texts made wholly of blanks
    // count as empty.
    QTest::newRow("texts as typed") << "en_US"
                                    << SaleDetails{u" <b>12</b> "_s, u"\"Bo\" = [x]"_s, chosen}
                                    << " <b>12</b> " << "Prepared for \"Bo\" = [x] on 7/4/2026";
}

void TestSaleDetails::headerLines()
{
    QFETCH(QString, locale);
    QFETCH(SaleDetails, details);
    const SaleHeaderLines lines = saleHeaderLines(details, today, QLocale(locale));
    QTEST(lines.first, "first");
    QTEST(lines.second, "second");
}

void TestSaleDetails::opensWithTheAddressAndTodayInTheUsersForm_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("shown");
    QTest::newRow("en_US") << "en_US" << "6/15/2026";
    QTest::newRow("de_DE") << "de_DE" << "15.06.2026";
    QTest::newRow("ja_JP") << "ja_JP" << "2026/06/15";
}

void TestSaleDetails::opensWithTheAddressAndTodayInTheUsersForm()
{
    QFETCH(QString, locale);
    QFETCH(QString, shown);
    // Set before open() so that the dialog is built while this locale is the default.
    QLocale::setDefault(QLocale(locale));
    QVERIFY(open());
    QCOMPARE(m_dialog->objectName(), u"frmSaleDetails"_s);
    QCOMPARE(m_dialog->windowTitle(), u"Sale Details"_s);
    QVERIFY(m_dialog->isModal());
    QCOMPARE(QApplication::focusWidget(), child<QLineEdit>("edtPropertyAddress"));
    auto *date = child<QDateEdit>("edtPreparedOn");
    QCOMPARE(date->date(), today);
    QCOMPARE(date->text(), shown);
    QVERIFY(date->calendarPopup());
    // The date shows today, yet details() holds no date, because a date that has not been changed
    // is not stored as chosen.
    QCOMPARE(m_dialog->details(), SaleDetails{});
}

void TestSaleDetails::okTakesTheDetails()
{
    QVERIFY(open({u"old"_s, u"old"_s, {}}));
    auto *address = child<QLineEdit>("edtPropertyAddress");
    address->selectAll();
    // Leading and trailing spaces, quotes, brackets, a backslash and a hash are typed in; the
    // comparison below shows each is kept.
    QTest::keyClicks(address, u"  12 \"Elms\" Rd = [A]; \\ #5 "_s);
    QTest::keyClick(address, Qt::Key_Tab);
    auto *name = child<QLineEdit>("edtPreparedFor");
    QCOMPARE(QApplication::focusWidget(), name);
    name->selectAll();
    name->insert(u"\u05D3\u05E0\u05D4 \u05DB\u05D4\u05DF"_s); // typed where a keyboard has them
    QTest::keyClick(name, Qt::Key_Return); // OK is the default
    QVERIFY(m_messages.isEmpty());
    // Return accepted the dialog, and the date left untouched stays empty in the details.
    QCOMPARE(m_dialog->result(), int(QDialog::Accepted));
    QCOMPARE(m_dialog->details(),
             (SaleDetails{u"  12 \"Elms\" Rd = [A]; \\ #5 "_s, u"\u05D3\u05E0\u05D4 \u05DB\u05D4\u05DF"_s,
                          {}}));
}

// Today's date follows the day of printing until another is chosen; a date
// chosen is kept, also when the dialog opens again.
void TestSaleDetails::aDateChosenIsKept()
{
    QVERIFY(open());
    auto *date = child<QDateEdit>("edtPreparedOn");
    date->setFocus();
    date->setSelectedSection(QDateTimeEdit::DaySection);
    // Up on the day section moves the date to 6/16/2026, and details() reflects the change at
    // once, before OK.
    QTest::keyClick(date, Qt::Key_Up);
    QCOMPARE(date->date(), today.addDays(1));
    QCOMPARE(m_dialog->details().preparedOn, today.addDays(1));

    // A stored date is shown in place of today when the dialog opens again.
    QVERIFY(open({{}, {}, QDate(2025, 1, 31)}));
    QCOMPARE(child<QDateEdit>("edtPreparedOn")->date(), QDate(2025, 1, 31));
    QCOMPARE(m_dialog->details().preparedOn, QDate(2025, 1, 31));

    // Through openModal, with the clock of the day.
    platform::setClock([] { return QDateTime(today, QTime(10, 0)); });
    // openModal hands the dialog to this handler, which checks that the fixed clock gave today's
    // date and then clicks OK.
    TfrmSaleDetails::setRunHandler([](TfrmSaleDetails &dialog) {
        QCOMPARE(dialog.findChild<QDateEdit *>(u"edtPreparedOn"_s)->date(), today);
        dialog.findChild<QPushButton *>(u"btnOK"_s)->click();
    });
    const std::optional<SaleDetails> taken =
        TfrmSaleDetails::openModal(nullptr, {u"12 Main St"_s, {}, {}}, {});
    QVERIFY(taken);
    // The date was not touched, so the details come back without one, as they went in.
    QCOMPARE(*taken, (SaleDetails{u"12 Main St"_s, {}, {}}));
}

void TestSaleDetails::tooLongTextsAreSaidAndKept_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("length");
    QTest::addColumn<QString>("message"); // empty: taken
    // The limits are 80 characters for the address and 60 for the name; rows at the limit are
    // accepted, and rows above it are rejected with both numbers in the message.
    QTest::newRow("address of 80") << "edtPropertyAddress" << 80 << QString();
    QTest::newRow("address of 81")
        << "edtPropertyAddress" << 81
        << "The property address can be at most 80 characters long;\nthis one has 81.";
    QTest::newRow("name of 60") << "edtPreparedFor" << 60 << QString();
    QTest::newRow("name of 75")
        << "edtPreparedFor" << 75
        << "The name it is prepared for can be at most 60 characters long;\nthis one has 75.";
}

void TestSaleDetails::tooLongTextsAreSaidAndKept()
{
    QFETCH(QString, field);
    QFETCH(int, length);
    QFETCH(QString, message);
    QVERIFY(open());
    auto *edit = child<QLineEdit>(qPrintable(field));
    // The over-long text is placed in the field directly, so the check run on OK is what the test
    // exercises.
    edit->setText(QString(length, u'a'));
    // Focus is put on the address field first, so that the name rows show focus moving to the
    // offending field.
    child<QLineEdit>("edtPropertyAddress")->setFocus();
    child<QPushButton>("btnOK")->click();
    if (message.isEmpty()) {
        QVERIFY(m_messages.isEmpty());
        QCOMPARE(m_dialog->result(), int(QDialog::Accepted));
        return;
    }
    QCOMPARE(m_messages, QStringList{message});
    // After the message the dialog stays open, focus is on the offending field with all of its
    // text selected, and the text is not shortened.
    QVERIFY(m_dialog->isVisible());
    QCOMPARE(QApplication::focusWidget(), edit);
    QCOMPARE(edit->selectedText(), edit->text());
    QCOMPARE(edit->text().size(), length); // nothing cut off unasked
}

void TestSaleDetails::cancelAndEscapeChangeNothing()
{
    // The field is edited before Cancel, yet openModal returns no details.
    TfrmSaleDetails::setRunHandler([](TfrmSaleDetails &dialog) {
        dialog.findChild<QLineEdit *>(u"edtPropertyAddress"_s)->setText(u"changed"_s);
        dialog.findChild<QPushButton *>(u"btnCancel"_s)->click();
    });
    QVERIFY(!TfrmSaleDetails::openModal(nullptr, {u"kept"_s, {}, {}}, {}));
    TfrmSaleDetails::setRunHandler([](TfrmSaleDetails &dialog) {
        // Escape needs a shown, exposed window to reach the dialog, so this handler shows it and
        // waits first.
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QTest::keyClick(&dialog, Qt::Key_Escape);
    });
    QVERIFY(!TfrmSaleDetails::openModal(nullptr, {u"kept"_s, {}, {}}, {}));
}

void TestSaleDetails::everyFieldIsNamedAndHinted()
{
    QVERIFY(open());
    const std::pair<const char *, const char *> fields[] = {
        {"edtPropertyAddress", "Property address"},
        {"edtPreparedFor", "Prepared for"},
        {"edtPreparedOn", "Prepared on"},
    };
    for (auto [name, spoken] : fields) {
        QWidget *w = child<QWidget>(name);
        QCOMPARE(w->accessibleName(), QString::fromLatin1(spoken));
        QVERIFY2(!hints::hint(w).isEmpty(), name);
        // The accessible description is the same text as the field's hint.
        QCOMPARE(w->accessibleDescription(), hints::hint(w));
    }
    for (const char *button : {"btnOK", "btnCancel"})
        QVERIFY2(!hints::hint(child<QPushButton>(button)).isEmpty(), button);
    // Each caption names its field and is plain text.
    int captions = 0;
    // Labels with a buddy are the field captions; plain text format makes markup characters appear
    // as written rather than be interpreted.
    for (QLabel *label : m_dialog->findChildren<QLabel *>()) {
        if (!label->buddy())
            continue;
        ++captions;
        QCOMPARE(label->textFormat(), Qt::PlainText);
    }
    QCOMPARE(captions, 3);
    // F1 in a field asks for the dialog's help context exactly once.
    QTest::keyClick(child<QLineEdit>("edtPreparedFor"), Qt::Key_F1);
    QCOMPARE(m_help, QList<int>{TfrmSaleDetails::helpContext});
}

QTEST_MAIN(TestSaleDetails)
#include "tst_saledetails.moc"
