// The one entry of the chart library: the program resolves this function by
// name when the chart is first opened (see ChartWindow.h).
#include "ChartWindow.h"
#include "TfrmChart.h"

extern "C" Q_DECL_EXPORT ChartWindowInterface *vdlCreateChartWindow(QWidget *parent)
{
    return new TfrmChart(parent);
}

// The exported function must keep the type the program calls it by.
static_assert(std::is_same_v<decltype(vdlCreateChartWindow), ChartFactory>);
