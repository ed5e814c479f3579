// The chart library (libvdl_chart.so): its one entry, vdlCreateChartWindow(),
// lives in TfrmChart.cpp, which the library takes in whole (see
// CMakeLists.txt), as does any program that links the chart window itself.
#include "ChartWindow.h"
#include "TfrmChart.h"

// The exported function must keep the type the program calls it by.
static_assert(std::is_same_v<decltype(vdlCreateChartWindow), ChartFactory>);
