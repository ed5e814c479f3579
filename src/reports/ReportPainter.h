#pragma once

#include "PreparedPage.h"

class QPageLayout;
class QPagedPaintDevice;
class QPainter;
class QPrinter;
class QRectF;
class QSizeF;
class QTransform;

// The one drawing path of the reports: preview, printer and PDF all draw
// prepared pages through here.
namespace report {

// US Letter portrait, margins 0, which the printer may not be able to reach.
QPageLayout letterLayout();

// Draws one page onto a painter whose coordinates are layout units (a
// painter on a paged device is scaled by its resolution / 96).
void paintPage(QPainter &painter, const PreparedPage &page);

// Sets `device` to a US Letter portrait sheet without margins and draws
// `pages` onto it, one sheet each. Raises std::runtime_error when the device
// cannot be painted on or fails on the way.
void paintPages(QPagedPaintDevice &device, const QList<PreparedPage> &pages);

// Prints the pages the printer's settings ask for: the page range (pages are
// counted from 1; `currentPage` for the current-page choice), the number of
// copies and their collation, which the program does itself where the
// printer cannot. On a printer that cannot print to the paper's edge, each
// sheet is shrunk into what it can print (see fitIntoPrintableArea); a PDF
// file is written full size. Raises std::runtime_error when printing fails.
void printReport(QPrinter &printer, const QList<PreparedPage> &pages, int currentPage = 1);

// The part of the printer's paper it can print on, in device pixels with the
// paper's top-left corner at 0,0: the paper less the smallest margins the
// printer allows (for a CUPS queue, the printable area its PPD declares).
QRectF printableArea(const QPrinter &printer);

// Where a sheet of `sheet` size, drawn from the paper's top-left corner, goes
// on paper whose printable part is `printable` (both in the same units). A
// sheet that lies inside the printable part stays where it is; any other is
// shrunk uniformly as far as it must be, never enlarged, and centred in it.
QTransform fitIntoPrintableArea(const QSizeF &sheet, const QRectF &printable);

// Writes the pages as a PDF file; raises std::runtime_error on failure.
void writePdf(const QString &fileName, const QList<PreparedPage> &pages);

// The pages, by index, that one pass of printReport() sends to the printer.
QList<int> printSequence(const QPrinter &printer, int pageCount, int currentPage);

} // namespace report
