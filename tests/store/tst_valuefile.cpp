/*
 * Exercises ValueFile, the reader and writer of a sectioned key=value file, together with the
 * number text of numbers::storedText and the quoting of quoted::encode and quoted::decode. Before
 * each test, init gives it a fresh temporary folder and file path. The write and read helpers put
 * raw bytes into that file and take them out, so tests can check exact bytes. Most tests either
 * write bytes by hand, load them over the defaults() fallback and compare values, or save values,
 * compare the written bytes, and load them again to prove a round trip. defaults() fixes the
 * locale and clock, so every expected LastUpdate and default value is the same on each run.
 */
#include "Errors.h"
#include "LocaleNumbers.h"
#include "QuotedText.h"
#include "ValueFile.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <cstring>
#include <limits>

#include "CLibraryLocale.h"

using namespace Qt::StringLiterals;

// Qt Test calls each private slot as a test function, runs a slot ending in _data first to supply
// its rows, and calls the matching test once per row.
class TestValueFile : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs once, before the first test function, and checks the C library locale through the macro
    // from CLibraryLocale.h.
    void initTestCase();
    // Runs before every test function, so no test sees a file left by an earlier one.
    void init();

    void fileMadeFromNothingHasKeysInOrder();
    void missingKeysTakeTheirDefaults();
    // Each row holds the file bytes, the StoredValues key to look at, and the value expected after
    // loading over defaults().
    void unconvertibleValuesTakeTheirDefaults_data();
    void unconvertibleValuesTakeTheirDefaults();
    void valuesComeBackInNumberForm();
    void decimalSeparatorOfAnotherLocale();
    void handAddedLinesSurviveInPlace();
    void numberText_data();
    void numberText();
    void extremeNumbersSurviveTwoSaves_data();
    void extremeNumbersSurviveTwoSaves();
    void timeTheClocksSkipIsReadAsWritten_data();
    void timeTheClocksSkipIsReadAsWritten();
    void dateTimeRoundTrip_data();
    void dateTimeRoundTrip();
    void unevenDayPeriodNamesAreNotParsed();
    void nonFiniteNumbersAreNeverWritten();
    void everyLocaleReadsBackWhatItWrote();
    void saveIntoMissingFolderFails();
    void unreadableFileIsKeptAndFiguresSaved_data();
    void unreadableFileIsKeptAndFiguresSaved();
    void quotedTextIsWrittenOnOneLine_data();
    void quotedTextIsWrittenOnOneLine();
    void saleDetailsReadBackExactly_data();
    void saleDetailsReadBackExactly();
    void handWrittenSaleDetails_data();
    void handWrittenSaleDetails();

private:
    // Writes the bytes as the whole file, so a fixture replaces any earlier content, and stops the
    // run outright if it cannot.
    QString write(const QByteArray &content);
    // An empty result means either an empty file or one that could not be opened; callers do not
    // tell the two apart.
    QByteArray read() const;
    // The fallback set that most loads use, built from fixed settings.
    static StoredValues defaults();
    // defaults() plus the run flag and a startup month, the full set a save is checked against.
    static StoredValues everything();

    // Replacing this pointer destroys the previous QTemporaryDir, which by default removes that
    // folder and everything in it.
    std::unique_ptr<QTemporaryDir> m_dir;
    // Always the file vdl.ini inside m_dir; tests that need a folder or a missing parent build
    // their own path.
    QString m_path;
};

void TestValueFile::initTestCase()
{
    VDL_CHECK_C_LIBRARY_LOCALE();
}

void TestValueFile::init()
{
    // A new folder for each test, so a save here always starts with no file.
    m_dir = std::make_unique<QTemporaryDir>();
    // Without a valid folder, every path after this would point nowhere.
    QVERIFY(m_dir->isValid());
    m_path = m_dir->filePath(QStringLiteral("vdl.ini"));
}

QString TestValueFile::write(const QByteArray &content)
{
    QFile f(m_path);
    // WriteOnly truncates an existing file, and a short write counts as failure as well.
    if (!f.open(QIODevice::WriteOnly) || f.write(content) != content.size())
        qFatal("cannot write the fixture");
    return m_path;
}

