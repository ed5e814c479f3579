// The one set of number rules, as the entry fields, the value file and the
// money texts use them. The suite runs this once more under the C library's
// German locale, where a function that follows it would read "6,875" as 6.

#include "Figures.h"
#include "LocaleNumbers.h"

#include <QTest>

#include "CLibraryLocale.h"

#include <cfloat>
#include <cmath>
#include <cstring>
#include <limits>

// Checks the numbers module's rules for reading typed and stored texts, writing stored texts and
// judging text while it is typed. Each test is data-driven: a _data slot builds rows of locale
// name, input and expected result, and the matching slot fetches a row, builds a QLocale from the
// name and calls a numbers:: function, with figures::maskOf supplying the mask for each field
// kind. readAs routes the entry parsers and the stored parsers through one Reader column, so a
// single table covers both paths, and NaN in the value column marks a row that must be refused.
class TestLocaleNumbers : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void reading_data();
    void reading();
    void storedTextReadsBackTheSameDouble_data();
    void storedTextReadsBackTheSameDouble();
    void storedTextForms_data();
    void storedTextForms();
    void typingStates_data();
    void typingStates();
};

// Runs once before any data row, so the CLibraryLocale.h check holds before anything is parsed.
void TestLocaleNumbers::initTestCase()
{
    VDL_CHECK_C_LIBRARY_LOCALE();
}

namespace {

// How a text is read: as typed into a field of a kind, or as stored.
enum class Reader { Money, Percent, Months, Stored, StoredWhole };

// The three field readers differ only in the mask handed to parseEntry. StoredWhole widens its int
// to double so one value column serves every row: "360" gives 360.0, while "12.5" gives nullopt.
std::optional<double> readAs(Reader reader, const QString &text, const QLocale &locale)
{
    switch (reader) {
    case Reader::Money:
        return numbers::parseEntry(text, figures::maskOf(FigureKind::Money), locale);
    case Reader::Percent:
        return numbers::parseEntry(text, figures::maskOf(FigureKind::Percent), locale);
    case Reader::Months:
        return numbers::parseEntry(text, figures::maskOf(FigureKind::Months), locale);
    case Reader::Stored:
        return numbers::parseStored(text, locale);
    case Reader::StoredWhole: {
        const std::optional<int> whole = numbers::parseStoredWhole(text, locale);
        return whole ? std::optional<double>(*whole) : std::nullopt;
    }
    }
    // Reached only for a value outside the enum, since the switch returns for all five
    // enumerators.
    return std::nullopt;
}

// A row's value of NaN means "must be refused". The reading slot tests it with std::isnan, because
// NaN compares unequal even to itself.
constexpr double refused = std::numeric_limits<double>::quiet_NaN();

} // namespace

// Lets Reader serve as a QTest column type and a QFETCH target.
Q_DECLARE_METATYPE(Reader)

