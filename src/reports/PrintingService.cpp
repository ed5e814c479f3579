/*
 * Implements the printing interface over one process-wide service and one high-resolution printer.
 * The printer is made on first use and shared by the preview, the setup dialog and picture
 * printing, so what the setup dialog chooses carries into the next print. vdlPrinting hands out
 * that single instance as the library's entry.
 */
#include "PrintingService.h"

#include "Errors.h"
#include "ReportDialogs.h"
#include "ReportPreview.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>

PrintingService::PrintingService() = default;
PrintingService::~PrintingService() = default;

PrintingService &PrintingService::instance()
{
    // Made on the first call and kept until the process ends, so every caller shares the same
    // printer.
    static PrintingService service;
    return service;
}

QPrinter &PrintingService::printer()
{
    // Made only when a command first needs it.
    if (!m_printer)
        m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return *m_printer;
}

void PrintingService::showPreview(ReportTemplate::Commands commands,
                                  QList<report::PreparedPage> pages, QWidget *parent)
{
    ReportPreview preview(commands, std::move(pages), &printer(), parent);
    reportdialogs::runPreview(preview);
}

void PrintingService::printSetup(QWidget *parent)
{
    reportdialogs::showPrintSetup(printer(), parent);
}

void PrintingService::printPicture(QWidget *parent, const PaintFn &paint)
{
    QPrinter &p = printer();
    // A picture keeps clear of the edges every printer leaves white.
    p.setFullPage(false);
    // Letter landscape with 36-point margins, set before the dialog opens so the dialog starts
    // from them.
    p.setPageLayout(QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Landscape,
                                QMarginsF(36, 36, 36, 36), QPageLayout::Point));
    // The dialog is offered a single page. A cancel returns without printing and without an error.
    if (!reportdialogs::askPrintSettings(p, 1, parent))
        return;
    QPainter painter;
    if (!painter.begin(&p))
        throw Error(lcReports(), QStringLiteral("The printer could not be started."));
    // With fullPage off, the painter's origin lies at the printable area's corner, so the target
    // starts at (0, 0) and takes that area's size in device pixels.
    paint(painter, QRectF(QPointF(0, 0), p.pageLayout().paintRectPixels(p.resolution()).size()));
    // A failed end or a printer in its error state both count as a failed print.
    if (!painter.end() || p.printerState() == QPrinter::Error) {
        throw Error(lcReports(),
                    QStringLiteral("The printer reported an error; the picture was not printed."));
    }
}

extern "C" Q_DECL_EXPORT PrintingInterface *vdlPrinting()
{
    return &PrintingService::instance();
}