QByteArray TestValueFile::read() const
{
    QFile f(m_path);
    // Returns an empty array when the file is missing, for example after a refused save.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

StoredValues TestValueFile::defaults()
{
    figures::Context context;
    // en_US, so defaults are written in the US date form.
    context.locale = QLocale(QStringLiteral("en_US"));
    // A fixed "now", so the default LastUpdate is always 6/15/2026 9:30:05 AM rather than the
    // clock time.
    context.now = QDateTime(QDate(2026, 6, 15), QTime(9, 30, 5));
    return fileDefaults(context);
}

StoredValues TestValueFile::everything()
{
    StoredValues v = defaults();
    // Written as Run=1 in the [GeneralValues] section.
    v.insert(QLatin1StringView(stateHasRun), true);
    // Written as ClosingMonth=June, as the expected file below shows.
    v.insert(QLatin1StringView(stateStartupMonth), QStringLiteral("June"));
    return v;
}

void TestValueFile::fileMadeFromNothingHasKeysInOrder()
{
    const QLocale en(QStringLiteral("en_US"));
    // The fresh folder holds no file, so the save lays out every section and key from nothing.
    ValueFile(m_path, en).save(everything());
    // Shows the layout: the sections [GeneralValues], [InitialValues], [Plan] and [SaleDetails] in
    // that order, numbers with neither grouping nor trailing zeros, text values such as
    // ClosingCosts copied as they are, sale texts in quotes with an empty one as "", and an empty
    // PreparedOn for the default date.
    const QByteArray expected = "[GeneralValues]\n"
                                "DefaultValueSet=1\n"
                                "Run=1\n"
                                "LastUpdate=6/15/2026 9:30:05 AM\n"
                                "[InitialValues]\n"
                                "OriginalLoanAmount=235000\n"
                                "OriginalTerm=360\n"
                                "OriginalInterestRate=6\n"
                                "OriginalPI=1408.94\n"
                                "DesiredSalesPrice=258000\n"
                                "FirstLoanBalance=228000\n"
                                "SecondLoanBalance=0\n"
                                "OtherLoans=0\n"
                                "PropertyTaxes=1200\n"
                                "Insurance=1800\n"
                                "AnnualHOADues=1200\n"
                                "MonthlyUtilities=370\n"
                                "MonthlyCarryingCosts=$2,128.94\n"
                                "ClosingMonth=June\n"
                                "PropertyTaxesPaid=700\n"
                                "TransferTaxPercent=0\n"
                                "TransferTaxesPaid=0\n"
                                "PrepaymentPenalty=0\n"
                                "SalesCommissionPercent=6\n"
                                "SalesCommission=15480\n"
                                "OtherSalesCommission=0\n"
                                "OtherFees=50\n"
                                "ClosingCosts=$18,810.00\n"
                                "EnteredPrepaymentPenalty=0\n"
                                "Spread=4000\n"
                                "[Plan]\n"
                                "TargetProceeds=20000\n"
                                "TargetMonths=3\n"
                                "[SaleDetails]\n"
                                "Address=\"\"\n"
                                "PreparedFor=\"\"\n"
                                "PreparedOn=\n";
    // A byte comparison, so it also pins plain "\n" line ends and the absence of a trailing blank
    // line.
    QCOMPARE(read(), expected);
    // Read back it gives exactly what was written.
    QCOMPARE(ValueFile(m_path, en).load(StoredValues()), everything());
}

void TestValueFile::missingKeysTakeTheirDefaults()
{
    // No file exists yet, so the loaded set is the fallback unchanged.
    const StoredValues none = ValueFile(m_path).load(defaults());
    QCOMPARE(none, defaults());

    // A file holding one key in one section; every other key has to come from the fallback.
    write("[InitialValues]\nSpread=2500\n");
    const StoredValues v = ValueFile(m_path).load(defaults());
    // The loaded value reads back as the double 2500.0 even though the file held a whole number.
    QCOMPARE(v.value(QStringLiteral("edtSpread")).toDouble(), 2500.0);
    // Putting the default Spread back and comparing the whole set proves that no other key was
    // changed by the load.
    StoredValues rest = v;
    rest.insert(QStringLiteral("edtSpread"), 4000.0);
    QCOMPARE(rest, defaults());
    // DefaultValueSet is missing from the file, so it takes the default of 1 seen in the full file
    // above.
    QCOMPARE(v.value(QLatin1StringView(stateValueSet)).toInt(), 1);
}

void TestValueFile::unconvertibleValuesTakeTheirDefaults_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("target");
    QTest::addColumn<QVariant>("value");

    // A value that differs from the default and converts cleanly is kept: 5 stays 5 rather than
    // falling back to 1.
    QTest::newRow("value set 5 kept") << QByteArray("[GeneralValues]\nDefaultValueSet=5\n")
                                      << stateValueSet << QVariant(5);
    // OriginalTerm is a whole number: text, a value too large (40000) or a fraction (12.5) each
    // give the default of 360.
    QTest::newRow("term with letters") << QByteArray("[InitialValues]\nOriginalTerm=abc\n")
                                       << "edtVDPOriginalTerm" << QVariant(360);
    QTest::newRow("term past the field") << QByteArray("[InitialValues]\nOriginalTerm=40000\n")
                                         << "edtVDPOriginalTerm" << QVariant(360);
    QTest::newRow("term decimal") << QByteArray("[InitialValues]\nOriginalTerm=12.5\n")
                                  << "edtVDPOriginalTerm" << QVariant(360);
    // A negative whole number is accepted as it stands; the check here covers form, not sign.
    QTest::newRow("negative term kept") << QByteArray("[InitialValues]\nOriginalTerm=-12\n")
                                        << "edtVDPOriginalTerm" << QVariant(-12);
    // An empty value is not read as zero; the default 235000 stays.
    QTest::newRow("empty loan") << QByteArray("[InitialValues]\nOriginalLoanAmount=\n")
                                << "edtVDPOriginalLoanAmount" << QVariant(235000.0);
    // The words nan and inf are refused, so a loaded double is always finite.
    QTest::newRow("not a number") << QByteArray("[InitialValues]\nOtherFees=nan\n")
                                  << "edtVDPOtherFees" << QVariant(50.0);
    QTest::newRow("infinite") << QByteArray("[InitialValues]\nOtherFees=inf\n")
                              << "edtVDPOtherFees" << QVariant(50.0);
    // The file never holds grouping: a second separator makes a number unreadable.
    QTest::newRow("grouped") << QByteArray("[InitialValues]\nDesiredSalesPrice=1,300,000\n")
                             << "edtVDPDesiredSalesPrice" << QVariant(258000.0);
    QTest::newRow("grouped with decimals")
        << QByteArray("[InitialValues]\nDesiredSalesPrice=300.000,50\n")
        << "edtVDPDesiredSalesPrice" << QVariant(258000.0);
    QTest::newRow("blank inside") << QByteArray("[InitialValues]\nDesiredSalesPrice=300 000\n")
                                  << "edtVDPDesiredSalesPrice" << QVariant(258000.0);
    // A leading plus sign is accepted: +75 loads as 75.
    QTest::newRow("plus sign") << QByteArray("[InitialValues]\nOtherFees=+75\n")
                               << "edtVDPOtherFees" << QVariant(75.0);
    // "7E" has no exponent digits, "0x1F" is hex and "1E999" overflows a double; each of them
    // falls back to the default of 50.
    QTest::newRow("exponent without digits") << QByteArray("[InitialValues]\nOtherFees=7E\n")
                                             << "edtVDPOtherFees" << QVariant(50.0);
    QTest::newRow("hex") << QByteArray("[InitialValues]\nOtherFees=0x1F\n")
                         << "edtVDPOtherFees" << QVariant(50.0);
    QTest::newRow("overflowing number") << QByteArray("[InitialValues]\nOtherFees=1E999\n")
                                        << "edtVDPOtherFees" << QVariant(50.0);
    // 99999999999 does not fit an int, so DefaultValueSet falls back to 1 rather than being cut
    // down.
    QTest::newRow("value set past an int") << QByteArray("[GeneralValues]\nDefaultValueSet=99999999999\n")
                                           << stateValueSet << QVariant(1);
    // Exponent notation is read: 1.5E-6 loads as 0.0000015.
    QTest::newRow("scientific") << QByteArray("[InitialValues]\nOtherFees=1.5E-6\n")
                                << "edtVDPOtherFees" << QVariant(1.5e-6);
    // Section and key names are matched without regard to case.
    QTest::newRow("case of names") << QByteArray("[initialvalues]\notherfees=75\n")
                                   << "edtVDPOtherFees" << QVariant(75.0);
    // Any whole number other than zero sets the flag, so 7 gives true.
    QTest::newRow("flag any whole number") << QByteArray("[GeneralValues]\nRun=7\n")
                                           << stateHasRun << QVariant(true);
    QTest::newRow("flag zero") << QByteArray("[GeneralValues]\nRun=0\n") << stateHasRun
                               << QVariant(false);
    // Text does not count as a whole number, and "yes" gives false.
    QTest::newRow("flag text") << QByteArray("[GeneralValues]\nRun=yes\n") << stateHasRun
                               << QVariant(false);
    // An unreadable date gives the fallback's LastUpdate, which is the fixed "now" from
    // defaults().
    QTest::newRow("bad date") << QByteArray("[GeneralValues]\nLastUpdate=yesterday\n")
                              << stateLastUpdate
                              << QVariant(QDateTime(QDate(2026, 6, 15), QTime(9, 30, 5)));
    // Text keys take the value as it stands, with no conversion to fail.
    QTest::newRow("text as is") << QByteArray("[InitialValues]\nClosingCosts=whatever it says\n")
                                << "lblClosingCosts" << QVariant(QStringLiteral("whatever it says"));
}