void TestLocaleNumbers::reading_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<Reader>("reader");
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("value"); // NaN: refused

    const QString lrm = QStringLiteral("\u200e");
    const QString alm = QStringLiteral("\u061c");
    const QString minus = QStringLiteral("\u2212");

    // Typed into a field: the locale's own separators, grouping where the mask has it.
    QTest::newRow("en money grouped") << "en_US" << Reader::Money << "1,234,567.89" << 1234567.89;
    // Under de_DE the point groups and the comma is the decimal separator, so the en digits
    // written this way give the same value.
    QTest::newRow("de money grouped") << "de_DE" << Reader::Money << "1.234.567,89" << 1234567.89;
    // The money mask allows grouping, so the German point is a thousands separator and "6.875"
    // reads as 6875, not 6.875.
    QTest::newRow("de money point is grouping") << "de_DE" << Reader::Money << "6.875" << 6875.0;
    QTest::newRow("de percent") << "de_DE" << Reader::Percent << "6,875" << 6.875;
    // The percent mask has no grouping, so the en comma refuses the text rather than being
    // skipped.
    QTest::newRow("en percent no grouping") << "en_US" << Reader::Percent << "1,5" << refused;
    QTest::newRow("fr money narrow blanks") << "fr_FR" << Reader::Money << "310\u202f000,50" << 310000.5;
    // Money takes two decimals; a third decimal digit refuses the text.
    QTest::newRow("money too many decimals") << "en_US" << Reader::Money << "1.234" << refused;
    // An empty field reads as 0, not as refused.
    QTest::newRow("empty is 0") << "en_US" << Reader::Money << "" << 0.0;
    QTest::newRow("minus alone") << "en_US" << Reader::Money << "-" << refused;
    QTest::newRow("point alone") << "en_US" << Reader::Money << "." << refused;
    // Every minus form, in the field as in the file.
    QTest::newRow("entry U+2212") << "en_US" << Reader::Money << minus + "400.50" << -400.5;
    QTest::newRow("entry full-width minus") << "en_US" << Reader::Money << "\uff0d400" << -400.0;
    QTest::newRow("he entry minus with mark") << "he_IL" << Reader::Money << lrm + "-400" << -400.0;
    QTest::newRow("ar entry digits and minus")
        << "ar_EG" << Reader::Money << alm + "-\u0664\u0660\u0660\u066b\u0665" << -400.5;
    QTest::newRow("fa entry digits") << "fa_IR" << Reader::Percent << "\u06f6\u066b\u06f8\u06f7\u06f5" << 6.875;
    // A pasted spreadsheet cell: blanks and line ends around it.
    QTest::newRow("pasted blanks") << "en_US" << Reader::Money << " 310000 " << 310000.0;
    QTest::newRow("pasted line end") << "en_US" << Reader::Money << "310000\n" << 310000.0;
    QTest::newRow("pasted CRLF") << "de_DE" << Reader::Money << "310.000,00\r\n" << 310000.0;
    // Blanks are trimmed only at the ends; one inside the digits refuses the text.
    QTest::newRow("blank inside") << "en_US" << Reader::Money << "310 000" << refused;
    // Whole months, within what the term holds.
    QTest::newRow("months") << "en_US" << Reader::Months << "360" << 360.0;
    // -32768 is accepted and 32768 is refused (next row), the bounds of a 16-bit signed integer.
    QTest::newRow("months lowest") << "en_US" << Reader::Months << "-32768" << -32768.0;
    QTest::newRow("months past the range") << "en_US" << Reader::Months << "32768" << refused;
    QTest::newRow("months no decimals") << "en_US" << Reader::Months << "12.5" << refused;

    // Stored: either separator under any settings, never grouping.
    QTest::newRow("stored comma under en") << "en_US" << Reader::Stored << "6,875" << 6.875;
    QTest::newRow("stored point under de") << "de_DE" << Reader::Stored << "6.875" << 6.875;
    QTest::newRow("stored Arabic separator under en") << "en_US" << Reader::Stored << "6\u066b875" << 6.875;
    QTest::newRow("stored Arabic digits under de")
        << "de_DE" << Reader::Stored << "\u0666\u066b\u0668\u0667\u0665" << 6.875;
    QTest::newRow("stored Persian digits under he")
        << "he_IL" << Reader::Stored << "-\u06f1\u06f4\u06f0\u06f8\u066b\u06f9\u06f4" << -1408.94;
    QTest::newRow("stored Hebrew minus under en") << "en_US" << Reader::Stored << lrm + "-4000.5" << -4000.5;
    QTest::newRow("stored Arabic minus under en") << "en_US" << Reader::Stored << alm + "-4000,5" << -4000.5;
    QTest::newRow("stored U+2212") << "en_US" << Reader::Stored << minus + "2.5E-6" << -2.5e-6;
    // The largest double, written with a comma and an exponent, still reads under de_DE.
    QTest::newRow("stored exponent comma") << "de_DE" << Reader::Stored << "1,7976931348623157E+308"
                                           << DBL_MAX;
    // With no grouping allowed, a second separator cannot be placed, so the text is refused rather
    // than read as 1.3.
    QTest::newRow("stored grouped") << "en_US" << Reader::Stored << "1,300,000" << refused;
    QTest::newRow("stored two separators") << "de_DE" << Reader::Stored << "1.300,50" << refused;
    QTest::newRow("stored blank inside") << "fr_FR" << Reader::Stored << "300 000" << refused;
    // Past the largest double is refused rather than turned into infinity.
    QTest::newRow("stored past a double") << "en_US" << Reader::Stored << "1.8E308" << refused;
    QTest::newRow("stored nan") << "en_US" << Reader::Stored << "nan" << refused;
    QTest::newRow("stored hex") << "en_US" << Reader::Stored << "0x1F" << refused;
    QTest::newRow("stored plus") << "en_US" << Reader::Stored << "+75" << 75.0;
    QTest::newRow("whole") << "en_US" << Reader::StoredWhole << "360" << 360.0;
    QTest::newRow("whole Arabic minus") << "ar_EG" << Reader::StoredWhole << alm + "-\u0661\u0662" << -12.0;
    QTest::newRow("whole no decimals") << "en_US" << Reader::StoredWhole << "12.5" << refused;
    // A whole number beyond int's range is refused rather than wrapped.
    QTest::newRow("whole past an int") << "en_US" << Reader::StoredWhole << "99999999999" << refused;
}

