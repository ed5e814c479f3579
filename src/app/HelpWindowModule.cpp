// The help library (libvdl_helpwindow.so): its one entry,
// vdlCreateHelpWindow(), lives in HelpWindow.cpp, which the library takes in
// whole (see CMakeLists.txt), as does any program that links the help window.
#include "HelpWindow.h"

// The exported function must keep the type the program calls it by.
static_assert(std::is_same_v<decltype(vdlCreateHelpWindow), HelpWindowFactory>);