void TestValueFile::unconvertibleValuesTakeTheirDefaults()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, target);
    write(content);
    // The locale is given explicitly, so the outcome does not depend on the machine's own
    // settings.
    const StoredValues v = ValueFile(m_path, QLocale(QStringLiteral("en_US"))).load(defaults());
    // QTEST compares the loaded value with the row's "value" column.
    QTEST(v.value(target), "value");
}

void TestValueFile::valuesComeBackInNumberForm()
{
    const QLocale en(QStringLiteral("en_US"));
    // Numbers with trailing zeros, and a LastUpdate holding only a date.
    write("[GeneralValues]\nDefaultValueSet=5\nRun=1\nLastUpdate=6/15/2026\n"
          "[InitialValues]\nOriginalLoanAmount=235000.00\nOriginalPI=1408.940\n");
    const StoredValues v = ValueFile(m_path, en).load(defaults());
    // Saving what was loaded rewrites the file in the writer's form.
    ValueFile(m_path, en).save(v);
    const QByteArray saved = read();
    // The trailing zeros are dropped (235000.00 becomes 235000, 1408.940 becomes 1408.94), while
    // the date without a time keeps its short form and gains no time of day.
    QVERIFY(saved.startsWith("[GeneralValues]\nDefaultValueSet=5\nRun=1\nLastUpdate=6/15/2026\n"
                             "[InitialValues]\nOriginalLoanAmount=235000\nOriginalPI=1408.94\n"));
    // A key missing from the file is added with its default when saving.
    QVERIFY(saved.contains("\nSpread=4000\n"));
}

void TestValueFile::decimalSeparatorOfAnotherLocale()
{
    // Written under German settings, read under US ones and back: a single
    // "," or "." can only be the decimal separator, so nothing is lost.
    const QLocale de(QStringLiteral("de_DE"));
    // The same values are then read back under en_US.
    const QLocale en(QStringLiteral("en_US"));
    StoredValues v = everything();
    // Values with decimals, so the separator of each locale shows in the file.
    v.insert(QStringLiteral("edtVDPOriginalInterestRate"), 6.875);
    v.insert(QStringLiteral("edtVDPSalesCommissionPercent"), 5.5);
    v.insert(QStringLiteral("edtVDPOriginalPI"), 1523.17);
    ValueFile(m_path, de).save(v);
    // Under de_DE a comma separates the decimals, and there is no grouping.
    QVERIFY(read().contains("OriginalPI=1523,17\n"));
    QVERIFY(read().contains("OriginalInterestRate=6,875\n"));

    // A lone comma is still read as the decimal point under en_US.
    const StoredValues back = ValueFile(m_path, en).load(defaults());
    QCOMPARE(back.value(QStringLiteral("edtVDPOriginalPI")).toDouble(), 1523.17);
    QCOMPARE(back.value(QStringLiteral("edtVDPOriginalInterestRate")).toDouble(), 6.875);
    QCOMPARE(back.value(QStringLiteral("edtVDPSalesCommissionPercent")).toDouble(), 5.5);
    QCOMPARE(back.value(QStringLiteral("edtVDPOriginalLoanAmount")).toDouble(), 235000.0);
    QCOMPARE(back.value(QStringLiteral("edtVDPOriginalTerm")).toInt(), 360);

    // Saved under en_US, the same value is written with a point.
    ValueFile(m_path, en).save(back);
    QVERIFY(read().contains("OriginalInterestRate=6.875\n"));
    // And the point is read correctly under de_DE.
    const StoredValues again = ValueFile(m_path, de).load(defaults());
    QCOMPARE(again.value(QStringLiteral("edtVDPOriginalInterestRate")).toDouble(), 6.875);
    QCOMPARE(again.value(QStringLiteral("edtVDPOriginalPI")).toDouble(), 1523.17);
}

