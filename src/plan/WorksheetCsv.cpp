/*
 * Turns the worksheet into CSV bytes. worksheetFigures walks the figure catalogue and turns each
 * captioned figure of the main panel or grid header into a name and a plain value. worksheetTable
 * then joins those records, an empty record, the grid titles and one record per grid row. Numbers
 * are formatted by shortest through std::to_chars, so the output never follows the locale.
 */
#include "WorksheetCsv.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace csv {
namespace {

constexpr char recordEnd[] = "\r\n";

// Without a precision, to_chars gives the shortest fixed form that reads back to the same double;
// with one, it gives exactly that many decimals. For example, -0.001 at precision 2 is written
// "-0.00", and the check below drops its sign.
QString shortest(double value, std::chars_format format, int precision = -1)
{
    // Fixed notation of the largest double takes 309 digits.
    char buffer[400];
    const auto written =
        precision < 0 ? std::to_chars(buffer, buffer + sizeof buffer, value, format)
                      : std::to_chars(buffer, buffer + sizeof buffer, value, format, precision);
    QString text = QString::fromLatin1(buffer, written.ptr - buffer);
    // A negative that rounds to zero is zero.
    if (text.startsWith(u'-') && std::all_of(text.cbegin() + 1, text.cend(), [](QChar c) {
            return c == u'0' || c == u'.';
        }))
        text.remove(0, 1);
    return text;
}

} // namespace

QString plainMoney(double value)
{
    return shortest(value, std::chars_format::fixed, 2);
}

QString plainNumber(double value)
{
    return shortest(value, std::chars_format::fixed);
}

QString quotedField(const QString &text)
{
    QString field = text;
    field.replace(u'"', QStringLiteral("\"\""));
    return u'"' + field + u'"';
}

QList<Figure> worksheetFigures(const SaleInputs &in, const QString &closingMonth,
                               const SaleResults &results)
{
    QList<Figure> out;
    for (const ::Figure &figure : figures::all()) {
        if (figure.panel != Panel::Main && figure.panel != Panel::GridHeader)
            continue;
        // A figure without a caption is named by its spoken name, and one with neither is left
        // out.
        const char *caption = figure.caption ? figure.caption : figure.spokenName;
        if (!caption)
            continue;
        Figure line{QString::fromLatin1(caption), QString()};
        // The branches decide where the value comes from, in this order: the month name, a result,
        // a whole-number input, a double input. A figure that has none of these is skipped.
        if (figure.kind == FigureKind::MonthName) {
            line.value = closingMonth;
            line.number = false;
        } else if (figure.result != Result::None) {
            line.value = plainMoney(results.value(figure.result));
        } else if (figure.wholeInput) {
            // Whole-number inputs go through QString::number, so they carry no decimals.
            line.value = QString::number(in.*figure.wholeInput);
        } else if (figure.input) {
            const double value = in.*figure.input;
            line.value = figure.kind == FigureKind::Money ? plainMoney(value) : plainNumber(value);
        } else {
            continue;
        }
        out.append(line);
    }
    return out;
}

QByteArray worksheetTable(const QList<Figure> &figures, const QStringList &gridTitles,
                          const ProceedsGrid &grid)
{
    QString text;
    for (const Figure &figure : figures) {
        // Number values go in unquoted, so a spreadsheet reads them as numbers.
        text += quotedField(figure.name) + u',' +
                (figure.number ? figure.value : quotedField(figure.value)) +
                QLatin1StringView(recordEnd);
    }
    text += QLatin1StringView(recordEnd);
    QStringList titles;
    for (const QString &title : gridTitles)
        titles << quotedField(title);
    text += titles.join(u',') + QLatin1StringView(recordEnd);
    for (const ProceedsRow &row : grid) {
        QStringList cells;
        for (double cell : row)
            cells << plainMoney(cell);
        text += cells.join(u',') + QLatin1StringView(recordEnd);
    }
    return text.toUtf8();
}

} // namespace csv
