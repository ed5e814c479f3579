/*
 * Builds the worksheet's CSV bytes from its inputs, the results worked out from them, the results
 * grid's headings and the last recalculated grid, then writes them to a file the user picks.
 */
#include "CsvExport.h"

#include "Errors.h"
#include "MonthBox.h"
#include "PlanDialogs.h"
#include "ResultsGrid.h"
#include "SafeFile.h"
#include "Worksheet.h"
#include "WorksheetCsv.h"

namespace csv {

QByteArray worksheetFile(const Worksheet &sheet)
{
    const std::optional<ProceedsGrid> &grid = sheet.lastGrid();
    if (!grid)
        throw Error(lcPlan(), QStringLiteral("The table cannot be exported before it is worked out"));
    const SaleInputs in = sheet.inputs();
    QStringList titles;
    for (int c = 0; c < ResultsGrid::columns; ++c)
        titles << ResultsGrid::headerText(c);
    return worksheetTable(worksheetFigures(in, sheet.closingMonthBox()->currentText(),
                                           WorkOutSale(in)),
                          titles, *grid);
}

void exportWorksheet(const Worksheet &sheet, QWidget *parent)
{
    // Built before the dialog opens, so a worksheet not yet worked out raises its Error without
    // asking for a name.
    const QByteArray bytes = worksheetFile(sheet);
    const QString path = plandialogs::csvFileName(parent);
    if (path.isEmpty())
        return;
    try {
        safefile::write(path, bytes, lcPlan());
    } catch (const Error &e) {
        // The write's Error becomes a UserError whose message puts the reason under a plain
        // heading.
        throw UserError(lcPlan(),
                        QStringLiteral("The table could not be saved.\n\n%1").arg(e.reason()),
                        e.reason());
    }
}

} // namespace csv
