// The printing library (libvdl_printing.so): its one entry, vdlPrinting(),
// lives in PrintingService.cpp, which the library takes in whole (see
// CMakeLists.txt), as does any program that links the printing code itself.
#include "PrintingService.h"

// The exported function must keep the type the program calls it by.
static_assert(std::is_same_v<decltype(vdlPrinting), PrintingFactory>);
