#pragma once

#include <QDate>
#include <QLocale>
#include <QString>

// Who and what a sale's printed figures are for: the property's address, the
// person they were prepared for and the day. The net gain report carries them
// in its two header lines; with neither an address nor a name both lines stay
// empty.
struct SaleDetails
{
    // The longest texts the dialog takes, in characters.
    static constexpr int maxAddress = 80;
    static constexpr int maxPreparedFor = 60;

    QString address;
    QString preparedFor;
    QDate preparedOn; // null until a day is chosen: then today

    friend bool operator==(const SaleDetails &, const SaleDetails &) = default;
};

struct SaleHeaderLines
{
    QString first;  // the address
    QString second; // "Prepared for NAME on DATE", or "Prepared on DATE" without a name
};

// The report's header lines for `details`, the date in the user's short
// format with the full year; a null date is `today`.
SaleHeaderLines saleHeaderLines(const SaleDetails &details, const QDate &today,
                                const QLocale &locale = QLocale());

// How many characters `text` has as a reader counts them: a character outside
// the Basic Multilingual Plane counts once, not as its two UTF-16 halves.
int characterCount(QStringView text);
