/*
 * Turns numbers typed or stored under any regional settings into doubles and back, without the C
 * library's locale. Each reader first runs its text through normalized(), which leaves ASCII
 * digits and a plain "-", and then rebuilds the number as ASCII text for std::from_chars.
 * storedText() writes with std::to_chars and puts in the locale's decimal separator. Entry fields
 * are split under a mask by splitEntry(), while the value file goes through the looser
 * parseStored().
 */
#include "LocaleNumbers.h"

#include <charconv>
#include <cmath>

namespace numbers {
namespace {

// Tests for the Unicode category Cf, so every format character is dropped, not only the direction
// marks.
bool isDirectionMark(QChar c)
{
    return c.category() == QChar::Other_Format;
}

// Every character that stands for a minus sign somewhere.
bool isMinusForm(QChar c)
{
    switch (c.unicode()) {
    case u'-':
    case 0x2212: // MINUS SIGN
    case 0xFE63: // SMALL HYPHEN-MINUS
    case 0xFF0D: // FULLWIDTH HYPHEN-MINUS
        return true;
    default:
        return false;
    }
}

// A number's text split into its parts, all in ASCII.
struct Parts
{
    bool negative = false;
    QByteArray integer;
    QByteArray fraction;
    bool hasPoint = false;
};

// Splits normalized entry text: an optional minus, digits, group separators
// where the mask has them (before the decimal separator only), the decimal
// separator. Nothing when anything else is in it.
std::optional<Parts> splitEntry(QStringView text, const Mask &mask, const QLocale &locale)
{
    // Both separators are strings matched with startsWith on the rest of the text, so a separator
    // longer than one character is consumed whole.
    const QString decimal = locale.decimalPoint();
    const QString group = locale.groupSeparator();
    Parts parts;
    qsizetype i = 0;
    // Only a leading "-" is a sign; the text must already be normalized, which maps every other
    // minus form to it.
    if (text.startsWith(u'-')) {
        parts.negative = true;
        i = 1;
    }
    while (i < text.size()) {
        const QStringView rest = text.sliced(i);
        // The decimal separator is taken once and is tried before the group separator. Under
        // en_US, "1,234.5" gives integer "1234" and fraction "5", and a second "." falls to the
        // digit test and fails. A mask with no decimals refuses the separator.
        if (!parts.hasPoint && mask.decimals > 0 && !decimal.isEmpty() && rest.startsWith(decimal)) {
            parts.hasPoint = true;
            i += decimal.size();
            continue;
        }
        if (!parts.hasPoint && mask.grouped && !group.isEmpty() && rest.startsWith(group)) {
            i += group.size();
            continue;
        }
        const char16_t c = text.at(i).unicode();
        if (c < u'0' || c > u'9')
            return std::nullopt;
        (parts.hasPoint ? parts.fraction : parts.integer).append(char(c));
        ++i;
    }
    return parts;
}

std::optional<double> toDouble(const QByteArray &ascii)
{
    double value = 0;
    const char *begin = ascii.constData();
    const char *end = begin + ascii.size();
    // from_chars reads the C form whatever the locale; leftover text, a range error or a NaN or
    // infinite result gives nothing.
    const auto [ptr, ec] = std::from_chars(begin, end, value);
    if (ec != std::errc() || ptr != end || !std::isfinite(value))
        return std::nullopt;
    return value;
}

bool isStoredDecimal(QStringView rest, const QString &localeDecimal)
{
    const QChar c = rest.front();
    return c == u'.' || c == u',' || c == QChar(0x066B) /* ARABIC DECIMAL SEPARATOR */ ||
           (!localeDecimal.isEmpty() && rest.startsWith(localeDecimal));
}

} // namespace

QString normalized(QStringView text, const QLocale &locale)
{
    const QString minus = plainMinus(locale);
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (isDirectionMark(c))
            continue;
        if (isMinusForm(c)) {
            out += u'-';
            continue;
        }
        // The locale's sign may be several characters long: i skips all but its last character,
        // and the loop's ++i takes that one.
        if (!minus.isEmpty() && text.sliced(i).startsWith(minus)) {
            out += u'-';
            i += minus.size() - 1;
            continue;
        }
        // isDigit admits decimal digits of any script, whose digitValue is 0 to 9; an Arabic-Indic
        // three becomes "3".
        const int digit = c.digitValue();
        if (c.isDigit() && digit >= 0 && digit <= 9)
            out += QChar(u'0' + digit);
        else
            out += c;
    }
    return out;
}

QString plainMinus(const QLocale &locale)
{
    QString minus = locale.negativeSign();
    minus.removeIf(isDirectionMark);
    return minus;
}

std::optional<double> parseEntry(QStringView text, const Mask &mask, const QLocale &locale)
{
    const QStringView trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return 0.0; // an empty field is 0
    const std::optional<Parts> parts = splitEntry(normalized(trimmed, locale), mask, locale);
    if (!parts || (parts->integer.isEmpty() && parts->fraction.isEmpty()))
        return std::nullopt; // "-" or "." alone is not a number
    // Extra decimals are refused, not rounded: "1.234" in a two-decimal field gives nothing.
    if (parts->fraction.size() > mask.decimals)
        return std::nullopt;
    // A missing integer part becomes "0": under de_DE, "-1.234,5" is rebuilt as "-1234.5" and ",5"
    // as "0.5".
    QByteArray ascii = parts->negative ? QByteArray("-") : QByteArray();
    ascii += parts->integer.isEmpty() ? QByteArray("0") : parts->integer;
    if (!parts->fraction.isEmpty())
        ascii += '.' + parts->fraction;
    const std::optional<double> value = toDouble(ascii);
    if (!value)
        return std::nullopt;
    if (mask.whole && (*value < minMonths || *value > maxMonths))
        return std::nullopt;
    return *value == 0 ? 0.0 : *value; // no negative zero
}