void TestValueFile::handAddedLinesSurviveInPlace()
{
    // Holds a comment line, a section unknown to the program, an unknown key, CRLF line ends,
    // blank lines between sections and a lowercase key name.
    const QByteArray before = "; my notes\r\n"
                              "[Extra]\r\n"
                              "Colour=blue\r\n"
                              "\r\n"
                              "[InitialValues]\r\n"
                              "Mine=1\r\n"
                              "OtherFees=75\r\n"
                              "\r\n"
                              "[GeneralValues]\r\n"
                              "run=0\r\n";
    write(before);
    const QLocale en(QStringLiteral("en_US"));
    // "run=0" is matched to the Run key whatever its case.
    StoredValues v = ValueFile(m_path, en).load(defaults());
    QCOMPARE(v.value(QStringLiteral("edtVDPOtherFees")).toDouble(), 75.0);
    v.insert(QLatin1StringView(stateHasRun), true);
    v.insert(QStringLiteral("edtVDPOtherFees"), 80.0);
    // The save updates the existing file instead of replacing it.
    ValueFile(m_path, en).save(v);

    const QByteArray after = read();
    // The comment, the [Extra] section and the key Mine are kept where they stood, OtherFees is
    // changed on its own line, and the missing keys of [InitialValues] follow the last existing
    // key of that section, in CRLF.
    QVERIFY2(after.startsWith("; my notes\r\n[Extra]\r\nColour=blue\r\n\r\n[InitialValues]\r\n"
                              "Mine=1\r\nOtherFees=80\r\nOriginalLoanAmount=235000\r\n"),
             after.constData());
    // New keys go before the blank line that closes a section, and the lowercase "run" keeps its
    // spelling but now holds 1, with the missing [GeneralValues] keys after it.
    QVERIFY(after.contains("\r\nSpread=4000\r\n\r\n[GeneralValues]\r\nrun=1\r\n"
                           "DefaultValueSet=1\r\nLastUpdate="));
    // No bare "\n" line end was mixed into the CRLF file.
    QVERIFY(!after.contains("\n\n"));
    // The updated key was not appended a second time.
    QCOMPARE(after.count("OtherFees="), 1);
}

void TestValueFile::numberText_data()
{
    // Each row gives a locale, a double and the exact text expected for the file.
    QTest::addColumn<QString>("locale");
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");

    QTest::newRow("whole") << "en_US" << 235000.0 << "235000";
    QTest::newRow("cents") << "en_US" << 1408.94 << "1408.94";
    // Zero and whole numbers are written with no decimals.
    QTest::newRow("zero") << "en_US" << 0.0 << "0";
    QTest::newRow("negative") << "en_US" << -4000.0 << "-4000";
    // The shortest text that reads back to the same double.
    QTest::newRow("all digits") << "en_US" << 1408.943734191125 << "1408.943734191125";
    QTest::newRow("one tenth and two") << "en_US" << 0.1 + 0.2 << "0.30000000000000004";
    // No group separator is written even for large values under en_US.
    QTest::newRow("no grouping") << "en_US" << 12345678.5 << "12345678.5";
    // Small values use an upper-case E and an unpadded exponent.
    QTest::newRow("tiny") << "en_US" << 0.0000025 << "2.5E-6";
    // The decimal separator follows the locale.
    QTest::newRow("de cents") << "de_DE" << 1408.94 << "1408,94";
    // Hebrew and Arabic settings put direction marks into their minus sign;
    // the file gets a plain one.
    QTest::newRow("he negative") << "he_IL" << -4000.5 << "-4000.5";
    // The Arabic decimal separator U+066B is kept while the digits and the minus sign stay plain.
    QTest::newRow("ar negative") << "ar_EG" << -4000.5 << "-4000\u066b5";
    QTest::newRow("fa tiny negative") << "fa_IR" << -0.0000025 << "-2\u066b5E-6";
}

void TestValueFile::numberText()
{
    QFETCH(QString, locale);
    QFETCH(double, value);
    // The text is checked directly, without going through a file.
    QTEST(numbers::storedText(value, QLocale(locale)), "text");
}

void TestValueFile::dateTimeRoundTrip_data()
{
    // Each row: the locale used for both save and load, the date-time, and the exact LastUpdate
    // line expected in the file.
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QDateTime>("when");
    QTest::addColumn<QByteArray>("stored");

    QTest::newRow("en afternoon") << "en_US" << QDateTime(QDate(2026, 12, 11), QTime(14, 5, 9))
                                  << QByteArray("LastUpdate=12/11/2026 2:05:09 PM\n");
    // At midnight only the date is written.
    QTest::newRow("en midnight") << "en_US" << QDateTime(QDate(2026, 12, 11), QTime(0, 0))
                                 << QByteArray("LastUpdate=12/11/2026\n");
    // de_DE writes day.month.year and a 24-hour clock.
    QTest::newRow("de afternoon") << "de_DE" << QDateTime(QDate(2026, 12, 11), QTime(14, 5, 9))
                                  << QByteArray("LastUpdate=11.12.2026 14:05:09\n");
    // 250 ms after midnight still counts as midnight, because the time is kept only to the second.
    QTest::newRow("just after midnight") << "en_US"
                                         << QDateTime(QDate(2026, 12, 11), QTime(0, 0, 0, 250))
                                         << QByteArray("LastUpdate=12/11/2026\n");
    // The year is written with all four digits.
    QTest::newRow("last century") << "en_US" << QDateTime(QDate(1999, 1, 2), QTime(3, 4, 5))
                                  << QByteArray("LastUpdate=1/2/1999 3:04:05 AM\n");
    // Ewe's morning and afternoon names differ in length, which Qt cannot
    // read safely: the time goes into the file in the form every locale reads.
    QTest::newRow("ee morning") << "ee_GH" << QDateTime(QDate(2024, 2, 29), QTime(9, 30, 5))
                                << QByteArray("LastUpdate=2024-02-29 09:30:05\n");
    // A date alone carries no day period, so it needs no ISO fallback.
    QTest::newRow("ee midnight") << "ee_GH" << QDateTime(QDate(2024, 2, 29), QTime(0, 0))
                                 << QByteArray("LastUpdate=2/29/2024\n");
}

