#pragma once

#include <QString>

class QWidget;

// The help window as the rest of the program sees it. The window and Qt Help,
// which reads the help file through Qt Sql, live in a library of their own
// (helpLibraryName), opened at the first request for help, so that nothing
// of them is loaded when the program starts.
class HelpWindowInterface
{
public:
    virtual ~HelpWindowInterface() = default;

    // The top-level window (object name HelpWindow).
    virtual QWidget *widget() = 0;
    // Shows the window, raised, at the topic of a context number.
    virtual void showTopic(int context) = 0;
    // Shows the window, raised, with the keyboard in the table of contents.
    virtual void showContents() = 0;

protected:
    HelpWindowInterface() = default;
    HelpWindowInterface(const HelpWindowInterface &) = delete;
    HelpWindowInterface &operator=(const HelpWindowInterface &) = delete;
};

// The library's base name (libvdl_helpwindow.so beside the program) and its
// one exported function, which makes the window over the help file `helpFile`.
inline constexpr char helpLibraryName[] = "vdl_helpwindow";
inline constexpr char helpFactoryName[] = "vdlCreateHelpWindow";
using HelpWindowFactory = HelpWindowInterface *(const QString &helpFile);
