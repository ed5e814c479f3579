#pragma once

#include "OfferComparison.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// The worksheet as a table any spreadsheet reads, whatever its regional
// settings: RFC 4180 in UTF-8, records ended by CR LF. First one
// "name","value" record for every figure the worksheet shows, named by its
// caption as written in the catalogue; then an empty line; then the grid's
// column titles and its four rows. Numbers are plain: a dot for the decimal
// point, no grouping, no currency; money with two decimals.
namespace csv {

struct Figure
{
    QString name;
    QString value; // already in its plain form
    bool number = true; // a text is quoted, a number is not
};

// Every figure of the worksheet with a caption, in the catalogue's order:
// inputs from `in`, the closing month as `closingMonth` reads, results from
// `results`.
QList<Figure> worksheetFigures(const SaleInputs &in, const QString &closingMonth,
                               const SaleResults &results);

QByteArray worksheetTable(const QList<Figure> &figures, const QStringList &gridTitles,
                          const ProceedsGrid &grid);

// 2128.9437 as "2128.94", -0.001 as "0.00": two decimals, rounded from the
// exact value of the double.
QString plainMoney(double value);
// The shortest plain form that reads back to the same double: "6", "1.5".
QString plainNumber(double value);
// `text` as an RFC 4180 field in quotes, inner quotes doubled.
QString quotedField(const QString &text);

} // namespace csv
