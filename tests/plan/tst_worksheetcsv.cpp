/*
 * Tests the CSV export of a worksheet: how money and plain numbers are written, the exact bytes
 * for the worked example under two locales, reading the file back through Python's csv module, and
 * the export that asks for a file name and reports failures. init builds a worked-example sheet
 * and recalculates it, creates a fresh temporary folder, and installs a file-name handler that
 * records each request and returns m_answer. A test therefore sets m_answer before calling
 * exportWorksheet, either to a chosen path or to an empty string for a cancelled dialog. cleanup
 * removes the handler again, and initTestCase fails at once without python3.
 */
#include "CsvExport.h"
#include "Errors.h"
#include "PlanDialogs.h"
#include "SafeFile.h"
#include "Worksheet.h"
#include "WorksheetCsv.h"

#include <QApplication>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include "CLibraryLocale.h"
#include "ErrorText.h"
#include "FileBytes.h"
#include "FileSizeLimit.h"
#include "WorkedExample.h"

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// The records of a CSV file as Python's csv module reads them, the way a
// spreadsheet would: each record a list of texts.
QJsonArray readByPython(const QString &path)
{
    // newline='' hands CR LF and line breaks inside quoted fields to csv.reader unchanged, and
    // strict=True makes bad quoting raise, which ends Python with a nonzero exit code.
    QProcess python;
    python.start(u"python3"_s,
                 {u"-c"_s, u"import csv, json, sys\n"
                           "with open(sys.argv[1], newline='', encoding='utf-8') as f:\n"
                           "    print(json.dumps(list(csv.reader(f, strict=True))))\n"_s,
                  path});
    // A timeout or a Python error prints the error output and returns an empty array, so the
    // caller's size and field comparisons fail instead of reading stale data.
    if (!python.waitForFinished(30000) || python.exitCode() != 0) {
        qWarning() << python.readAllStandardError();
        return {};
    }
    return QJsonDocument::fromJson(python.readAllStandardOutput()).array();
}

} // namespace

class TestWorksheetCsv : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void plainNumbers_data();
    void plainNumbers();
    void theWorkedExampleAsExpected_data();
    void theWorkedExampleAsExpected();
    void aSpreadsheetReadsTheNumbersOfTheGrid();
    void textsOfAnyKindReadBack();
    void nothingBeforeTheFirstRecalculation();
    void exportWritesTheChosenFile();
    void aCancelledDialogWritesNothing();
    void aFailedWriteIsSaidAndLeavesNoPart_data();
    void aFailedWriteIsSaidAndLeavesNoPart();

private:
    std::unique_ptr<Worksheet> m_sheet;
    std::unique_ptr<QTemporaryDir> m_dir;
    QStringList m_asked; // how often the file dialog was opened, with its answers
    // The path the file-name handler returns; an empty value is how the tests answer a cancelled
    // dialog.
    QString m_answer;
};

void TestWorksheetCsv::initTestCase()
{
    VDL_CHECK_C_LIBRARY_LOCALE();
    if (QStandardPaths::findExecutable(u"python3"_s).isEmpty())
        QFAIL("python3 is needed to read the files back as a spreadsheet would");
}

void TestWorksheetCsv::init()
{
    // Data-driven tests change the default locale, so each test starts again from en_US.
    QLocale::setDefault(QLocale(u"en_US"_s));
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_sheet = std::make_unique<Worksheet>();
    setWorkedExample(*m_sheet);
    // Export needs a recalculated sheet; nothingBeforeTheFirstRecalculation shows that a sheet
    // that was never recalculated throws.
    m_sheet->CalcVDP(nullptr);
    m_asked.clear();
    m_answer = m_dir->filePath(u"table.csv"_s);
    // The handler captures this, and every call appends the answer, so m_asked.size() counts how
    // often the dialog was opened.
    plandialogs::setCsvFileNameHandler([this](QWidget *) {
        m_asked << m_answer;
        return m_answer;
    });
}

void TestWorksheetCsv::cleanup()
{
    // Cleared before the fixture goes away so the handler that captures this is not left installed
    // for the next test.
    plandialogs::setCsvFileNameHandler({});
    m_sheet.reset();
    QLocale::setDefault(QLocale(u"en_US"_s));
}

