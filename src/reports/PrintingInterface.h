#pragma once

#include "PreparedPage.h"
#include "ReportTemplate.h"

#include <functional>

class QPainter;
class QRectF;
class QWidget;

// Printing as the rest of the program sees it: the preview, the print and
// setup dialogs and the printer itself. They and Qt PrintSupport live in a
// library of their own (printingLibraryName), opened at the first print
// command, so that nothing of them is loaded when the program starts. The
// library keeps one printer for the whole run: what Print Setup chooses is
// what the next print uses.
class PrintingInterface
{
public:
    virtual ~PrintingInterface() = default;

    // The modal preview of `pages`, with the commands `commands` offers, over
    // `parent`; returns when it is closed. Its own commands never raise: they
    // take the error road and the preview goes on.
    virtual void showPreview(ReportTemplate::Commands commands, QList<report::PreparedPage> pages,
                             QWidget *parent) = 0;
    // The printer setup dialog over `parent`.
    virtual void printSetup(QWidget *parent) = 0;
    // One landscape page drawn by `paint` (given the painter and the
    // rectangle the printer can print in), after the print dialog over
    // `parent`. Raises Error when printing fails.
    using PaintFn = std::function<void(QPainter &painter, const QRectF &target)>;
    virtual void printPicture(QWidget *parent, const PaintFn &paint) = 0;

protected:
    PrintingInterface() = default;
    PrintingInterface(const PrintingInterface &) = delete;
    PrintingInterface &operator=(const PrintingInterface &) = delete;
};

// The library's base name (libvdl_printing.so beside the program) and its one
// exported function, which gives the library's one printing service.
inline constexpr char printingLibraryName[] = "vdl_printing";
inline constexpr char printingFactoryName[] = "vdlPrinting";
using PrintingFactory = PrintingInterface *();
