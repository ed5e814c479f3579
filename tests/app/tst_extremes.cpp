// The worksheet at the edges of what its fields accept: every money field at
// its largest and smallest mask value, the term at -32768 and 32767, the
// rates at +-999.9999, typed and loaded from the value file. Each either
// computes or shows message A; nothing ever reads "nan" or "inf", on screen or
// in the file; an amount too wide for its grid column keeps the column's
// width and is offered whole as the cell's tip.

#include "Application.h"
#include "ErrorMessages.h"
#include "HelpViewer.h"
#include "NumericField.h"
#include "Platform.h"
#include "ResultsGrid.h"
#include "TfrmMain.h"
#include "Worksheet.h"

#include <QHelpEvent>
#include <QLabel>
#include <QStyle>
#include <QTemporaryDir>
#include <QTest>

#include "ShellFixture.h"
#include "StartMainWindow.h"
#include <QToolTip>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

using Figures = QList<QPair<QString, QString>>; // field, typed text (en_US)

// The thirteen money fields driven to the largest and smallest amount the mask takes. The typed
// and loaded cases both use them, and keyOf turns each one into its value-file key.
const QStringList moneyInputs = {
    QStringLiteral("edtVDPOriginalLoanAmount"),
    QStringLiteral("edtVDPDesiredSalesPrice"),
    QStringLiteral("edtVDPFirstLoanBalance"),
    QStringLiteral("edtVDPSecondLoanBalance"),
    QStringLiteral("edtVDPOtherLoans"),
    QStringLiteral("edtVDPPropertyTaxes"),
    QStringLiteral("edtVDPInsurance"),
    QStringLiteral("edtVDPAnnualHOADues"),
    QStringLiteral("edtVDPMonthlyUtilities"),
    QStringLiteral("edtVDPPrepaymentPenalty"),
    QStringLiteral("edtVDPOtherSalesCommission"),
    QStringLiteral("edtVDPOtherFees"),
    QStringLiteral("edtSpread"),
};
// Rate fields, each taken to +999.9999 and -999.9999. typed_data also pairs the interest rate with
// the two ends of the term.
const QStringList rateInputs = {
    QStringLiteral("edtVDPOriginalInterestRate"),
    QStringLiteral("edtVDPTransferTaxPercent"),
    QStringLiteral("edtVDPSalesCommissionPercent"),
};
// Amounts are written as en_US text. The loaded case puts them into the value file unchanged, and
// checkSavedFile expects the same spelling back, so "99999999.99" must not come back as "1e+08" or
// "99,999,999.99".
const QString largest = QStringLiteral("99999999.99");
const QString smallest = QStringLiteral("-99999999.99");

// The value file's key of a field: its name without the prefix.
QByteArray keyOf(const QString &field)
{
    // The order matters because remove() drops every occurrence. "edtVDPOtherFees" loses "edtVDP"
    // and becomes "OtherFees", and "edtSpread" only matches the second call and becomes "Spread".
    // Reversed, the first name would come out as "VDPOtherFees".
    QString key = field;
    key.remove(QStringLiteral("edtVDP")).remove(QStringLiteral("edt"));
    return key.toUtf8();
}

bool showsNoNumber(const QString &text)
{
    // The test ignores case, so "NaN", "-nan" and "-Inf" all count. Any other text holding these
    // letters anywhere would also count as a failure.
    return text.contains(u"nan", Qt::CaseInsensitive) || text.contains(u"inf", Qt::CaseInsensitive);
}

} // namespace

// Lets Figures serve as a QTest data column and be read back with QFETCH.
Q_DECLARE_METATYPE(Figures)

class TestExtremes : public QObject, public ShellFixture
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    // QTest calls this before every data row of every test function, so each row starts from
    // newShellFolder rather than from what the previous row saved.
    void init();
    void typed_data();
    void typed();
    // Uses the same rows as typed, so every typed case is also checked when the figures arrive
    // through the value file instead of the keyboard.
    void loaded_data() { typed_data(); }
    void loaded();
    void wideAmountsKeepTheirColumnsAndShowWhole();

private:
    std::unique_ptr<TfrmMain> start();
    void type(TfrmMain &w, const QString &field, const QString &text);
    void recalculate(TfrmMain &w);
    void checkOutcome(TfrmMain &w, const QString &outcome);
    void checkSavedFile(const Figures &figures);

};

void TestExtremes::initTestCase()
{
    installShell();
}

void TestExtremes::init()
{
    newShellFolder();
}

std::unique_ptr<TfrmMain> TestExtremes::start()
{
    return startMainWindow();
}