void TestWorksheetCsv::plainNumbers_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("money");
    QTest::addColumn<QString>("number");
    QTest::newRow("whole") << 258000.0 << "258000.00" << "258000";
    // plainNumber keeps the double's digits in full, while plainMoney rounds to cents:
    // 2128.943734108979 gives 2128.94.
    QTest::newRow("cents") << 2128.943734108979 << "2128.94" << "2128.943734108979";
    QTest::newRow("negative") << -11777.324809307745 << "-11777.32" << "-11777.324809307745";
    // Money rounds -0.001 to 0.00 with no minus sign, but the plain number keeps it as -0.001.
    QTest::newRow("a negative that rounds to zero") << -0.001 << "0.00" << "-0.001";
    // Negative zero prints with no sign in either form.
    QTest::newRow("negative zero") << -0.0 << "0.00" << "0";
    // Rounded from the exact value of the double: 1.005 is a little less.
    QTest::newRow("just below half a cent") << 1.005 << "1.00" << "1.005";
    QTest::newRow("percent") << 1.5 << "1.50" << "1.5";
    QTest::newRow("small") << 0.00001 << "0.00" << "0.00001";
    // Large values are written in full digits with no exponent, which a spreadsheet reads as a
    // plain number.
    QTest::newRow("no exponent") << 1e16 << "10000000000000000.00" << "10000000000000000";
}

void TestWorksheetCsv::plainNumbers()
{
    QFETCH(double, value);
    QFETCH(QString, money);
    QFETCH(QString, number);
    QCOMPARE(csv::plainMoney(value), money);
    QCOMPARE(csv::plainNumber(value), number);
}

void TestWorksheetCsv::theWorkedExampleAsExpected_data()
{
    QTest::addColumn<QString>("locale");
    QTest::newRow("en_US") << "en_US";
    QTest::newRow("de_DE") << "de_DE";
}

// The worked example, line by line against the file worked out by hand; the
// same file under every regional settings, records ended by CR LF.
void TestWorksheetCsv::theWorkedExampleAsExpected()
{
    QFETCH(QString, locale);
    QLocale::setDefault(QLocale(locale));
    m_sheet = std::make_unique<Worksheet>();
    setWorkedExample(*m_sheet);
    m_sheet->CalcVDP(nullptr);

    const QByteArray file = csv::worksheetFile(*m_sheet);
    QVERIFY(file.endsWith("\r\n"));
    // The file ends in CR LF, so splitting on LF leaves an empty last piece; once that is removed
    // there is one piece per record, each still ending in CR.
    QList<QByteArray> lines = file.split('\n');
    QVERIFY(lines.takeLast().isEmpty());
    // The expected file is trimmed, so a trailing line end in it does not add an empty line; each
    // line is compared only after its CR is chopped off.
    const QList<QByteArray> expected = readFile(QStringLiteral(VDL_EXPECTED_CSV)).trimmed().split('\n');
    QCOMPARE(lines.size(), expected.size());
    for (int i = 0; i < lines.size(); ++i) {
        QByteArray line = lines.at(i);
        QVERIFY(line.endsWith('\r'));
        line.chop(1);
        // The failure message gives the one-based line number and the text that was produced.
        QVERIFY2(line == expected.at(i),
                 qPrintable(u"line %1: %2"_s.arg(i + 1).arg(QString::fromUtf8(line))));
    }
}

// Read as a spreadsheet reads it, every number of the grid is the grid's
// own to the cent, and every figure has its caption.
void TestWorksheetCsv::aSpreadsheetReadsTheNumbersOfTheGrid()
{
    QLocale::setDefault(QLocale(u"de_DE"_s));
    csv::exportWorksheet(*m_sheet, nullptr);
    const QJsonArray records = readByPython(m_answer);
    const ProceedsGrid grid = *m_sheet->lastGrid();
    // 24 two-field figure records, one empty record (csv.reader gives an empty list for a blank
    // line), one record of column titles, then one record per grid price row.
    QCOMPARE(records.size(), 24 + 1 + 1 + gridPriceRows);
    for (int i = 0; i < 24; ++i)
        QCOMPARE(records.at(i).toArray().size(), 2);
    QCOMPARE(records.at(0).toArray().at(0).toString(), u"Your Loan Amount $"_s);
    QCOMPARE(records.at(13).toArray().at(1).toString(), u"July"_s);
    QCOMPARE(records.at(24).toArray().size(), 0); // the empty line
    const QJsonArray titles = records.at(25).toArray();
    QCOMPARE(titles.size(), gridColumns);
    QCOMPARE(titles.at(0).toString(), u"Sales Price"_s);
    QCOMPARE(titles.at(13).toString(), u"12 Months"_s);
    for (int j = 0; j < gridPriceRows; ++j) {
        const QJsonArray row = records.at(26 + j).toArray();
        QCOMPARE(row.size(), gridColumns);
        for (int i = 0; i < gridColumns; ++i) {
            bool ok = false;
            const double read = row.at(i).toString().toDouble(&ok);
            QVERIFY(ok);
            // The tolerance is half a cent, so cells may be written rounded to cents but never
            // further off.
            QVERIFY2(std::fabs(read - grid[j][i]) <= 0.005,
                     qPrintable(u"%1 against %2"_s.arg(read).arg(grid[j][i])));
        }
    }
}

