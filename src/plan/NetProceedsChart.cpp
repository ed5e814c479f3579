/*
 * Keeps the chart window's state for the main window and makes the window only when open() is
 * first called, through the factory in the chart library held by m_library. follow() and
 * followFailure() record the latest grid or failure. The print and help callbacks are stored as
 * well, so everything set before the window exists is handed over when open() makes it.
 */
#include "NetProceedsChart.h"

#include "Errors.h"
#include "LazyLibrary.h"

#include <QWidget>

NetProceedsChart::NetProceedsChart(QWidget *mainWindow, const QString &libraryFolder)
    : m_mainWindow(mainWindow)
    , m_library(std::make_unique<LazyLibrary>(lcPlan(), QString::fromLatin1(chartLibraryName),
                                              chartFactoryName, libraryFolder))
{
}

NetProceedsChart::~NetProceedsChart()
{
    // The window's code is in the library, which stays loaded.
    if (m_widget)
        delete m_window;
}

void NetProceedsChart::open()
{
    if (!m_widget) {
        ChartFactory *create = m_library->function<ChartFactory>();
        m_window = create(m_mainWindow);
        // A null from the factory throws and leaves m_widget null, so the next open() asks the
        // factory again.
        if (!m_window)
            throw Error(lcPlan(), QStringLiteral("the chart library made no window"));
        m_widget = m_window->widget();
        showState();
        if (m_print)
            m_window->setPrintCallback(m_print);
        if (m_help)
            m_window->setHelpCallback(m_help);
    }
    // Each call brings an existing window forward as well as showing it.
    m_widget->show();
    m_widget->raise();
    m_widget->activateWindow();
}

void NetProceedsChart::follow(const std::optional<ProceedsGrid> &grid, const QLocale &locale)
{
    m_grid = grid;
    m_failed = false;
    m_locale = locale;
    if (m_widget)
        showState();
}

void NetProceedsChart::followFailure()
{
    m_grid.reset();
    m_failed = true;
    if (m_widget)
        showState();
}

void NetProceedsChart::showState()
{
    if (m_failed)
        m_window->showCalculationFailed();
    else
        m_window->setGrid(m_grid, m_locale);
}

void NetProceedsChart::setPrintCallback(ChartWindowInterface::PrintFn print)
{
    m_print = std::move(print);
    if (m_widget)
        m_window->setPrintCallback(m_print);
}

void NetProceedsChart::setHelpCallback(ChartWindowInterface::HelpFn help)
{
    m_help = std::move(help);
    if (m_widget)
        m_window->setHelpCallback(m_help);
}

ChartWindowInterface *NetProceedsChart::window() const
{
    // Null until open() has made the window.
    return m_widget ? m_window : nullptr;
}

bool NetProceedsChart::isLoaded() const
{
    return m_library->isLoaded();
}
