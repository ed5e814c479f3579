// The one entry of the help library: the program resolves this function by
// name at the first request for help (see HelpWindowInterface.h).
#include "HelpWindow.h"
#include "HelpWindowInterface.h"

extern "C" Q_DECL_EXPORT HelpWindowInterface *vdlCreateHelpWindow(const QString &helpFile)
{
    return new HelpWindow(helpFile);
}

// The exported function must keep the type the program calls it by.
static_assert(std::is_same_v<decltype(vdlCreateHelpWindow), HelpWindowFactory>);