// A text with the separator, quotes and a line break inside stays one field.
void TestWorksheetCsv::textsOfAnyKindReadBack()
{
    // The text holds the separator, quotes, CR LF and Hebrew letters, so it only reads back whole
    // if it is quoted with doubled quotes and written as UTF-8.
    const QString awkward = u"Ju,ly \"late\"\r\nor \u05D9\u05D5\u05DC\u05D9"_s;
    // The figure's name also holds a comma and quotes, so captions are checked for quoting as well
    // as values.
    const QList<csv::Figure> figures{{u"Month, \"estimated\""_s, awkward, false},
                                     {u"Price"_s, u"1.50"_s, true}};
    // The grid is all zeros; only the figure records are checked here.
    ProceedsGrid grid{};
    const QString path = m_dir->filePath(u"awkward.csv"_s);
    writeFile(path, csv::worksheetTable(figures, {u"A"_s}, grid));
    const QJsonArray records = readByPython(path);
    QCOMPARE(records.at(0).toArray().at(0).toString(), figures.at(0).name);
    QCOMPARE(records.at(0).toArray().at(1).toString(), awkward);
    QCOMPARE(records.at(1).toArray().at(1).toString(), u"1.50"_s);
}

void TestWorksheetCsv::nothingBeforeTheFirstRecalculation()
{
    Worksheet fresh;
    // The exception comes before the dialog: m_asked stays empty, so no file name was asked for.
    QVERIFY_THROWS_EXCEPTION(Error, csv::exportWorksheet(fresh, nullptr));
    QVERIFY(m_asked.isEmpty());
}

void TestWorksheetCsv::exportWritesTheChosenFile()
{
    // The old file is far longer than the new one, so if it were overwritten in place without
    // truncation its tail would remain and the byte comparison would fail.
    writeFile(m_answer, QByteArray(100000, 'x')); // replaced whole
    csv::exportWorksheet(*m_sheet, nullptr);
    QCOMPARE(m_asked.size(), 1);
    QCOMPARE(readFile(m_answer), csv::worksheetFile(*m_sheet));
    // Hidden files are listed too, so a leftover temporary or partial file from the write would
    // show up next to table.csv.
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files | QDir::Hidden), QStringList{u"table.csv"_s});
}

void TestWorksheetCsv::aCancelledDialogWritesNothing()
{
    m_answer.clear();
    csv::exportWorksheet(*m_sheet, nullptr);
    QCOMPARE(m_asked.size(), 1);
    // No file of any kind is created when the answer is empty.
    QVERIFY(QDir(m_dir->path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
}

void TestWorksheetCsv::aFailedWriteIsSaidAndLeavesNoPart_data()
{
    QTest::addColumn<bool>("fullDisk");
    QTest::newRow("no such folder") << false;
    QTest::newRow("full disk") << true;
}

// The user is told what failed and why; an old file there stays as it was
// and no part of the new one is left.
void TestWorksheetCsv::aFailedWriteIsSaidAndLeavesNoPart()
{
    QFETCH(bool, fullDisk);
    const QByteArray old = "the old table\n";
    // In the full-disk case an old file is already at the target path, so the test can check that
    // it survives; in the other case the path points into a folder that does not exist.
    if (fullDisk)
        writeFile(m_answer, old);
    else
        m_answer = m_dir->filePath(u"no such folder/table.csv"_s);

    QString text;
    if (fullDisk) {
        // A FileSizeLimit of 200 is kept alive around the export, after checking that its result()
        // is 0, so the case tests the write under that limit.
        const FileSizeLimit limit(200);
        QCOMPARE(limit.result(), 0);
        // userTextOf returns the text the user would be shown for the failure raised inside the
        // lambda.
        text = userTextOf([&] { csv::exportWorksheet(*m_sheet, nullptr); });
    } else {
        text = userTextOf([&] { csv::exportWorksheet(*m_sheet, nullptr); });
    }
    // Only the start is fixed: a sentence, the native form of the path and a colon. The reason
    // after it depends on the system, so it is not compared.
    QVERIFY2(text.startsWith(u"The table could not be saved.\n\nUnable to write to "_s +
                             QDir::toNativeSeparators(m_answer) + u": "_s),
             qPrintable(text));
    if (fullDisk) {
        // The old file keeps its bytes, and no temporary file is left next to it.
        QCOMPARE(readFile(m_answer), old);
        QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files | QDir::Hidden),
                 QStringList{u"table.csv"_s});
    } else {
        // AllEntries also lists folders, so this checks that the missing folder was not created
        // either.
        QVERIFY(QDir(m_dir->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
    }
}

QTEST_MAIN(TestWorksheetCsv)
#include "tst_worksheetcsv.moc"