// A number that is no number never reaches the file as "nan" or "inf": the
// key is written empty and loads as its default.
void TestValueFile::nonFiniteNumbersAreNeverWritten()
{
    StoredValues v = everything();
    // Neither value can be written as a number.
    v.insert(QStringLiteral("edtVDPOtherFees"), std::numeric_limits<double>::quiet_NaN());
    v.insert(QStringLiteral("edtSpread"), -std::numeric_limits<double>::infinity());
    // de_DE, so nothing depends on the en_US forms.
    ValueFile(m_path, QLocale(QStringLiteral("de_DE"))).save(v);
    const QByteArray saved = read();
    QVERIFY2(saved.contains("\nOtherFees=\n") && saved.contains("\nSpread=\n"), saved.constData());
    // Compared in lower case, so forms such as "NaN" or "INF" are caught as well.
    QVERIFY2(!saved.toLower().contains("nan") && !saved.toLower().contains("inf"), saved.constData());
    const StoredValues back = ValueFile(m_path, QLocale(QStringLiteral("de_DE"))).load(defaults());
    // Both keys load as their defaults, since an empty value is refused.
    QCOMPARE(back.value(QStringLiteral("edtVDPOtherFees")), defaults().value(QStringLiteral("edtVDPOtherFees")));
    QCOMPARE(back.value(QStringLiteral("edtSpread")), defaults().value(QStringLiteral("edtSpread")));
}

// A time written by hand with such a day period is not read (and, under the
// address sanitizer, not read past the end of a string either).
void TestValueFile::unevenDayPeriodNamesAreNotParsed()
{
    const QLocale ewe(QStringLiteral("ee_GH"));
    // The test means nothing unless this locale's AM and PM names differ in length.
    QVERIFY(ewe.amText().size() != ewe.pmText().size()); // the case this is about
    // A fallback different from the one in defaults(), so it cannot be mistaken for a date that
    // was read.
    const QDateTime fallback(QDate(2020, 1, 1), QTime(1, 2, 3));
    StoredValues d = defaults();
    d.insert(QLatin1StringView(stateLastUpdate), fallback);
    // One time before noon with an upper-case period name and one after noon with a lower-case
    // one, so both period names are tried.
    for (const QString &time : {ewe.toString(QDateTime(QDate(2024, 2, 29), QTime(0, 0)),
                                             QStringLiteral("M/d/yyyy AP 'ga' h:mm:ss")),
                                ewe.toString(QDateTime(QDate(2024, 2, 29), QTime(14, 0)),
                                             QStringLiteral("M/d/yyyy ap 'ga' h:mm:ss"))}) {
        write("[GeneralValues]\nLastUpdate=" + time.toUtf8() + "\n");
        const StoredValues back = ValueFile(m_path, ewe).load(d);
        // Neither form is read, so the fallback comes back.
        QCOMPARE(back.value(QLatin1StringView(stateLastUpdate)).toDateTime(), fallback);
    }
}

void TestValueFile::dateTimeRoundTrip()
{
    QFETCH(QString, locale);
    QFETCH(QDateTime, when);
    QFETCH(QByteArray, stored);
    StoredValues v = everything();
    v.insert(QLatin1StringView(stateLastUpdate), when);
    ValueFile(m_path, QLocale(locale)).save(v);
    // The failure message shows the whole file.
    QVERIFY2(read().contains(stored), read().constData());
    // Loaded under the same locale it was saved with.
    const StoredValues back = ValueFile(m_path, QLocale(locale)).load(defaults());
    // Kept to the second.
    QCOMPARE(back.value(QLatin1StringView(stateLastUpdate)).toDateTime(),
             when.addMSecs(-when.time().msec()));
}

// For every locale Qt knows: what the program writes under it, it reads back
// under it. Signed numbers with decimals, tiny ones, negative whole numbers,
// and date-times with and without a time of day.
void TestValueFile::everyLocaleReadsBackWhatItWrote()
{
    // With every field set to Any, this lists every locale Qt has data for.
    const QList<QLocale> locales =
        QLocale::matchingLocales(QLocale::AnyLanguage, QLocale::AnyScript, QLocale::AnyTerritory);
    // An afternoon, a midnight on a leap day, and a morning in another century.
    const QDateTime times[] = {QDateTime(QDate(2026, 12, 11), QTime(14, 30, 5)),
                               QDateTime(QDate(2024, 2, 29), QTime(0, 0)),
                               QDateTime(QDate(1999, 7, 1), QTime(9, 5, 0))};
    StoredValues v = everything();
    // Negative values of each kind: a whole double, a double with many digits, a tiny double in
    // exponent form, and two ints.
    v.insert(QStringLiteral("edtSpread"), -1000.0);
    v.insert(QStringLiteral("edtVDPOriginalPI"), -1408.943600787);
    v.insert(QStringLiteral("edtVDPOtherFees"), -0.0000025);
    v.insert(QStringLiteral("edtVDPOriginalTerm"), -32768);
    v.insert(QLatin1StringView(stateValueSet), -5);
    int checked = 0;
    QStringList isoDates; // locales whose own date and time forms do not read back
    for (const QLocale &locale : locales) {
        for (const QDateTime &when : times) {
            v.insert(QLatin1StringView(stateLastUpdate), when);
            ValueFile(m_path, locale).save(v);
            // A locale that fell back to the ISO form is noted by name; falling back is not a
            // failure.
            if (read().contains("\nLastUpdate=2026-12-11 14:30:05"))
                isoDates << locale.name();
            // An empty fallback, so every value has to come from the file itself.
            const StoredValues back = ValueFile(m_path, locale).load(StoredValues());
            // The whole set is compared first, and only on a mismatch is each key checked, so the
            // failure names the locale and the key and shows the file.
            if (back != v) {
                for (auto it = v.cbegin(); it != v.cend(); ++it) {
                    QVERIFY2(back.value(it.key()) == it.value(),
                             qPrintable(QStringLiteral("%1, %2: %3").arg(locale.name(), it.key(),
                                                                         QString::fromUtf8(read()))));
                }
            }
            // Removed so the next save writes a new file instead of updating lines left by the
            // previous locale.
            QVERIFY(QFile::remove(m_path));
        }
        ++checked;
    }
    qInfo("%d locales read back what they wrote; %lld of them store the date-time in ISO form: %s",
          checked, qlonglong(isoDates.size()), qPrintable(isoDates.join(u' ')));
    // Guards against a locale list so short that the loop would prove little.
    QVERIFY(checked > 300);
}

