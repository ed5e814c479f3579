#pragma once

#include <QLocale>
#include <QString>

#include <optional>

// The program's rules for numbers in the user's regional settings, in one
// place: what the entry fields accept, what the value file reads and writes,
// and the signs and separators the money texts use. Nothing here follows the
// C library's locale.
namespace numbers {

// The whole months a term field holds, and the value file reads back.
inline constexpr int minMonths = -32768;
inline constexpr int maxMonths = 32767;

// `text` as the program reads numbers: direction marks dropped, every form
// of the minus sign (the hyphen-minus, U+2212, the small and full-width
// forms, the locale's own sign) as "-", digits of any script as 0-9. The
// locale's separators are left as they are.
QString normalized(QStringView text, const QLocale &locale);

// The locale's negative sign without the invisible direction marks some
// locales (he_IL, the Arabic ones) wrap it in.
QString plainMinus(const QLocale &locale);

// The picture mask of an entry field: how many digits it takes before and
// after the decimal separator, whether it shows group separators, and
// whether it holds whole months (minMonths to maxMonths).
struct Mask
{
    int integerDigits;
    int decimals;
    bool grouped;
    bool whole = false;
};

// A number as typed into a field with `mask`: an optional minus, digits of
// any script, the locale's group separators where the mask has them, the
// locale's decimal separator and at most mask.decimals decimals. The number
// of integer digits is not checked (the field's validator limits typing).
// Blanks and line ends around the text are ignored; an empty text is 0.
// Nothing when the text is no such number or not finite.
std::optional<double> parseEntry(QStringView text, const Mask &mask, const QLocale &locale);

// How far typing has come in a field with `mask`.
enum class EntryState {
    Invalid,      // no keystroke can make this a number of the mask
    Intermediate, // on the way ("-", "12,"); not a number yet
    Acceptable,
};
EntryState checkEntry(QStringView text, const Mask &mask, bool whole, const QLocale &locale);

// The value file's numbers. The file never holds grouping, so a single "."
// or "," (or the Arabic decimal separator, or the locale's own) can only be
// the decimal separator: a number written under one language's settings reads
// back under any other. Digits of any script and every minus form are read;
// an exponent ("1.5E-6") too. Nothing for anything else, for grouping,
// blanks inside, or a number that does not fit a double.
std::optional<double> parseStored(QStringView text, const QLocale &locale);
// A whole number of the file: an optional sign and digits only.
std::optional<int> parseStoredWhole(QStringView text, const QLocale &locale);

// The value file's number form: the shortest text that reads back to the
// same double, with the locale's decimal separator and a plain minus, no
// grouping; "E" notation ("1.7976931348623157E+308") below 0.00001 and from
// 10^15 on in magnitude.
QString storedText(double value, const QLocale &locale);

// The user's short date format with a four-digit year: a two-digit one would
// read back a century early and prints ambiguously ("M/d/yyyy" under en_US,
// "dd.MM.yyyy" under de_DE).
QString fullYearDateFormat(const QLocale &locale);

// A caption with "$" standing for the currency: the user's currency symbol
// in its place ("Your Loan Amount $" reads "Your Loan Amount €" under de_DE).
QString withCurrencySymbol(const QString &caption, const QLocale &locale);

} // namespace numbers
