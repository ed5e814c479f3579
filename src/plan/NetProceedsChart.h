#pragma once

#include "ChartWindow.h"

#include <QPointer>

#include <memory>
#include <optional>

class LazyLibrary;

// The one Net Proceeds Chart window of the main window. Nothing of the chart
// is loaded until open() is first called; from then on the window follows
// every grid handed to follow(), whether it is shown or not.
class NetProceedsChart
{
public:
    // `mainWindow` owns the chart window; an empty `libraryFolder` is the
    // program's own folder.
    explicit NetProceedsChart(QWidget *mainWindow, const QString &libraryFolder = {});
    ~NetProceedsChart();

    NetProceedsChart(const NetProceedsChart &) = delete;
    NetProceedsChart &operator=(const NetProceedsChart &) = delete;

    // Shows the window, or brings it to the front when it is open, with the
    // last grid given to follow(). Loads the chart library the first time;
    // raises Error when it cannot.
    void open();
    // The grid of a recalculation (none when there is none yet). Kept for
    // open(); drawn at once when the window exists.
    void follow(const std::optional<ProceedsGrid> &grid, const QLocale &locale = QLocale());
    // A recalculation failed part way: the grid on the worksheet is no
    // longer one whole, and the chart says so until the next grid.
    void followFailure();
    void setPrintCallback(ChartWindowInterface::PrintFn print);
    void setHelpCallback(ChartWindowInterface::HelpFn help);

    // The window, once it was made; nullptr before.
    ChartWindowInterface *window() const;
    bool isLoaded() const;

private:
    QWidget *m_mainWindow;
    std::unique_ptr<LazyLibrary> m_library;
    ChartWindowInterface *m_window = nullptr;
    QPointer<QWidget> m_widget; // the window may go with its owner first
    void showState();

    std::optional<ProceedsGrid> m_grid;
    bool m_failed = false;
    QLocale m_locale;
    ChartWindowInterface::PrintFn m_print;
    ChartWindowInterface::HelpFn m_help;
};