void TestValueFile::extremeNumbersSurviveTwoSaves_data()
{
    QTest::addColumn<QString>("locale");
    QTest::newRow("en_US") << "en_US";
    QTest::newRow("de_DE") << "de_DE";
    QTest::newRow("ar_EG") << "ar_EG";
}

void TestValueFile::extremeNumbersSurviveTwoSaves()
{
    // Written with fewer digits, the largest double would round above itself
    // and come back as its default.
    QFETCH(QString, locale);
    const QLocale l(locale);
    // The largest double and its negative, the smallest normal double, the smallest denormal one,
    // negative zero, and 0.1 + 0.2, which needs 17 significant digits.
    const std::pair<const char *, double> extremes[] = {
        {"edtVDPOriginalLoanAmount", std::numeric_limits<double>::max()},
        {"edtVDPDesiredSalesPrice", -std::numeric_limits<double>::max()},
        {"edtVDPOtherFees", std::numeric_limits<double>::min()},
        {"edtVDPOtherLoans", std::numeric_limits<double>::denorm_min()},
        {"edtSpread", -0.0},
        {"edtVDPOriginalInterestRate", 0.1 + 0.2},
    };
    StoredValues v = everything();
    for (auto [name, value] : extremes)
        v.insert(QLatin1StringView(name), value);
    ValueFile(m_path, l).save(v);
    const QByteArray first = read();
    // Checked in two parts, because the decimal separator between the "1" and the other digits
    // differs from locale to locale.
    QVERIFY2(first.contains("OriginalLoanAmount=1") && first.contains("7976931348623157E+308"),
             first.constData());
    const StoredValues once = ValueFile(m_path, l).load(defaults());
    ValueFile(m_path, l).save(once);
    // Loading and saving again gives the very same bytes.
    QCOMPARE(read(), first);
    const StoredValues twice = ValueFile(m_path, l).load(defaults());
    for (auto [name, value] : extremes) {
        const double back = twice.value(QLatin1StringView(name)).toDouble();
        // Bits are compared rather than values, because -0.0 == 0.0 would pass even if the sign
        // were lost.
        QVERIFY2(std::memcmp(&back, &value, sizeof value) == 0, name);
    }
}

void TestValueFile::timeTheClocksSkipIsReadAsWritten_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<QByteArray>("saved"); // in the user's form
    // In Berlin the clocks went from 2:00 to 3:00 on 29 March 2026.
    QTest::newRow("en_US") << "en_US" << QByteArray("3/29/2026 2:30:00 AM")
                           << QByteArray("3/29/2026 2:30:00 AM");
    QTest::newRow("de_DE") << "de_DE" << QByteArray("29.03.2026 02:30:00")
                           << QByteArray("29.03.2026 02:30:00");
    // A date-time in ISO form is read, and the next save writes it in the locale's own form.
    QTest::newRow("ISO") << "en_US" << QByteArray("2026-03-29 02:30:00")
                         << QByteArray("3/29/2026 2:30:00 AM");
}

void TestValueFile::timeTheClocksSkipIsReadAsWritten()
{
    QFETCH(QString, locale);
    QFETCH(QByteArray, stored);
    QFETCH(QByteArray, saved);
    // The previous zone is read so that it can be put back.
    const QByteArray zone = qgetenv("TZ");
    qputenv("TZ", "Europe/Berlin");
    // The guard puts TZ back when the function returns, including an early return from a failed
    // check.
    const auto restore = qScopeGuard([zone] { qputenv("TZ", zone); });
    // Under this zone 2:30 that day does not exist, which is the case being tested.
    QVERIFY(!QDateTime(QDate(2026, 3, 29), QTime(2, 30)).isValid()); // the hour is skipped

    const QLocale l(locale);
    write("[GeneralValues]\nLastUpdate=" + stored + "\n");
    const StoredValues v = ValueFile(m_path, l).load(defaults());
    const QDateTime when = v.value(QLatin1StringView(stateLastUpdate)).toDateTime();
    // The date and time come back as written, not moved to 3:30 or to another day.
    QCOMPARE(when.date(), QDate(2026, 3, 29));
    QCOMPARE(when.time(), QTime(2, 30));
    // Carried to the next save as it was written.
    ValueFile(m_path, l).save(v);
    QVERIFY2(read().contains("\nLastUpdate=" + saved + "\n"), read().constData());
}

