/*
 * Turns a sale's address, name and day into the report's two header lines, and counts a text's
 * characters with each surrogate pair counted once.
 */
#include "SaleDetails.h"

#include "LocaleNumbers.h"

SaleHeaderLines saleHeaderLines(const SaleDetails &details, const QDate &today,
                                const QLocale &locale)
{
    const bool hasAddress = !details.address.trimmed().isEmpty();
    const bool hasName = !details.preparedFor.trimmed().isEmpty();
    if (!hasAddress && !hasName)
        return {};
    const QDate day = details.preparedOn.isValid() ? details.preparedOn : today;
    const QString date = locale.toString(day, numbers::fullYearDateFormat(locale));
    SaleHeaderLines lines;
    lines.first = hasAddress ? details.address : QString();
    lines.second = hasName ? QStringLiteral("Prepared for %1 on %2").arg(details.preparedFor, date)
                           : QStringLiteral("Prepared on %1").arg(date);
    return lines;
}

int characterCount(QStringView text)
{
    int count = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A low surrogate directly after a high one is the second half of the same character, so
        // only the high half counts: a letter followed by an emoji is three UTF-16 units and
        // counts 2.
        if (!(text.at(i).isLowSurrogate() && i > 0 && text.at(i - 1).isHighSurrogate()))
            ++count;
    }
    return count;
}
