// The one entry of the printing library: the program resolves this function
// by name at the first print command (see PrintingInterface.h).
#include "PrintingService.h"

extern "C" Q_DECL_EXPORT PrintingInterface *vdlPrinting()
{
    return &PrintingService::instance();
}

// The exported function must keep the type the program calls it by.
static_assert(std::is_same_v<decltype(vdlPrinting), PrintingFactory>);