EntryState checkEntry(QStringView text, const Mask &mask, bool whole, const QLocale &locale)
{
    // For whole months the raw length is limited, so a minus sign or a direction mark counts
    // against integerDigits. Other masks count only integer digits, with the group separators
    // already dropped.
    if (whole && text.size() > mask.integerDigits)
        return EntryState::Invalid;
    const QString plain = normalized(text, locale);
    const std::optional<Parts> parts = splitEntry(plain, mask, locale);
    if (!parts)
        return EntryState::Invalid;
    if (!whole && parts->integer.size() > mask.integerDigits)
        return EntryState::Invalid;
    if (parts->fraction.size() > mask.decimals)
        return EntryState::Invalid;
    // Text that splits but does not parse is Intermediate, as "-" is. An empty text parses as 0
    // and is Acceptable.
    return parseEntry(plain, mask, locale) ? EntryState::Acceptable : EntryState::Intermediate;
}

std::optional<double> parseStored(QStringView text, const QLocale &locale)
{
    const QString plain = normalized(text, locale).trimmed();
    const QString decimal = locale.decimalPoint();
    QByteArray ascii;
    qsizetype i = 0;
    const auto sign = [&] {
        if (i < plain.size() && (plain.at(i) == u'-' || plain.at(i) == u'+')) {
            if (plain.at(i) == u'-')
                ascii += '-';
            ++i; // from_chars takes no plus sign; the number is the same without it
        }
    };
    const auto digits = [&] {
        qsizetype count = 0;
        while (i < plain.size() && plain.at(i) >= u'0' && plain.at(i) <= u'9') {
            ascii += char(plain.at(i).unicode());
            ++i;
            ++count;
        }
        return count;
    };

    sign();
    qsizetype count = digits();
    // A single ".", "," or U+066B, or the locale's separator, is the decimal point; the locale's
    // separator is consumed at its full length and the others as one character.
    if (i < plain.size() && isStoredDecimal(QStringView(plain).sliced(i), decimal)) {
        const bool localeForm =
            !decimal.isEmpty() && QStringView(plain).sliced(i).startsWith(decimal);
        i += localeForm ? decimal.size() : 1;
        ascii += '.';
        count += digits();
    }
    // At least one digit must stand before or after the point, so "." or "-" alone gives nothing.
    if (count == 0)
        return std::nullopt;
    if (i < plain.size() && (plain.at(i) == u'E' || plain.at(i) == u'e')) {
        ascii += 'e';
        ++i;
        sign();
        if (digits() == 0)
            return std::nullopt;
    }
    // Leftover text, such as a second separator, is refused: "1,234.5" stops at "." and gives
    // nothing, so grouping never reads as another value.
    if (i != plain.size())
        return std::nullopt;
    return toDouble(ascii);
}

std::optional<int> parseStoredWhole(QStringView text, const QLocale &locale)
{
    // One leading "+" is dropped because from_chars takes none; an int overflow is a range error
    // and gives nothing.
    QByteArray ascii = normalized(text, locale).trimmed().toLatin1();
    if (ascii.startsWith('+'))
        ascii.remove(0, 1);
    int value = 0;
    const char *begin = ascii.constData();
    const char *end = begin + ascii.size();
    const auto [ptr, ec] = std::from_chars(begin, end, value);
    if (ascii.isEmpty() || ec != std::errc() || ptr != end)
        return std::nullopt;
    return value;
}

QString storedText(double value, const QLocale &locale)
{
    if (!std::isfinite(value))
        return {}; // never "nan" or "inf" in the file
    const double magnitude = std::fabs(value);
    // Zero and magnitudes from 0.00001 up to below 10^15 are written in fixed form. to_chars with
    // no precision gives the shortest text that reads back to the same double.
    const bool scientific = magnitude != 0 && (magnitude < 1e-5 || magnitude >= 1e15);
    char buffer[64];
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, value,
                                       scientific ? std::chars_format::scientific
                                                  : std::chars_format::fixed);
    QString text = QString::fromLatin1(buffer, written.ptr - buffer);
    text.replace(u'.', locale.decimalPoint());
    if (scientific) {
        // "1.5e-06" as "1.5E-6": the exponent without padding.
        const qsizetype e = text.indexOf(u'e');
        const QChar expSign = text.at(e + 1);
        QString exponent = text.mid(e + 2);
        // to_chars writes the exponent's sign and at least two digits; the leading zeros are
        // stripped down to one digit, so 1e20 reads "1E+20".
        while (exponent.size() > 1 && exponent.startsWith(u'0'))
            exponent.remove(0, 1);
        text = text.left(e) + u'E' + expSign + exponent;
    }
    return text;
}

QString fullYearDateFormat(const QLocale &locale)
{
    QString format = locale.dateFormat(QLocale::ShortFormat);
    // A short format with only "yy" gets "yyyy": "M/d/yy" becomes "M/d/yyyy". A format with
    // neither is left as it is.
    if (!format.contains(QLatin1String("yyyy")))
        format.replace(QLatin1String("yy"), QLatin1String("yyyy"));
    return format;
}

QString withCurrencySymbol(const QString &caption, const QLocale &locale)
{
    if (!caption.contains(u'$'))
        return caption;
    const QString symbol = locale.currencySymbol(QLocale::CurrencySymbol);
    // An empty symbol or "$" itself leaves the caption as it is; otherwise every "$" is replaced.
    if (symbol.isEmpty() || symbol == u"$")
        return caption;
    QString out = caption;
    out.replace(u'$', symbol);
    return out;
}

} // namespace numbers
