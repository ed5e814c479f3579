#pragma once

#include "SaleCalculation.h"

#include <QLocale>

#include <functional>
#include <optional>

class QPainter;
class QRectF;
class QWidget;

// The net proceeds chart as the rest of the program sees it. The window and
// the chart library it draws with live in a library of their own
// (chartLibraryName), opened the first time the chart is asked for, so
// nothing of them is loaded when the program starts.
class ChartWindowInterface
{
public:
    // Paints the chart into `target`, black on white, for paper.
    using PaintFn = std::function<void(QPainter &painter, const QRectF &target)>;
    // Prints the chart: asks for a printer (over `parent`), opens a painter
    // on it and calls `paint` with that painter and the page's rectangle.
    using PrintFn = std::function<void(QWidget *parent, const PaintFn &paint)>;
    // Opens the help topic with this context number (F1 in the window).
    using HelpFn = std::function<void(int context)>;

    virtual ~ChartWindowInterface() = default;

    // The top-level window (object name frmChart); not modal.
    virtual QWidget *widget() = 0;
    // Draws `grid`, the net proceeds grid of the worksheet's last
    // recalculation, with amounts in `locale`'s currency. Without a grid the
    // window says in words that there are no figures yet.
    virtual void setGrid(const std::optional<ProceedsGrid> &grid, const QLocale &locale) = 0;
    // The worksheet's last recalculation failed: the window shows the
    // calculation message instead of a chart that no longer holds.
    virtual void showCalculationFailed() = 0;
    // Without a print callback the window's Print button stays disabled.
    virtual void setPrintCallback(PrintFn print) = 0;
    // Without a help callback F1 does nothing in the window.
    virtual void setHelpCallback(HelpFn help) = 0;
    // What the print callback receives as `paint`.
    virtual void paintForPaper(QPainter &painter, const QRectF &target) = 0;

protected:
    ChartWindowInterface() = default;
    ChartWindowInterface(const ChartWindowInterface &) = delete;
    ChartWindowInterface &operator=(const ChartWindowInterface &) = delete;
};

// The library's base name (a file libvdl_chart.so beside the program) and its
// one exported function, which makes the window with `parent` as its owner.
inline constexpr char chartLibraryName[] = "vdl_chart";
inline constexpr char chartFactoryName[] = "vdlCreateChartWindow";
using ChartFactory = ChartWindowInterface *(QWidget *parent);