void TestValueFile::saveIntoMissingFolderFails()
{
    const QString path = m_dir->filePath(QStringLiteral("no/such/folder/vdl.ini"));
    // Save throws Error when the parent folder is missing.
    QVERIFY_THROWS_EXCEPTION(Error, ValueFile(path).save(everything()));
    // And it leaves no file behind.
    QVERIFY(!QFile::exists(path));
}

void TestValueFile::unreadableFileIsKeptAndFiguresSaved_data()
{
    QTest::addColumn<QByteArray>("content");
    // When true, a folder is made at the file's path instead of writing content.
    QTest::addColumn<bool>("folder");
    // Bigger than any value file: loading ignores it.
    QTest::newRow("too large") << "; notes\n" + QByteArray(2 * 1024 * 1024, 'x') + "\n" << false;
    // Text in a two-byte encoding.
    QTest::newRow("UTF-16") << QByteArray("\xFF\xFE[\0S\0]\0\r\0\n\0", 12) << false;
    // The sizes are given explicitly because the bytes contain NULs: 9 bytes before the section
    // name, plus 15 for "[GeneralValues]", make 24, and the UTF-16 row is 12 bytes. A section name
    // present in the bytes does not make the file readable.
    QTest::newRow("binary") << QByteArray("\x7F" "ELF\x02\x01\0\0\0[GeneralValues]", 24) << false;
    // Something that is no file at all.
    QTest::newRow("folder") << QByteArray() << true;
}

void TestValueFile::unreadableFileIsKeptAndFiguresSaved()
{
    QFETCH(QByteArray, content);
    QFETCH(bool, folder);
    // A folder at the file's path, which no read can open as a file.
    if (folder)
        QVERIFY(QDir().mkdir(m_path));
    else
        write(content);
    // Loading a refused file gives the fallback unchanged.
    QCOMPARE(ValueFile(m_path).load(defaults()), defaults());

    // The refused file is kept under a name of its own, never written over,
    // and the figures are saved.
    const QLocale en(QStringLiteral("en_US"));
    // Save returns the new name of the refused file.
    const QString keptAs = ValueFile(m_path, en).save(everything());
    QVERIFY(keptAs.startsWith(m_path + QStringLiteral(".unreadable-")));
    // The name ends with ".unreadable-", then eight digits, a dash and six digits.
    QVERIFY(QRegularExpression(QStringLiteral("\\.unreadable-\\d{8}-\\d{6}$")).match(keptAs).hasMatch());
    if (folder) {
        // A refused folder is kept as a folder.
        QVERIFY(QFileInfo(keptAs).isDir());
    } else {
        QFile kept(keptAs);
        QVERIFY(kept.open(QIODevice::ReadOnly));
        // The refused content is kept byte for byte.
        QCOMPARE(kept.readAll(), content);
    }
    // A new file was written in its place, and it reads back fully.
    QCOMPARE(ValueFile(m_path, en).load(StoredValues()), everything());

    // A second refused file in the same second gets a name of its own too.
    QVERIFY(QFile::remove(m_path));
    // Only two bytes, but they are refused just the same.
    write("\xFF\xFE");
    const QString second = ValueFile(m_path).save(everything());
    // The second refused file also got a name.
    QVERIFY(!second.isEmpty());
    // The two kept names differ, so the first one was not written over.
    QVERIFY(second != keptAs);
    QVERIFY(QFileInfo::exists(keptAs));
}

// The written form of a text, escapes and all: one line, in quotes, with
// nothing the file service would trim or cut.
void TestValueFile::quotedTextIsWrittenOnOneLine_data()
{
    // Each row: the text as stored and its exact written form, quotes included.
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("written");
    // A null string is written as two quote marks.
    QTest::newRow("empty") << QString() << u"\"\""_s;
    QTest::newRow("blanks kept") << u"  a b  "_s << u"\"  a b  \""_s;
    // A quote or a backslash gets a backslash in front of it.
    QTest::newRow("quote and backslash") << u"say \"hi\" \\o/"_s << u"\"say \\\"hi\\\" \\\\o/\""_s;
    QTest::newRow("line breaks and tab") << u"a\r\nb\tc"_s << u"\"a\\u000D\\u000Ab\\u0009c\""_s;
    QTest::newRow("delete") << u"x\x7f"_s << u"\"x\\u007F\""_s;
    // A lone surrogate, which cannot be written as UTF-8, is escaped.
    QTest::newRow("lone surrogate") << QString(QChar(0xD800)) << u"\"\\uD800\""_s;
    // A valid surrogate pair, like right-to-left letters, is written unchanged.
    QTest::newRow("pair kept as it is") << u"\U0001F3E0"_s << u"\"\U0001F3E0\""_s;
    QTest::newRow("right-to-left as it is") << u"\u05E9\u05D3\u05E8\u05D5\u05EA"_s
                                            << u"\"\u05E9\u05D3\u05E8\u05D5\u05EA\""_s;
}

void TestValueFile::quotedTextIsWrittenOnOneLine()
{
    QFETCH(QString, text);
    QFETCH(QString, written);
    QCOMPARE(quoted::encode(text), written);
    // Decoding the written form gives back the original text wrapped in an optional.
    QCOMPARE(quoted::decode(written), std::optional<QString>(text));
}