void TestExtremes::typed_data()
{
    QTest::addColumn<Figures>("figures");
    QTest::addColumn<QString>("outcome"); // "computes" or "A"

    for (const QString &field : moneyInputs) {
        // Each money field alone, at either end, must compute with no message.
        QTest::addRow("%s largest", qPrintable(field)) << Figures{{field, largest}} << "computes";
        QTest::addRow("%s smallest", qPrintable(field)) << Figures{{field, smallest}} << "computes";
    }
    for (const QString &field : rateInputs) {
        QTest::addRow("%s largest", qPrintable(field))
            << Figures{{field, u"999.9999"_s}} << "computes";
        QTest::addRow("%s smallest", qPrintable(field))
            << Figures{{field, u"-999.9999"_s}} << "computes";
    }
    const QString term = QStringLiteral("edtVDPOriginalTerm");
    const QString rate = QStringLiteral("edtVDPOriginalInterestRate");
    QTest::newRow("term smallest") << Figures{{term, u"-32768"_s}} << "computes";
    // The term alone at either end of its 16-bit range computes.
    QTest::newRow("term largest") << Figures{{term, u"32767"_s}} << "computes";
    // (1 + r)^-n overflows: e^(32768 ln 1.83) and e^(32767 * 1.79).
    QTest::newRow("term smallest, rate largest")
        << Figures{{term, u"-32768"_s}, {rate, u"999.9999"_s}} << "A";
    QTest::newRow("term largest, rate smallest")
        << Figures{{term, u"32767"_s}, {rate, u"-999.9999"_s}} << "A";
    // With both the term and the rate positive, the power (1 + r)^-n shrinks toward zero instead
    // of growing, so this pair is expected to compute.
    QTest::newRow("term largest, rate largest")
        << Figures{{term, u"32767"_s}, {rate, u"999.9999"_s}} << "computes";

    Figures allLargest, allSmallest;
    for (const QString &field : moneyInputs) {
        allLargest.append({field, largest});
        allSmallest.append({field, smallest});
    }
    QTest::newRow("every amount largest") << allLargest << "computes";
    QTest::newRow("every amount smallest") << allSmallest << "computes";
    // Starts from every amount at its largest, then adds every rate and the term at their largest.
    Figures everything = allLargest;
    for (const QString &field : rateInputs)
        everything.append({field, u"999.9999"_s});
    everything.append({term, u"32767"_s});
    QTest::newRow("everything largest") << everything << "computes";
}

void TestExtremes::type(TfrmMain &w, const QString &field, const QString &text)
{
    NumericField *f = w.worksheet()->field(field);
    QVERIFY2(f, qPrintable(field));
    // Focusing and selecting all makes keyClicks replace the field's current text rather than add
    // to it.
    f->setFocus(Qt::MouseFocusReason);
    f->selectAll();
    QTest::keyClicks(f, text);
    // Checking right away makes the failure point at the field whose mask rejected the text, and
    // shows what the field ended up holding.
    QVERIFY2(!f->hasError(), qPrintable(field + QStringLiteral(": ") + f->text()));
}

void TestExtremes::recalculate(TfrmMain &w)
{
    // Leaving the desired sales price: the one recalculation, by the keyboard.
    NumericField *f = w.worksheet()->field(u"edtVDPDesiredSalesPrice");
    f->setFocus(Qt::MouseFocusReason);
    QCoreApplication::processEvents(); // what leaving the last typed field showed
    // Clearing only after the flush above means checkOutcome sees just what the Tab out of the
    // sales price produced. Without the flush, messages from leaving the last typed field could
    // arrive after the clear and be counted.
    m_messages.clear();
    QTest::keyClick(f, Qt::Key_Tab);
    QCoreApplication::processEvents();
}

void TestExtremes::checkOutcome(TfrmMain &w, const QString &outcome)
{
    Worksheet *sheet = w.worksheet();
    if (outcome == u"A") {
        // Outcome "A" means exactly one message, and it must be the calculation error.
        QCOMPARE(m_messages, QStringList{calculationErrorMessage()});
    } else {
        QCOMPARE(m_messages, QStringList());
        // Rows are checked from 1, so row 0 is never tested. On failure the column number is
        // reported.
        for (int r = 1; r < ResultsGrid::rows; ++r) {
            for (int c = 0; c < ResultsGrid::columns; ++c)
                QVERIFY2(!sheet->grid()->cellText(r, c).isEmpty(), qPrintable(QString::number(c)));
        }
    }
    // This runs for both outcomes: even after message A, no cell may read nan or inf.
    for (int r = 1; r < ResultsGrid::rows; ++r) {
        for (int c = 0; c < ResultsGrid::columns; ++c)
            QVERIFY(!showsNoNumber(sheet->grid()->cellText(r, c)));
    }
    QVERIFY(!showsNoNumber(sheet->carryingCostsLabel()->text()));
    QVERIFY(!showsNoNumber(sheet->closingCostsLabel()->text()));
    // Covers every NumericField on the sheet, including fields this row never typed into.
    for (NumericField *f : sheet->findChildren<NumericField *>())
        QVERIFY2(!showsNoNumber(f->text()),
                 qPrintable(f->objectName() + QStringLiteral(": ") + f->text()));
}

