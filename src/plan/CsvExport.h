#pragma once

#include <QByteArray>

class QWidget;
class Worksheet;

namespace csv {

// The help topic of the export, in the help's contents and index; the file
// dialog it opens is the desktop's own and has no F1 of ours.
inline constexpr int helpContext = 230;

// The worksheet's table as the CSV file holds it: its figures as the fields
// hold them, its results worked out from them, and the grid's numbers from
// its last recalculation. Raises Error before the first recalculation.
QByteArray worksheetFile(const Worksheet &sheet);

// Asks for a file name over `parent` and writes worksheetFile() there, whole
// or not at all. Nothing happens when the dialog is cancelled; a file that
// cannot be written raises UserError telling why, and leaves no part of it.
void exportWorksheet(const Worksheet &sheet, QWidget *parent);

} // namespace csv