void TestValueFile::saleDetailsReadBackExactly_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("text");
    // Each pair holds a row name and a text built to break a naive writer or reader.
    const QString hostile[][2] = {
        {u"INI syntax"_s, u"[SaleDetails]; Address = 12 Main St"_s},
        {u"leading and trailing blanks"_s, u"   12 Main St   "_s},
        {u"quotes"_s, u"\"the \"Elms\"\""_s},
        {u"backslashes"_s, u"C:\\homes\\ \\u0041 \\"_s},
        {u"right to left"_s, u"\u05E8\u05D7\u05D5\u05D1 \u05D4\u05E8\u05E6\u05DC 12"_s},
        {u"direction marks"_s, u"\u200F12\u200E Main"_s},
        {u"Chinese"_s, u"\u6771\u4EAC\u90FD\u6E2F\u533A 1-2-3"_s},
        {u"emoji"_s, u"\U0001F3E0 home"_s},
        {u"line breaks and tabs"_s, u"line 1\nline 2\r\n\tend\r"_s},
        {u"NUL"_s, u"a"_s + QChar(0) + u"b"_s},
        {u"lone surrogate"_s, u"x"_s + QChar(0xDC00)},
        {u"only a quote"_s, u"\""_s},
        {u"only blanks"_s, u"   "_s},
    };
    // Every text under three locales, 39 rows in all.
    for (const char *locale : {"en_US", "de_DE", "he_IL"}) {
        for (const auto &[name, text] : hostile)
            QTest::addRow("%s, %s", locale, qPrintable(name)) << QString::fromLatin1(locale) << text;
    }
}

// Any text of the sale details comes back exactly, whatever the regional
// settings, and the file stays one line per key that any editor shows.
void TestValueFile::saleDetailsReadBackExactly()
{
    QFETCH(QString, locale);
    QFETCH(QString, text);
    const QLocale l(locale);
    StoredValues v = everything();
    // The same text goes into two sale fields, one of them with a prefix.
    v.insert(QLatin1StringView(stateSaleAddress), text);
    v.insert(QLatin1StringView(stateSalePreparedFor), u"for "_s + text);
    // A leap day, which is written in ISO form whatever the locale.
    v.insert(QLatin1StringView(stateSalePreparedOn), QDate(2024, 2, 29));
    ValueFile(m_path, l).save(v);
    // The loaded set must equal the saved one exactly, every text included.
    QCOMPARE(ValueFile(m_path, l).load(StoredValues()), v);

    const QByteArray file = read();
    // mid(1) drops the encoded text's opening quote, because the expected line already holds one;
    // the check pins the order of keys, the prefix inside the quotes, and the final line end.
    QVERIFY2(file.endsWith("[SaleDetails]\nAddress=\"" + quoted::encode(text).toUtf8().mid(1) +
                           "\nPreparedFor=\"for " + quoted::encode(text).toUtf8().mid(1) +
                           "\nPreparedOn=2024-02-29\n"),
             file.constData());
    // NUL and CR inside the texts appear in the file only as escapes.
    QVERIFY(!file.contains('\0'));
    QVERIFY(!file.contains('\r'));
    // A second save of what was read writes the same bytes.
    ValueFile(m_path, l).save(ValueFile(m_path, l).load(StoredValues()));
    QCOMPARE(read(), file);
}

// What a person may write by hand: a text without quotes is taken as it
// stands, so is one whose quotes are broken; a date that is none takes the
// default, and nothing written is no date chosen.
void TestValueFile::handWrittenSaleDetails_data()
{
    // Each row: one line under [SaleDetails], the key to check, and the value expected.
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<QString>("target");
    QTest::addColumn<QVariant>("value");
    const QString address = QLatin1StringView(stateSaleAddress);
    const QString on = QLatin1StringView(stateSalePreparedOn);
    QTest::newRow("no quotes") << "Address=12 Main St"_ba << address << QVariant(u"12 Main St"_s);
    // Blanks outside the quotes are dropped, and those inside are kept.
    QTest::newRow("quotes and blanks around") << "Address=  \" 12 \"  "_ba << address
                                              << QVariant(u" 12 "_s);
    // A value with broken quoting or a bad escape is taken whole, quote marks and backslashes
    // included.
    QTest::newRow("no closing quote") << "Address=\"12 Main"_ba << address
                                      << QVariant(u"\"12 Main"_s);
    QTest::newRow("bare quote inside") << "Address=\"12 \"Main\""_ba << address
                                       << QVariant(u"\"12 \"Main\""_s);
    QTest::newRow("unknown escape") << "Address=\"a\\qb\""_ba << address
                                    << QVariant(u"\"a\\qb\""_s);
    QTest::newRow("short escape") << "Address=\"a\\u00e\""_ba << address
                                  << QVariant(u"\"a\\u00e\""_s);
    // Hex digits of an escape may be of either case.
    QTest::newRow("escapes of either case") << "Address=\"\\u00e9t\\u00E9\""_ba << address
                                            << QVariant(u"\u00e9t\u00e9"_s);
    QTest::newRow("date") << "PreparedOn=2026-06-15"_ba << on << QVariant(QDate(2026, 6, 15));
    // An empty value gives a null date.
    QTest::newRow("no date") << "PreparedOn="_ba << on << QVariant(QDate());
    // 2026 has no 29 February, so the fallback null date comes back.
    QTest::newRow("no such day") << "PreparedOn=2026-02-29"_ba << on << QVariant(QDate());
    // Only the ISO form is read, so a local form gives the fallback.
    QTest::newRow("local date form") << "PreparedOn=15.06.2026"_ba << on << QVariant(QDate());
}

void TestValueFile::handWrittenSaleDetails()
{
    QFETCH(QByteArray, line);
    QFETCH(QString, target);
    QFETCH(QVariant, value);
    write("[SaleDetails]\n" + line + "\n");
    StoredValues fallback = defaults();
    // The fallback date is null, so empty and refused dates both compare equal to QDate().
    fallback.insert(QLatin1StringView(stateSalePreparedOn), QDate());
    // No locale is given, so the loader's own default applies.
    const StoredValues v = ValueFile(m_path).load(fallback);
    QCOMPARE(v.value(target), value);
    // The value must also have the type that figures::valueType gives for this key, not just
    // compare equal.
    QCOMPARE(v.value(target).metaType(), figures::valueType(*figures::find(target)));
}

// Provides main with a QCoreApplication and no GUI; the moc include is needed because the Q_OBJECT
// class is declared in this .cpp file.
QTEST_GUILESS_MAIN(TestValueFile)
#include "tst_valuefile.moc"