void TestExtremes::checkSavedFile(const Figures &figures)
{
    QFile f(m_dir->filePath(QStringLiteral("Vendalo/vdl.ini")));
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray saved = f.readAll();
    QVERIFY2(!showsNoNumber(QString::fromUtf8(saved)), saved.constData());
    for (const auto &[field, text] : figures)
        QVERIFY2(saved.contains("\n" + keyOf(field) + "=" + text.toUtf8() + "\n"),
                 saved.constData());
}

void TestExtremes::typed()
{
    QFETCH(Figures, figures);
    QFETCH(QString, outcome);

    auto w = start();
    QVERIFY(w);
    for (const auto &[field, text] : figures)
        type(*w, field, text);
    recalculate(*w);
    checkOutcome(*w, outcome);
    QVERIFY(w->close());
    // Lets any message raised by the save arrive before the count on the next line.
    QCoreApplication::processEvents();
    QCOMPARE(m_messages.count(generalErrorMessage()), 0); // the save worked
    // The file is read only after the window has been destroyed.
    w.reset();
    checkSavedFile(figures);
}

void TestExtremes::loaded()
{
    QFETCH(Figures, figures);
    QFETCH(QString, outcome);

    QByteArray file = "[GeneralValues]\nRun=1\n[InitialValues]\n";
    for (const auto &[field, text] : figures)
        file += keyOf(field) + "=" + text.toUtf8() + "\n";
    // QFile does not create parent folders, so the folder is made before the value file is
    // written.
    QVERIFY(QDir().mkpath(m_dir->filePath(QStringLiteral("Vendalo"))));
    QFile f(m_dir->filePath(QStringLiteral("Vendalo/vdl.ini")));
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(file);
    f.close();

    auto w = start();
    QVERIFY(w);
    for (const auto &[field, text] : figures) {
        NumericField *shown = w->worksheet()->field(field);
        // The exact double comparison means the loaded field must hold the C-locale reading of the
        // text. It cannot be a rounded value.
        QCOMPARE(shown->value(), QLocale::c().toDouble(text));
        QVERIFY(!shown->hasError());
    }
    recalculate(*w);
    checkOutcome(*w, outcome);
    QVERIFY(w->close());
    w.reset();
    // The figures must survive the load-and-save round trip in the same spelling.
    checkSavedFile(figures);
}

void TestExtremes::wideAmountsKeepTheirColumnsAndShowWhole()
{
    auto w = start();
    QVERIFY(w);
    // Ten-digit losses: the lowest price against the largest debts.
    type(*w, u"edtVDPDesiredSalesPrice"_s, smallest);
    for (const char *debt : {"edtVDPFirstLoanBalance", "edtVDPSecondLoanBalance",
                             "edtVDPOtherLoans", "edtVDPPrepaymentPenalty", "edtSpread"})
        type(*w, QString::fromLatin1(debt), largest);
    recalculate(*w);
    QCOMPARE(m_messages, QStringList());

    ResultsGrid *grid = w->worksheet()->grid();
    // A cell fits when its text plus one focus-frame margin and one pixel on each side is no wider
    // than the column. For example, with a metric of 2 the margin is 3, so a 100-pixel column
    // takes text up to 94 pixels.
    const int margin = grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grid) + 1;
    int tooWide = 0;
    QModelIndex wideCell;
    for (int c = 0; c < ResultsGrid::columns; ++c) {
        // Wide text never widens a column: each column keeps its standard width.
        QCOMPARE(grid->columnWidth(c), ResultsGrid::standardColumnWidth(c));
        for (int r = 1; r < ResultsGrid::rows; ++r) {
            const QTableWidgetItem *cell = grid->item(r, c);
            const bool fits = grid->fontMetrics().horizontalAdvance(cell->text()) + 2 * margin <=
                              grid->columnWidth(c);
            // A fitting cell has no tip. A cell that is too wide offers its whole text as the tip.
            QCOMPARE(cell->toolTip(), fits ? QString() : cell->text());
            if (!fits) {
                ++tooWide;
                // The last too-wide cell found is the one hovered over below.
                wideCell = grid->model()->index(r, c);
            }
        }
    }
    QVERIFY(tooWide > 0); // the case this is about

    // Resting the pointer on such a cell shows the whole amount.
    grid->scrollTo(wideCell);
    const QPoint at = grid->visualRect(wideCell).center();
    // A ToolTip help event is sent straight to the viewport at the cell's centre, as resting the
    // pointer there would do. QTRY_COMPARE waits for the tip to appear.
    QHelpEvent help(QEvent::ToolTip, at, grid->viewport()->mapToGlobal(at));
    QCoreApplication::sendEvent(grid->viewport(), &help);
    QTRY_COMPARE(QToolTip::text(), grid->model()->data(wideCell).toString());
    QVERIFY(w->close());
}

int main(int argc, char *argv[])
{
    Application app(argc, argv);
    TestExtremes test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_extremes.moc"