void TestLocaleNumbers::reading()
{
    QFETCH(QString, locale);
    QFETCH(Reader, reader);
    QFETCH(QString, text);
    QFETCH(double, value);
    // The locale is built per row and passed in; the default QLocale is never changed here.
    const std::optional<double> read = readAs(reader, text, QLocale(locale));
    if (std::isnan(value)) {
        // On a wrong acceptance the message prints the value read with 17 significant digits,
        // enough to show any double exactly.
        QVERIFY2(!read, qPrintable(QString::number(read.value_or(0), 'g', 17)));
    } else {
        QVERIFY(read);
        QCOMPARE(*read, value);
    }
}

void TestLocaleNumbers::storedTextReadsBackTheSameDouble_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<double>("value");

    // Extremes, the smallest normal and the smallest subnormal, both zeros, a sum that is not
    // exactly 0.3, and values on either side of 1e15 and near 1e-5, where the written form may
    // switch to an exponent.
    const double edges[] = {DBL_MAX,  -DBL_MAX, DBL_MIN, -DBL_MIN,
                            std::numeric_limits<double>::denorm_min(), -0.0, 0.0,
                            0.1 + 0.2, 1408.943734191125, 1e15, 999999999999999.9, 1e-5, 9.99e-6};
    // Each value is written under each of these five locales; the row name shows the value with
    // %.17g so rows stay distinct.
    for (const char *locale : {"en_US", "de_DE", "ar_EG", "fa_IR", "he_IL"}) {
        for (double value : edges) {
            QTest::addRow("%s %.17g", locale, value) << QString::fromLatin1(locale) << value;
        }
    }
}

void TestLocaleNumbers::storedTextReadsBackTheSameDouble()
{
    QFETCH(QString, locale);
    QFETCH(double, value);
    const QString text = numbers::storedText(value, QLocale(locale));
    // Any settings read it back, to the bit.
    for (const char *reader : {"en_US", "de_DE", "ar_EG", "C"}) {
        const std::optional<double> back = numbers::parseStored(text, QLocale(QLatin1StringView(reader)));
        QVERIFY2(back, qPrintable(text));
        // memcmp compares bits, so -0.0 read back as 0.0 fails, which == would let pass.
        QVERIFY2(std::memcmp(&*back, &value, sizeof value) == 0, qPrintable(text));
    }
}

void TestLocaleNumbers::storedTextForms_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");

    // Stored texts use no grouping and the locale's decimal separator.
    QTest::newRow("whole") << "en_US" << 235000.0 << "235000";
    QTest::newRow("cents") << "en_US" << 1408.94 << "1408.94";
    QTest::newRow("de cents") << "de_DE" << 1408.94 << "1408,94";
    // Under he_IL the minus is still the plain '-'.
    QTest::newRow("plain minus under he") << "he_IL" << -4000.5 << "-4000.5";
    QTest::newRow("largest") << "en_US" << DBL_MAX << "1.7976931348623157E+308";
    QTest::newRow("tiny") << "de_DE" << 2.5e-6 << "2,5E-6";
    // From 1e15 on the text switches to exponent form with an upper-case E and a signed exponent.
    QTest::newRow("from 10^15 on") << "en_US" << 1e15 << "1E+15";
    // NaN writes as an empty text.
    QTest::newRow("no nan") << "en_US" << std::numeric_limits<double>::quiet_NaN() << "";
}

void TestLocaleNumbers::storedTextForms()
{
    QFETCH(QString, locale);
    QFETCH(double, value);
    QTEST(numbers::storedText(value, QLocale(locale)), "text");
}

void TestLocaleNumbers::typingStates_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("state");

    // States are kept as int so the column needs no metatype for EntryState.
    const int invalid = int(numbers::EntryState::Invalid);
    const int intermediate = int(numbers::EntryState::Intermediate);
    const int acceptable = int(numbers::EntryState::Acceptable);
    QTest::newRow("digits") << "en_US" << "12345678.99" << acceptable;
    // The money mask allows eight integer digits: 12345678.99 is acceptable, a ninth digit is
    // invalid.
    QTest::newRow("nine integer digits") << "en_US" << "123456789" << invalid;
    QTest::newRow("three decimals") << "en_US" << "1.234" << invalid;
    // A lone minus, in either form, is intermediate, since more digits can still follow.
    QTest::newRow("a minus to start") << "en_US" << "-" << intermediate;
    QTest::newRow("U+2212 to start") << "en_US" << "\u2212" << intermediate;
    QTest::newRow("letters") << "en_US" << "12a" << invalid;
    QTest::newRow("de comma") << "de_DE" << "12,5" << acceptable;
}

void TestLocaleNumbers::typingStates()
{
    QFETCH(QString, locale);
    QFETCH(QString, text);
    QFETCH(int, state);
    // Every row is judged against the money mask.
    QCOMPARE(int(numbers::checkEntry(text, figures::maskOf(FigureKind::Money), false,
                                      QLocale(locale))),
             state);
}

QTEST_GUILESS_MAIN(TestLocaleNumbers)
#include "tst_localenumbers.moc"
